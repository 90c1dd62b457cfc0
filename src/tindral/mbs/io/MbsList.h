#pragma once

#include <cstdint>
#include <memory>

#include "tindral/mbs/io/MbsListBase.h"

namespace tindral::mbs::io {

// A cursor over a list of records: one element view, moved to each element in turn.
class MbsList : public MbsListBase {
public:
    RT_CLASS()

    MbsList(std::shared_ptr<MbsIO> data, std::shared_ptr<core::MbsType> type, std::shared_ptr<MbsObject> obj)
        : MbsListBase(std::move(data), std::move(type)), obj(std::move(obj)) {}

    // The same view on every call, standing on the next element.
    const std::shared_ptr<MbsObject>& getNextObject() {
        obj->setAddress(advance());
        return obj;
    }

    std::shared_ptr<MbsObject> obj;
};

// The cursor of a list field whose element kind the schema fixes: hands out the element view with its class.
template <class E>
class MbsListOf : public MbsList {
public:
    MbsListOf(const std::shared_ptr<MbsIO>& data, std::shared_ptr<core::MbsType> type)
        : MbsList(data, std::move(type), std::make_shared<E>(data)), element(std::static_pointer_cast<E>(obj)) {}

    const std::shared_ptr<E>& getNextObject() {
        MbsList::getNextObject();
        return element;
    }

private:
    std::shared_ptr<E> element;
};

}  // namespace tindral::mbs::io
