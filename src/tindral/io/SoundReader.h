/*
 * Declares the reader for sounds, which adds no state to AbstractReader, so one instance can read
 * many records in turn.
 */
#pragma once

#include <memory>
#include <string>

#include "tindral/io/AbstractReader.h"

namespace tindral::io {

// Reads "MbsMusic" records into sounds.
class SoundReader : public AbstractReader {
public:
    bool accepts(const std::string& typeName) override;
    std::shared_ptr<models::Resource> read(const std::shared_ptr<::tindral::mbs::io::MbsObject>& record) override;
};

}  // namespace tindral::io
