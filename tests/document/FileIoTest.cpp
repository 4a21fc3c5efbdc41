// Reading and replacing whole files: what a document relies on so that a
// save never destroys the previous file and an odd path never hangs or
// floods the program.

#include <sys/stat.h>

#include <cerrno>

#include "DocumentFixture.h"

namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return std::vector<std::uint8_t>(text.begin(), text.end()); }

using FileIoTest = DocumentTest;

TEST_F(FileIoTest, ReadRefusesWhatIsNoRegularFileWithoutWaiting) {
    WriteAll(Path("big.event"), std::string(100, 'x'));
    ASSERT_EQ(mkfifo(Path("pipe.event").c_str(), 0600), 0);
    std::filesystem::create_directory(Path("folder.event"));

    struct Case {
        const char* name;
        std::size_t max;
        int error;
    } cases[] = {
        {"missing.event", bq::kMaxDocumentFileBytes, ENOENT},
        {"folder.event", bq::kMaxDocumentFileBytes, EISDIR},
        // Nobody writes to the FIFO: a blocking open would never return.
        {"pipe.event", bq::kMaxDocumentFileBytes, EINVAL},
        {"big.event", 99, EFBIG},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes{1, 2, 3};
        EXPECT_EQ(bq::ReadFileBytes(Path(c.name), bytes, c.max), c.error) << c.name;
        EXPECT_TRUE(bytes.empty()) << c.name;
    }

    std::vector<std::uint8_t> bytes;
    EXPECT_EQ(bq::ReadFileBytes(Path("big.event"), bytes, 100), 0);
    EXPECT_EQ(bytes, Bytes(std::string(100, 'x')));
}

TEST_F(FileIoTest, ReplaceKeepsPermissionsFollowsLinksAndLeavesNoTemporaryFile) {
    const std::string file = Path("party.event");
    WriteAll(file, "old contents");
    ASSERT_EQ(chmod(file.c_str(), 0640), 0);
    ASSERT_EQ(bq::ReplaceFileContents(file, Bytes("new")), 0);
    EXPECT_EQ(ReadAll(file), "new");
    struct stat st;
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    // Saving through a link replaces the file it names and keeps the link.
    std::filesystem::create_symlink(file, Path("link.event"));
    ASSERT_EQ(bq::ReplaceFileContents(Path("link.event"), Bytes("through the link")), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(Path("link.event")));
    EXPECT_EQ(ReadAll(file), "through the link");

    // A new file gets what the user's mask allows.
    const mode_t mask = umask(022);
    ASSERT_EQ(bq::ReplaceFileContents(Path("fresh.event"), Bytes("")), 0);
    umask(mask);
    ASSERT_EQ(stat(Path("fresh.event").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    EXPECT_EQ(ReadAll(Path("fresh.event")), "");

    EXPECT_EQ(FolderNames(dir), (std::vector<std::string>{"fresh.event", "link.event", "party.event"}));
}

TEST_F(FileIoTest, FailedReplaceLeavesTheOldFileAndNoTemporaryFile) {
    const std::string file = Path("party.event");
    WriteAll(file, "the previous save");
    {
        // The disk fills up half-way through the new file.
        FileSizeLimit limit(8);
        EXPECT_EQ(bq::ReplaceFileContents(file, Bytes("a much longer new file")), EFBIG);
    }
    EXPECT_EQ(ReadAll(file), "the previous save");
    EXPECT_EQ(FolderNames(dir), std::vector<std::string>{"party.event"});

    std::filesystem::create_directory(Path("folder.event"));
    EXPECT_EQ(bq::ReplaceFileContents(Path("folder.event"), Bytes("x")), EISDIR);
    EXPECT_EQ(bq::ReplaceFileContents(Path("no such folder/party.event"), Bytes("x")), ENOENT);
    EXPECT_EQ(FolderNames(dir), (std::vector<std::string>{"folder.event", "party.event"}));
}

TEST_F(FileIoTest, ErrorTextNamesUnknownErrorsByNumber) {
    EXPECT_EQ(bq::FileErrorText(ENOSPC), "The disk is full.");
    EXPECT_EQ(bq::FileErrorText(9999), "System error 9999.");
}

}  // namespace
