// List cursors positioned on blocks the data does not hold.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "support/mbs/MbsFixtures.h"
#include "tindral/io/mbs/GameViews.h"
#include "tindral/io/mbs/Typedefs.h"
#include "tindral/mbs/core/MbsTypes.h"
#include "tindral/mbs/io/MbsIntList.h"
#include "tindral/mbs/io/MbsReader.h"

namespace {

using namespace tindral::mbs::io;
namespace fx = tindral::test::mbs;
namespace views = tindral::io::mbs;

std::shared_ptr<MbsReader> readerOver(std::vector<std::uint8_t> bytes) {
    auto reader = std::make_shared<MbsReader>(tindral::io::mbs::Typedefs::get(), false, true);
    reader->readData(std::move(bytes));
    return reader;
}

// An empty list reads nothing, so its block may lie at or anywhere past the end of the data, where its header
// reads as zeros: an empty list of booleans (typecode 0), whose first element would follow the header.
TEST(MbsListCursor, AnEmptyListPastTheEndOfTheDataIsAnEmptyList) {
    std::vector<std::uint8_t> bytes = fx::sceneFile({.name = "S", .actors = {{.aid = 1}}});
    const auto size = static_cast<std::int32_t>(bytes.size());
    auto reader = readerOver(bytes);
    for (std::int32_t at : {size, size + 3, size + 1000, INT32_MAX - 8}) {
        SCOPED_TRACE(at);
        MbsIntList ints(reader);
        ints.setAddress(at);
        EXPECT_EQ(ints.length(), 0);
        EXPECT_EQ(ints.getAddress(), at);
        EXPECT_EQ(ints.elementAddress, at + 8);
        EXPECT_EQ(ints.type, tindral::mbs::core::MbsTypes::BOOLEAN);
        EXPECT_EQ(ints.elementSize, 1);
    }
    // The same through a record's list field: the scene's actor instances (offset 81 of the scene record, whose
    // address is the root's, at 20).
    auto root = reader->readInt(20);
    fx::patchInt(bytes, static_cast<std::size_t>(root + 81), size + 64);
    auto scene = mbsAs<views::scene::MbsScene>(readerOver(std::move(bytes))->getRoot());
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->getActorInstances()->length(), 0);
}

}  // namespace
