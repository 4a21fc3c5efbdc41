/*
 * Exercises the settings store from both sides: values go in through its calls and come back
 * through them, while the tests also read or plant the raw file. The store finds its folder
 * through XDG_CONFIG_HOME, so the fixture points that variable at a fresh temporary folder before
 * a test and puts it back afterwards. The variable belongs to the whole process, so tests sharing
 * one process must not run at the same time. Later cases make the file or folder unusable and
 * check that a failed write says so and leaves the old contents alone.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/CAUIState.h"
#include "platform/core/Settings.h"

namespace fs = std::filesystem;
using namespace bq;

namespace {

// Points the settings at a fresh temporary folder.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // string that the fixture owns.
        std::string pattern = (fs::temp_directory_path() / "bq-settings-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        // The old value is copied because the pointer from getenv may not survive the setenv
        // below. m_hadOld tells a variable that was unset from one that was set but empty.
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) m_old = old, m_hadOld = true;
        setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
    }
    // GoogleTest runs this even after a failed ASSERT in the test body, so the environment is
    // restored on that path too.
    void TearDown() override {
        if (m_hadOld) setenv("XDG_CONFIG_HOME", m_old.c_str(), 1);
        else unsetenv("XDG_CONFIG_HOME");
        std::error_code ec;
        // A test that stopped early may have left the folder without write permission, and
        // remove_all could then not delete its entries. The error code overloads keep a missing
        // folder from throwing.
        fs::permissions(m_dir / "Banquora", fs::perms::owner_all, ec);
        fs::remove_all(m_dir, ec);
    }

    // Built from m_dir and not from the environment, so it keeps naming the same file after a test
    // changes XDG_CONFIG_HOME.
    fs::path File() const { return m_dir / "Banquora" / "Banquora.conf"; }
    // Binary mode keeps CR and LF bytes as they are. A file that is missing or cannot be opened
    // gives an empty string, not a failure.
    std::string Contents() const {
        std::ifstream in(File(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void SetContents(const std::string& text) {
        fs::create_directories(File().parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the settings read the file.
        std::ofstream(File(), std::ios::binary) << text;
    }

    fs::path m_dir;
    std::string m_old;
    bool m_hadOld = false;
};

TEST_F(SettingsTest, FileLocation) {
    EXPECT_EQ(Settings::FilePath(), File().string());
    // A relative XDG_CONFIG_HOME is ignored, as the base-directory rules say.
    setenv("XDG_CONFIG_HOME", "relative/dir", 1);
    const char* home = std::getenv("HOME");
    if (home && *home) {
        EXPECT_EQ(Settings::FilePath(), std::string(home) + "/.config/Banquora/Banquora.conf");
    }
}

TEST_F(SettingsTest, ValuesRoundTripThroughTheFile) {
    EXPECT_EQ(Settings::ReadString("Options", "Missing", "fallback"), "fallback");
    EXPECT_EQ(Settings::ReadInt("Options", "Missing", -4), -4);
    EXPECT_FALSE(fs::exists(File()));  // reading creates nothing

    // Holds what could break a line-based file: spaces at the ends, an equals sign, a backslash,
    // line breaks, text that looks like a section or a comment, a control byte and bytes that are
    // not valid UTF-8.
    const std::string awkward = " lead = and trail \\ \r\n[Not a section]\n;x\t\x01\x93\xFF ";
    ASSERT_TRUE(Settings::WriteString("Options", "Plain", "text"));
    ASSERT_TRUE(Settings::WriteString("Options", "Awkward", awkward));
    ASSERT_TRUE(Settings::WriteString("Options", "=odd[name]#;\\", "v"));
    // INT32_MIN is spelled as a subtraction because 2147483648 does not fit in an int before the
    // minus sign is applied.
    ASSERT_TRUE(Settings::WriteInt("Workspace", "Width", -2147483647 - 1));
    ASSERT_TRUE(Settings::WriteString("Workspace\\Toolbars\\ToolBarsState", "Bar0", ""));
    ASSERT_TRUE(Settings::WriteString("", "TopLevel", "root"));

    EXPECT_EQ(Settings::ReadString("Options", "Plain"), "text");
    EXPECT_EQ(Settings::ReadString("Options", "Awkward"), awkward);
    EXPECT_EQ(Settings::ReadString("Options", "=odd[name]#;\\"), "v");
    EXPECT_EQ(Settings::ReadInt("Workspace", "Width"), -2147483647 - 1);
    // A stored empty text must differ from a missing value: HasValue is true and the read gives ""
    // instead of the fallback.
    EXPECT_TRUE(Settings::HasValue("Workspace\\Toolbars\\ToolBarsState", "Bar0"));
    EXPECT_EQ(Settings::ReadString("Workspace\\Toolbars\\ToolBarsState", "Bar0", "fallback"), "");
    EXPECT_EQ(Settings::ReadString("", "TopLevel"), "root");
    EXPECT_FALSE(Settings::HasValue("Options", "TopLevel"));

    // Names ignore case, as the registry's did; the first spelling stays.
    EXPECT_EQ(Settings::ReadString("OPTIONS", "plain"), "text");
    ASSERT_TRUE(Settings::WriteString("options", "PLAIN", "changed"));
    EXPECT_EQ(Settings::ReadString("Options", "Plain"), "changed");
    // Expect nine line feeds: three section headers plus six values. The changed value replaced
    // its old line, and the line breaks inside the awkward text must not reach the file as real
    // ones.
    const std::string file = Contents();
    EXPECT_NE(file.find("[Options]\n"), std::string::npos);
    EXPECT_EQ(file.find("[options]"), std::string::npos);
    EXPECT_NE(file.find("Plain=changed\n"), std::string::npos);
    // The file is a readable text file: one line per value.
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 9);
}

TEST_F(SettingsTest, IntegersOutOfRangeOrMalformedReadAsTheFallback) {
    struct Case {
        const char* text;
        std::int32_t value;
    } cases[] = {{"12", 12}, {"+7", 7}, {"-2147483648", INT32_MIN}, {"2147483648", 99},
                 {"12x", 99}, {"", 99}, {"0x10", 99}, {" 5", 99}};
    for (const Case& c : cases) {
        // Stored as text so that ReadInt has to parse it. The whole text must be a decimal number
        // in range: -2147483648 just fits, while 2147483648 is one too large and gives 99.
        ASSERT_TRUE(Settings::WriteString("Options", "N", c.text));
        EXPECT_EQ(Settings::ReadInt("Options", "N", 99), c.value) << c.text;
    }
}

TEST_F(SettingsTest, HandEditedFileKeepsItsCommentsAndOtherLines) {
    SetContents("; my settings\r\n\r\n[Options]\r\nA=1\r\n# note\r\n[Other]\r\nB=2\r\nstray line\r\n[Options]\r\nC=3\r\n");
    EXPECT_EQ(Settings::ReadString("Options", "A"), "1");  // CR LF files read too
    EXPECT_EQ(Settings::ReadString("Options", "C"), "3");  // a repeated section is the same section
    // The new value goes to the end of the last [Options] block, after C=3, and the rewritten file
    // has LF line ends throughout.
    ASSERT_TRUE(Settings::WriteString("Options", "D", "4"));
    ASSERT_TRUE(Settings::DeleteValue("Other", "B"));
    EXPECT_EQ(Contents(), "; my settings\n\n[Options]\nA=1\n# note\n[Other]\nstray line\n[Options]\nC=3\nD=4\n");
}

TEST_F(SettingsTest, DeleteSectionTakesItsSubsectionsOnly) {
    ASSERT_TRUE(Settings::WriteString("Workspace", "A", "1"));
    ASSERT_TRUE(Settings::WriteString("Workspace\\Toolbars", "B", "2"));
    ASSERT_TRUE(Settings::WriteString("Workspace\\Toolbars\\ToolBarsState", "C", "3"));
    // Shares its first letters with Workspace but is no subsection, so matching on the bare prefix
    // without the backslash would delete it.
    ASSERT_TRUE(Settings::WriteString("WorkspaceOther", "D", "4"));
    ASSERT_TRUE(Settings::WriteString("Options", "E", "5"));

    // Differs from the stored name in case and has a trailing backslash; neither may prevent the
    // match.
    ASSERT_TRUE(Settings::DeleteSection("workspace\\toolbars\\"));
    EXPECT_TRUE(Settings::HasValue("Workspace", "A"));
    EXPECT_FALSE(Settings::HasValue("Workspace\\Toolbars", "B"));
    EXPECT_FALSE(Settings::HasValue("Workspace\\Toolbars\\ToolBarsState", "C"));

    ASSERT_TRUE(Settings::DeleteSection("Workspace"));
    EXPECT_FALSE(Settings::HasValue("Workspace", "A"));
    EXPECT_TRUE(Settings::HasValue("WorkspaceOther", "D"));
    EXPECT_TRUE(Settings::HasValue("Options", "E"));

    // Having nothing to delete counts as success; false is left for refusals and failed writes.
    EXPECT_TRUE(Settings::DeleteSection("Missing"));
    EXPECT_TRUE(Settings::DeleteValue("Options", "Missing"));
    // An empty name would mean the whole profile: refused, nothing lost.
    EXPECT_FALSE(Settings::DeleteSection(""));
    EXPECT_FALSE(Settings::DeleteSection("\\"));
    EXPECT_TRUE(Settings::HasValue("Options", "E"));
}

TEST_F(SettingsTest, SetRegValue) {
    CAUIState& ui = GetUIState();
    ASSERT_TRUE(ui.SetRegValue("Workspace\\Toolbars", "Name", "Standard"));
    ASSERT_TRUE(ui.SetRegValue(kRegLocalMachine, "Workspace\\Toolbars\\Bar1", "Visible", nullptr));
    EXPECT_EQ(Settings::ReadString("Workspace\\Toolbars", "Name"), "Standard");
    // A null text writes an empty value.
    EXPECT_TRUE(Settings::HasValue("Workspace\\Toolbars\\Bar1", "Visible"));
    EXPECT_EQ(Settings::ReadString("Workspace\\Toolbars\\Bar1", "Visible", "x"), "");
    ASSERT_TRUE(ui.SetRegValue(nullptr, "Root", "r"));
    EXPECT_EQ(Settings::ReadString("", "Root"), "r");

    // Deleting with no subkey is refused; the profile stays whole.
    EXPECT_FALSE(ui.SetRegValue(nullptr, nullptr, nullptr));
    EXPECT_FALSE(ui.SetRegValue("", nullptr, nullptr));
    EXPECT_EQ(Settings::ReadString("", "Root"), "r");

    // A null name deletes the subkey with the sections below it, while the top-level value stays.
    ASSERT_TRUE(ui.SetRegValue("Workspace", nullptr, nullptr));
    EXPECT_FALSE(Settings::HasValue("Workspace\\Toolbars", "Name"));
    EXPECT_FALSE(Settings::HasValue("Workspace\\Toolbars\\Bar1", "Visible"));
    EXPECT_EQ(Settings::ReadString("", "Root"), "r");
}

TEST_F(SettingsTest, FailedWritesReportFalse) {
    // The file's place is taken by a folder: the rename fails.
    fs::create_directories(File());
    EXPECT_FALSE(Settings::WriteString("Options", "A", "1"));
    EXPECT_TRUE(fs::is_directory(File()));
    // Only the folder standing in for the file may remain beside itself, so the count is 1.
    EXPECT_EQ(std::distance(fs::directory_iterator(File().parent_path()), fs::directory_iterator()), 1)
        << "the temporary file is removed";
    fs::remove(File());

    // No place to create the folder: it would lie below a file.
    ASSERT_TRUE(Settings::WriteString("Options", "A", "1"));
    // The settings folder would now lie inside a regular file, so it can be neither created nor
    // read. The stored "1" is still in the old place, but the read below looks in the new one.
    setenv("XDG_CONFIG_HOME", File().c_str(), 1);
    EXPECT_FALSE(Settings::WriteString("Options", "A", "2"));
    EXPECT_EQ(Settings::ReadString("Options", "A", "none"), "none");
}

TEST_F(SettingsTest, FailedWritesKeepTheOldFile) {
    // Root ignores permission bits, so the writes below would succeed and the checks would fail.
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    ASSERT_TRUE(Settings::WriteString("Options", "A", "1"));
    const std::string before = Contents();

    // A folder we may not write to: no temporary file, no rename.
    fs::permissions(File().parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(Settings::WriteString("Options", "A", "2"));
    EXPECT_FALSE(Settings::WriteInt("Options", "B", 3));
    EXPECT_FALSE(Settings::DeleteValue("Options", "A"));
    EXPECT_FALSE(Settings::DeleteSection("Options"));
    fs::permissions(File().parent_path(), fs::perms::owner_all);
    EXPECT_EQ(Contents(), before);

    // A file we cannot read must not be replaced by one holding only the new value.
    fs::permissions(File(), fs::perms::none);
    // The folder is writable again and a rename needs no rights on the file it replaces, so the
    // refusal has to come from the failed read.
    EXPECT_FALSE(Settings::WriteString("Options", "B", "2"));
    // Without read permission Contents() would return an empty string and the comparison would
    // fail.
    fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Contents(), before);
}

}  // namespace
