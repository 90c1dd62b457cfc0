#pragma once

#include <memory>
#include <string>

#include "runtime/Class.h"
#include "runtime/Object.h"
#include "tindral/io/AbstractReader.h"

namespace tindral::io {

// Reads "MbsActorType" records into actor types with their body definitions and behaviour values.
class ActorTypeReader : public rt::Object, public AbstractReader {
public:
    RT_CLASS()

    bool accepts(const std::string& typeName) override;
    std::shared_ptr<models::Resource> read(const std::shared_ptr<::tindral::mbs::io::MbsObject>& record) override;
};

}  // namespace tindral::io
