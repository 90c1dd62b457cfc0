/*
 * Checks reading, writing, atomic replacement and folder creation against real files in a
 * temporary folder owned by the fixture. Paths are built with that folder's slash operator. The
 * replacement cases rely on a hook that runs after the temporary file is written and before it is
 * renamed over the target, and they use it to stop the work at that point. The hook is shared by
 * the whole process, so the fixture removes it after each case.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/system/Files.h"
#include "support/TempFolder.h"

using platform::Bytes;
using platform::Files;

namespace {

// Counts direct children only, since directory_iterator does not descend. A count of 1 in the
// replacement cases means that just the target is left and no temporary file.
int countEntries(const std::string& folder) {
    int n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++n;
    return n;
}

class FilesTest : public ::testing::Test {
protected:
    // The hook is static and outlives the fixture; without this reset, a throwing hook would also
    // fire in later cases of the same process.
    void TearDown() override { Files::setBeforeRenameHook(nullptr); }
    TempFolder dir;
};

}  // namespace

TEST_F(FilesTest, WholeFileRoundTripsBytesAndText) {
    // Zero bytes in the middle and values above 0x7f show that content is neither cut at a
    // terminator nor altered.
    const Bytes bytes{0, 1, 2, 0xff, 0, 0x80};
    ASSERT_TRUE(Files::writeBytes(dir / "b.bin", bytes));
    EXPECT_EQ(Files::readBytes(dir / "b.bin"), bytes);

    ASSERT_TRUE(Files::writeText(dir / "t.txt", "caf\xc3\xa9\n"));
    EXPECT_EQ(Files::readText(dir / "t.txt"), "caf\xc3\xa9\n");
    ASSERT_TRUE(Files::writeText(dir / "t.txt", "x"));  // truncates
    EXPECT_EQ(Files::readText(dir / "t.txt"), "x");

    ASSERT_TRUE(Files::writeText(dir / "empty", ""));
    // An empty file gives a result that holds no bytes, which is not the same as the empty result
    // for a file that cannot be read.
    EXPECT_EQ(Files::readBytes(dir / "empty"), Bytes{});

    // Larger than one read, and a file whose size is not known before it is read.
    Bytes big(300000);
    // The cast keeps the low 8 bits, so i = 37 gives 259, stored as 3.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 7);
    ASSERT_TRUE(Files::writeBytes(dir / "big.bin", big));
    EXPECT_EQ(Files::readBytes(dir / "big.bin"), big);
    // Linux reports size 0 for this file, so a reader that relied on the size would return empty
    // text.
    const auto status = Files::readText("/proc/self/status");
    ASSERT_TRUE(status);
    EXPECT_NE(status->find("Name:"), std::string::npos);
}

TEST_F(FilesTest, ReadingWhatIsNotAFileGivesNothing) {
    EXPECT_FALSE(Files::readBytes(dir / "missing"));
    // Linux lets a folder be opened for reading and fails only at the read, so a check of the open
    // alone would miss this.
    EXPECT_FALSE(Files::readText(dir.path()));
    EXPECT_FALSE(Files::readText(""));
}

TEST_F(FilesTest, ReplaceAtomicallyReplacesKeepsModeAndLeavesNoTemporaryFile) {
    const std::string path = dir / "save.sol";
    ASSERT_TRUE(Files::replaceAtomically(path, std::string("first")));
    EXPECT_EQ(Files::readText(path), "first");
    // Neither a 0600 temporary file nor the common 0644 default has this mode, so finding it later
    // shows that it was carried over to the new file.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);

    ASSERT_TRUE(Files::replaceAtomically(path, std::string("second")));
    EXPECT_EQ(Files::readText(path), "second");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(countEntries(dir.path()), 1);
}

TEST_F(FilesTest, WriterDyingBeforeTheRenameLeavesTheOldFileIntact) {
    const std::string path = dir / "save.sol";
    ASSERT_TRUE(Files::replaceAtomically(path, std::string("old good save")));
    // The block runs in a child process, so the hook and the exit stay there while the folder on
    // disk is shared with the parent. Code 7 is reached only if the hook read the complete new
    // text from the temporary file; a skipped hook or other text ends in code 0 and fails the
    // check.
    EXPECT_EXIT(
        {
            Files::setBeforeRenameHook([](const std::string& temp) {
                // The new content is complete on disk at this point; the process dies before renaming it.
                if (Files::readText(temp) == "new save") ::_exit(7);
            });
            (void)Files::replaceAtomically(path, std::string("new save"));
            ::_exit(0);
        },
        ::testing::ExitedWithCode(7), "");
    EXPECT_EQ(Files::readText(path), "old good save");
}

TEST_F(FilesTest, FailureBeforeTheRenameIsReportedAndCleansUp) {
    const std::string path = dir / "save.sol";
    ASSERT_TRUE(Files::replaceAtomically(path, std::string("old")));
    // The exception must not reach the caller: it becomes a failed result that carries its text.
    Files::setBeforeRenameHook([](const std::string&) { throw std::runtime_error("disk pulled"); });
    auto result = Files::replaceAtomically(path, std::string("new"));
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error, "disk pulled");
    EXPECT_EQ(Files::readText(path), "old");
    EXPECT_EQ(countEntries(dir.path()), 1);
}

TEST_F(FilesTest, UnwritableFolderIsReportedAsAnError) {
    // Tests run as root, which writes anywhere: a folder under a regular file cannot exist for anyone.
    ASSERT_TRUE(Files::writeText(dir / "plain", "x"));
    const std::string underFile = dir / "plain/sub";
    // The list needs one common result type, so all three calls must keep returning the same type.
    for (auto result : {Files::replaceAtomically(underFile + "/save.sol", std::string("data")),
                        Files::writeText(underFile + "/save.sol", "data"), Files::createDirectories(underFile)}) {
        EXPECT_FALSE(result);
        EXPECT_FALSE(result.error.empty());
    }
    // Replacing does not make missing parent folders; createDirectories has to come first.
    EXPECT_FALSE(Files::replaceAtomically(dir / "no-such-folder/save.sol", std::string("data")));
    EXPECT_FALSE(Files::replaceAtomically("", std::string("data")));
    EXPECT_EQ(Files::readText(dir / "plain"), "x");
}

TEST_F(FilesTest, CreateDirectoriesMakesEveryMissingLevel) {
    // Three levels are missing at once, and the # and the space must be taken literally.
    const std::string deep = dir / "a/#b/c d";
    ASSERT_TRUE(Files::createDirectories(deep));
    EXPECT_TRUE(Files::isDirectory(deep));
    EXPECT_TRUE(Files::createDirectories(deep));  // already there
    ASSERT_TRUE(Files::replaceAtomically(deep + "/f", std::string("1")));
    EXPECT_TRUE(Files::isFile(deep + "/f"));
}
