#pragma once

#include <memory>
#include <string>

#include "tindral/io/AbstractReader.h"

namespace tindral::io {

// Reads "MbsFont" records (their resource head only) into fonts.
class FontReader : public AbstractReader {
public:
    bool accepts(const std::string& typeName) override;
    std::shared_ptr<models::Resource> read(const std::shared_ptr<::tindral::mbs::io::MbsObject>& record) override;
};

}  // namespace tindral::io
