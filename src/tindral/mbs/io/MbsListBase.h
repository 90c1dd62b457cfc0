#pragma once

#include <cstdint>
#include <memory>

#include "tindral/mbs/core/MbsType.h"
#include "tindral/mbs/io/MbsObject.h"

namespace tindral::mbs::io {

// A cursor over one list block: length, element typecode, then the elements inline.
// Positioning checks the block against the data, and reads stop at the last element.
class MbsListBase : public MbsObject {
public:
    RT_CLASS()

    MbsListBase(std::shared_ptr<MbsIO> data, std::shared_ptr<core::MbsType> type);

    void setAddress(std::int32_t address) override;
    std::int32_t length() const { return _length; }
    // Writers only: a new block of that many elements, the cursor on its first.
    std::int32_t allocateNew(std::int32_t length);

    // Elements handed out since the cursor was positioned.
    std::int32_t position() const { return index_; }

    std::shared_ptr<core::MbsType> type;
    std::int32_t elementAddress = 0;
    std::int32_t elementSize = 0;
    std::int32_t _length = 0;

protected:
    // The address of the next element to read, moving past it; throws once every element was taken.
    std::int32_t advance();
    // Writes the next element through write(position), then moves past it. On a reader the write itself
    // throws before the cursor moves.
    template <class Write>
    void writeNext(Write&& write) {
        if (data->isWriter()) checkNotAtEnd();
        write(elementAddress);
        ++index_;
        elementAddress += elementSize;
    }

private:
    void clear();
    void checkNotAtEnd() const;

    std::int32_t index_ = 0;
};

}  // namespace tindral::mbs::io
