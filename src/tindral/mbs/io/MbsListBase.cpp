/*
 * Moves a cursor through one list block and lays out new blocks for writers. On a reader,
 * setAddress takes count and element type from the block's 8-byte header and checks them before
 * any element is handed out; on a writer, allocateNew writes that header. Both end with the cursor
 * on the first element, and from there index and element address must move together.
 */
#include "tindral/mbs/io/MbsListBase.h"

#include <algorithm>

#include "runtime/Error.h"
#include "tindral/mbs/core/MbsTypes.h"

namespace tindral::mbs::io {

MbsListBase::MbsListBase(std::shared_ptr<MbsIO> data, std::shared_ptr<core::MbsType> type)
    : MbsObject(std::move(data)) {
    if (type) {
        elementSize = type->getSize();
        this->type = std::move(type);
    }
}

void MbsListBase::clear() {
    type = nullptr;
    _length = 0;
    elementSize = 0;
    elementAddress = 0;
    index_ = 0;
}

void MbsListBase::setAddress(std::int32_t address) {
    this->address = address;
    // On a writer just the address changes; length, element address and index stay as allocateNew
    // left them.
    if (!data->isReader()) return;
    if (address == 0) {
        clear();
        return;
    }
    const std::int32_t count = data->readInt(address);
    auto stored = data->readTypecode(address + 4);
    if (!stored) {
        // Clearing before the throw leaves an empty cursor, so a caller that catches the error
        // cannot go on reading the previous block.
        clear();
        throw rt::TextError{"Can't read mbs. Bad typecode " + std::to_string(data->readInt(address + 4)) + " at " +
                            std::to_string(address + 4) + "."};
    }
    const std::int32_t size = stored->getSize();
    // A count that the file cannot hold is damage; zero-sized elements still count as one byte each, so a
    // walk stays bounded by the file's size. An empty list reads nothing, so it may stand anywhere past the
    // start: its header reads as zeros beyond the end.
    const std::int64_t end =
        static_cast<std::int64_t>(address) + 8 + static_cast<std::int64_t>(count) * std::max<std::int64_t>(size, 1);
    // The sum is 64-bit, so a huge count cannot wrap round. Three 8-byte elements at 100 end at
    // 100 + 8 + 24 = 132, which must not exceed byteLength().
    if (address < 0 || count < 0 || size < 0 || (count > 0 && end > data->byteLength())) {
        clear();
        throw rt::TextError{"Can't read mbs. Bad list at " + std::to_string(address) + "."};
    }
    type = std::move(stored);
    _length = count;
    elementSize = size;
    elementAddress = address + 8;
    index_ = 0;
}

std::int32_t MbsListBase::allocateNew(std::int32_t length) {
    if (!data->isWriter()) throw rt::TextError{"Can't allocate new objects when reading"};
    if (length < 0) throw rt::TextError{"Can't allocate a list of negative length"};
    // Computed in 64 bits because length times size can pass the range of the 32-bit allocate.
    const std::int64_t bytes = 8 + static_cast<std::int64_t>(length) * elementSize;
    if (bytes > INT32_MAX) throw rt::TextError{"Can't allocate a list of " + std::to_string(length) + " elements"};
    const std::int32_t block = data->allocate(static_cast<std::int32_t>(bytes));
    address = block;
    _length = length;
    data->writeInt(block, length);
    data->writeTypecode(block + 4, type);
    elementAddress = block + 8;
    index_ = 0;
    return block;
}

void MbsListBase::checkNotAtEnd() const {
    if (index_ >= _length) {
        throw rt::TextError{"Can't read mbs. Read past the end of the list at " + std::to_string(address) + "."};
    }
}

std::int32_t MbsListBase::advance() {
    checkNotAtEnd();
    ++index_;
    const std::int32_t at = elementAddress;
    elementAddress += elementSize;
    return at;
}

}  // namespace tindral::mbs::io
