#pragma once

#include <memory>
#include <string>

#include "tindral/io/AbstractReader.h"

namespace tindral::io {

// Reads "MbsBackground" records into image backgrounds, or scrolling ones when either velocity is not 0.
class BackgroundReader : public AbstractReader {
public:
    bool accepts(const std::string& typeName) override;
    std::shared_ptr<models::Resource> read(const std::shared_ptr<::tindral::mbs::io::MbsObject>& record) override;
};

}  // namespace tindral::io
