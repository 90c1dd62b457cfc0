#pragma once

#include <memory>
#include <string>

#include "tindral/models/Resource.h"

namespace tindral::mbs::io {
class MbsObject;
}

namespace tindral::io {

// Turns one kind of resource record into its resource. The registry asks each reader in turn whether it
// accepts a record's type name; the first that does reads it.
class AbstractReader {
public:
    virtual ~AbstractReader() = default;

    // typeName: the record type's name, such as "MbsActorType".
    virtual bool accepts(const std::string& typeName) = 0;
    // The view is the registry's pooled view of its record type: the next read of a record of that type moves
    // it, so copy out what the resource needs before returning. A reader may look other resources up.
    virtual std::shared_ptr<models::Resource> read(const std::shared_ptr<::tindral::mbs::io::MbsObject>& record) = 0;
};

}  // namespace tindral::io
