// The tip file read defensively, the tip of the day dialog, and the last
// step of start-up that shows it and stores what the user left it at.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <climits>

#include "app/options/CAOptionValues.h"
#include "app/splash/CATipFile.h"
#include "app/splash/CATipOfDay.h"
#include "platform/core/Settings.h"
#include "tests/options_ui/UiTestSupport.h"
#include "tests/support/MessageBoxRecorder.h"

namespace {

// Each test writes exact bytes to a new tip file and follows them through the reader, the index
// wrapping, the dialog or the start-up step. The start-up step ties these together: it reads the
// stored index, opens the dialog on the tip after it, and stores the tip on display when the
// dialog closes. Tip files and settings share one temporary folder, which lasts for a single test,
// so cases looped within a test must clear the stored options themselves.
class TipFiles : public ::testing::Test {
protected:
    // The counter gives each call its own file name, so cases never overwrite each other. The file
    // is closed on return, which flushes the bytes before a reader opens the path.
    QString Write(const QByteArray& bytes) {
        const QString path = settings.Folder() + "/tips" + QString::number(++m_count) + ".tip";
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Looks the control up as an abstract button, so the same helper serves push buttons and the
    // check box.
    static void Click(QWidget& dlg, const char* name) {
        QTest::mouseClick(dlg.findChild<QAbstractButton*>(name), Qt::LeftButton);
    }
    // Mixes a comment, a blank line, both kinds of line ending, surrounding spaces and a last line
    // without an ending. Exactly three trimmed tips must come out.
    const QByteArray kThree = "# three tips\n\nFirst tip.\r\n  Second tip.  \nThird tip.";
    TempSettings settings;

private:
    int m_count = 0;
};

TEST_F(TipFiles, ReadsOneTipPerLineAndNothingFromADoubtfulFile) {
    struct Case {
        const char* what;
        QByteArray bytes;
        QStringList tips;
    };
    // One bad byte empties the whole list instead of dropping a single line. The NUL case passes
    // its length of 8, since the literal would otherwise end after "Tip". The size case is one
    // byte over the limit.
    const Case cases[] = {
        {"tips, comments and blank lines", kThree, {"First tip.", "Second tip.", "Third tip."}},
        {"a byte order mark", "\xEF\xBB\xBFOnly tip\n", {"Only tip"}},
        {"UTF-8 letters", "Caf\xC3\xA9 tables\n", {QString::fromUtf8("Caf\xC3\xA9 tables")}},
        {"empty", "", {}},
        {"comments only", "# nothing\n\n   \n", {}},
        {"not UTF-8", "Caf\xE9 tables\n", {}},
        {"a NUL byte", QByteArray("Tip\0one\n", 8), {}},
        {"a control character", "Tip \x1b[31mred\n", {}},
        {"too large", QByteArray(kMaxTipFileBytes + 1, 'a'), {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadTipFile(Write(c.bytes)), c.tips) << c.what;
    EXPECT_TRUE(ReadTipFile(settings.Folder() + "/missing.tip").isEmpty());
    EXPECT_TRUE(ReadTipFile(settings.Folder()).isEmpty()) << "a folder";
    EXPECT_GE(ReadTipFile(DefaultTipFilePath()).size(), 10) << "the program's own tips are compiled in";
}

TEST_F(TipFiles, StoredIndexesWrapIntoTheTips) {
    struct Case {
        long long index;
        int count;
        int tip;
    };
    // Negative indexes count back from the end: -7 % 3 is -1 in C++, and adding 3 gives 2. The
    // index is a long long so that one past INT_MAX does not overflow. With no tips the result is
    // 0, not a division by zero.
    for (const Case& c : {Case{0, 3, 0}, Case{3, 3, 0}, Case{7, 3, 1}, Case{-1, 3, 2}, Case{-7, 3, 2},
                          Case{INT_MAX + 1LL, 5, static_cast<int>((INT_MAX + 1LL) % 5)}, Case{4, 0, 0}})
        EXPECT_EQ(WrapTipIndex(c.index, c.count), c.tip) << c.index << " of " << c.count;
}

TEST_F(TipFiles, NextTipGoesRoundAndHelpKeepsTheDialogOpen) {
    int helped = 0;
    CATipOfDay dlg(Write(kThree), 4, true, nullptr, [&] { ++helped; });
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Tip of the Day");
    EXPECT_EQ(dlg.GetTipText(), "Second tip.") << "4 wraps to 1";
    Click(dlg, "nextTip");
    EXPECT_EQ(dlg.GetTipText(), "Third tip.");
    // From index 2 the next step wraps to 0, so the first tip follows the last.
    Click(dlg, "nextTip");
    EXPECT_EQ(dlg.GetTipText(), "First tip.");
    EXPECT_EQ(dlg.GetCurrentTip(), 0);
    Click(dlg, "help");
    EXPECT_EQ(helped, 1);
    EXPECT_TRUE(dlg.isVisible());
    Click(dlg, "showAtStartup");
    EXPECT_FALSE(dlg.GetShowAtStartup());

    CATipOfDay own(DefaultTipFilePath(), 0, true);
    own.show();
    SaveScreenshot(own, "tip-of-the-day");
}

TEST_F(TipFiles, StartupShowsTheNextTipAndStoresWhereTheUserLeftIt) {
    struct Case {
        const char* what;
        bool fileHasTips;
        int show;           // stored before; -1 leaves the profile empty
        int current;
        bool uncheck;       // the user clears "Show tips at startup"
        bool shown;
        QString firstShown;
        int storedShow;     // afterwards; -1 for nothing stored
        int storedCurrent;
    };
    // The tip shown is the stored index plus one, wrapped, and Next then moves one further before
    // Close. With 1 stored, index 2 is shown and 0 is stored. INT_MAX plus one leaves 2 when
    // divided by 3, so that also shows the third tip. An empty profile counts as -1 and starts at
    // the first.
    const Case cases[] = {
        {"first start: the first tip, then Next", true, -1, 0, false, true, "First tip.", 1, 1},
        {"the one after the stored tip", true, 1, 1, false, true, "Third tip.", 1, 0},
        {"a stored index past the end wraps", true, 1, INT_MAX, false, true, "Third tip.", 1, 0},
        {"clearing the box is stored", true, 1, 0, true, true, "Second tip.", 0, 2},
        {"the option off shows nothing", true, 0, 0, false, false, "", 0, 0},
        {"no tips show nothing", false, 1, 0, false, false, "", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one settings file, so whatever the previous case stored has to go first.
        bq::Settings::DeleteSection(CAOptions::kSection);
        if (c.show >= 0) CAOptions::SetTipOfDay(c.show, c.current);
        const QString file = c.fileHasTips ? Write(kThree) : settings.Folder() + "/missing.tip";
        QString firstShown;
        // The start-up call blocks in the dialog's own event loop, so the user's clicks are queued
        // beforehand and run inside that loop.
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<CATipOfDay*>(QApplication::activeModalWidget());
            if (!dlg) return;
            // Read before Next is clicked, which would replace the text.
            firstShown = dlg->GetTipText();
            if (c.uncheck) Click(*dlg, "showAtStartup");
            Click(*dlg, "nextTip");
            Click(*dlg, "close");
        });
        std::vector<bool> showing;
        ScopedMessageBoxRecorder boxes;
        EXPECT_EQ(ShowStartupTipOfDay(file, nullptr, [&](bool on) { showing.push_back(on); }), c.shown);
        // When no dialog opened, the queued timer may still be waiting. It must run now, finding
        // no modal window, because it refers to locals that end with this pass of the loop.
        QApplication::processEvents();
        EXPECT_EQ(firstShown, c.firstShown);
        // The callback is told true and then false around a shown dialog, and is not called at all
        // when none appears.
        EXPECT_EQ(showing, (c.shown ? std::vector<bool>{true, false} : std::vector<bool>{}));
        EXPECT_EQ(boxes.Count(), 0u) << "never an error box";
        int current = -99;
        const int show = CAOptions::GetShowTipOfDay(&current);
        if (c.storedShow >= 0) {
            EXPECT_EQ(show, c.storedShow);
            EXPECT_EQ(current, c.storedCurrent);
        }
    }
}

}  // namespace
