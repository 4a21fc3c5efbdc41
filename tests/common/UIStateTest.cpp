/*
 * Checks how errors are recorded and shown, how message boxes get their answers, and how dialog
 * values move between controls and variables. An error is stored in the shared UI state by
 * SetError and later shown and cleared by ReportError, which returns the button pressed. The boxes
 * go through a replaceable hook, which the recorder uses to keep the texts and answer from a
 * script, so nothing waits for a user. The data exchange tests use the same recorder, because a
 * failed conversion shows its message at once.
 */
#include <gtest/gtest.h>

#include "common/CAUIState.h"
#include "common/DataExchange.h"
#include "common/TextUtil.h"
#include "tests/support/MessageBoxRecorder.h"

namespace {

class UIStateTest : public ::testing::Test {
protected:
    // The UI state is one object shared by the tests in the process, so an error left pending by
    // an earlier test would show up in the next report.
    void SetUp() override { GetUIState().SetError(0); }
    CAUIState& ui = GetUIState();
};

TEST_F(UIStateTest, ReportOfPendingErrorShowsItOnceWithTheButtonPressed) {
    ScopedMessageBoxRecorder boxes({IDYES});
    ui.SetError(21);
    // Id 1 with no text reports whatever is pending, here string 21. The result is the scripted
    // button, not a success flag.
    EXPECT_EQ(ui.ReportError(1, nullptr, MB_YESNO), IDYES);
    // An ASSERT, because the checks below ask for the last box and need one to exist.
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text, "Illegal number value");
    EXPECT_EQ(boxes.Last().type, MB_YESNO);
    EXPECT_EQ(ui.GetErrorId(), 0);

    // Nothing is pending any more: a second report shows nothing.
    EXPECT_EQ(ui.ReportError(1, nullptr, MB_OK), 0);
    EXPECT_EQ(boxes.Count(), 1u);
}

TEST_F(UIStateTest, ReportWithNothingPendingOrIdZeroShowsNothing) {
    ScopedMessageBoxRecorder boxes;
    // With nothing pending the result is 0, which is none of the button codes.
    EXPECT_EQ(ui.ReportError(1, nullptr, MB_OK), 0);

    // Id 0 with a text discards a pending error and shows nothing.
    ui.SetError(21);
    EXPECT_EQ(ui.ReportError(0, "ignored", MB_OK), 0);
    EXPECT_EQ(ui.ReportError(1, nullptr, MB_OK), 0);
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(UIStateTest, TextChoice) {
    struct Case {
        int id;
        const char* text;
        const char* shown;
    } cases[] = {
        {21, "custom", "custom"},                // a text wins over the string of the id
        {21, nullptr, "Illegal number value"},   // no text: the string of the id
        {21, "", "Illegal number value"},        // an empty text counts as none
        {987654, nullptr, "Unknown error "},     // an id without a string
    };
    for (const Case& c : cases) {
        // A new recorder for each case, so Last() cannot return a box of the case before. With no
        // script, an OK box is answered with IDOK.
        ScopedMessageBoxRecorder boxes;
        EXPECT_EQ(ui.ReportError(c.id, c.text, MB_OK), IDOK);
        EXPECT_EQ(boxes.Last().text, c.shown) << c.id;
    }
}

TEST_F(UIStateTest, SetErrorReplacesThePendingError) {
    ui.SetError(22, "first");
    // Must clear the text as well as the id: a text wins over the string of the id, so a leftover
    // "first" would be shown for error 23.
    ui.SetError(23);
    EXPECT_EQ(ui.GetErrorId(), 23);
    EXPECT_EQ(ui.GetErrorText(), "");
    ScopedMessageBoxRecorder boxes;
    ui.ReportError(1, nullptr, MB_OK);
    EXPECT_EQ(boxes.Last().text, "Number must be positive");
}

TEST_F(UIStateTest, ErrorRecordedWhileTheBoxIsOpenIsNotShownAgain) {
    // A handler running inside the modal box records an error; the report
    // ends with no error pending.
    MessageBoxHook previous = SetMessageBoxHook([this](const std::string&, unsigned) {
        // Runs while ReportError is still waiting for the answer, so clearing the error just
        // before the box opens would not be enough.
        ui.SetError(23);
        return IDOK;
    });
    ui.ReportError(21, nullptr, MB_OK);
    EXPECT_EQ(ui.GetErrorId(), 0);
    // The hook holds a pointer to this test object, so it has to be taken out before the object is
    // destroyed.
    SetMessageBoxHook(previous);
}

// With nobody to ask, the answer is the one that declines: Cancel, No or Abort, with OK used where
// it is the only button. Icon and default-button flags in the type must not change it, so a Yes/No
// box with MB_DEFBUTTON1 still gives No.
TEST(MessageBoxTest, DefaultAnswersNeverConsent) {
    struct Case {
        unsigned type;
        int answer;
    } cases[] = {
        {MB_OK | MB_ICONERROR, IDOK},
        {MB_OKCANCEL, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1, IDNO},
        {MB_YESNOCANCEL, IDCANCEL},
        {MB_RETRYCANCEL, IDCANCEL},
        {MB_ABORTRETRYIGNORE, IDABORT},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DefaultMessageBoxAnswer(c.type), c.answer) << c.type;
        // GoogleTest allows one stderr capture at a time, so each turn starts its own and ends it
        // by fetching the text.
        testing::internal::CaptureStderr();
        EXPECT_EQ(ShowMessageBox("Question \x93quoted\x94", c.type), c.answer);
        // No user interface: the text goes to stderr as UTF-8.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Banquora: Question \u201Cquoted\u201D\n");
    }
}

TEST(MessageBoxTest, RecorderAnswersInOrderThenByDefaultAndRestoresTheHook) {
    {
        ScopedMessageBoxRecorder outer({IDCANCEL});
        {
            ScopedMessageBoxRecorder inner({IDYES, IDNO});
            EXPECT_EQ(ShowMessageBox("a", MB_YESNO), IDYES);
            EXPECT_EQ(ShowMessageBox("b", MB_YESNO), IDNO);
            EXPECT_EQ(ShowMessageBox("c", MB_YESNO), IDNO);  // script used up
            // An answer can still be queued after the script has run out; the next box takes it.
            inner.QueueAnswer(IDYES);
            EXPECT_EQ(ShowMessageBox("d", MB_YESNO), IDYES);
            EXPECT_EQ(inner.Texts(), (std::vector<std::string>{"a", "b", "c", "d"}));
        }
        EXPECT_EQ(ShowMessageBox("e", MB_OKCANCEL), IDCANCEL);
        // Just "e" is listed: the boxes shown while the inner recorder was active did not reach
        // the outer one, which took over again when the inner scope ended.
        EXPECT_EQ(outer.Texts(), (std::vector<std::string>{"e"}));
    }
    // Back to the default.
    testing::internal::CaptureStderr();
    EXPECT_EQ(ShowMessageBox("f", MB_YESNO), IDNO);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Banquora: f\n");
}

TEST(DataExchangeTest, ComboItemData) {
    const std::vector<std::int32_t> data = {5, 7, 5};
    struct Case {
        std::int32_t value;
        int selection;
    } loads[] = {{5, 2}, {7, 1}, {9, -1}};  // equal data: the last item
    for (const Case& c : loads) {
        // Starts at a valid index, so the case with 9, which is not in the list, shows that Load
        // really sets -1 instead of leaving the selection alone.
        int selection = 0;
        std::int32_t value = c.value;
        DDX_CBItemData(DDXDirection::Load, data, selection, value);
        EXPECT_EQ(selection, c.selection) << c.value;
        EXPECT_EQ(value, c.value);
    }

    std::int32_t value = 42;
    int selection = 1;
    // Save goes from control to variable: selection 1 picks data[1], so 42 is replaced by 7.
    DDX_CBItemData(DDXDirection::Save, data, selection, value);
    EXPECT_EQ(value, 7);
    selection = -1;
    DDX_CBItemData(DDXDirection::Save, data, selection, value);
    EXPECT_EQ(value, 7);  // no selection: unchanged
}

TEST(DataExchangeTest, TextDoubleSaveShowsTheParseErrorAndFails) {
    struct Case {
        const char* text;
        double min, max;
        const char* shown;
    } cases[] = {
        {"abc", 0, 100, "Illegal number value"},
        {"200", 0, 100, "Number should be between 0 and 100 "},
        {"-1", 0, 1.7976931348623157e308, "Number must be positive"},
    };
    // The limits choose the message: 200 breaks a range with two real ends and both are named,
    // while a minimum of 0 with the largest double as maximum gives the shorter text about
    // positive numbers.
    for (const Case& c : cases) {
        ScopedMessageBoxRecorder boxes;
        std::string text = c.text;
        double value = 3;
        EXPECT_FALSE(DDX_TextDouble(DDXDirection::Save, text, value, c.min, c.max, kBlankDouble, nullptr, 0));
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.shown});
        // The error was already shown by the exchange, so none may stay pending, or a later report
        // would show it again.
        EXPECT_EQ(GetUIState().GetErrorId(), 0);
    }
}

TEST(DataExchangeTest, TextDoubleRoundTripsWithBlankAndHex) {
    ScopedMessageBoxRecorder boxes;
    std::string text = " 0x1A ";
    double value = 0;
    int hex = 0;
    // Spaces around the number are accepted, and 0x1A is 1 * 16 + 10 = 26. The hex flag records
    // how it was typed, so the Load below writes it back the same way.
    ASSERT_TRUE(DDX_TextDouble(DDXDirection::Save, text, value, 0, 1000, kBlankDouble, &hex, 0));
    EXPECT_EQ(value, 26.0);
    EXPECT_EQ(hex, 1);
    ASSERT_TRUE(DDX_TextDouble(DDXDirection::Load, text, value, 0, 1000, kBlankDouble, &hex, 0));
    EXPECT_EQ(text, "0x1A");
    // Clearing the flag makes the same value 26 come out in decimal.
    hex = 0;
    DDX_TextDouble(DDXDirection::Load, text, value, 0, 1000, kBlankDouble, &hex, 0);
    EXPECT_EQ(text, "26");

    // The blank value is an empty control, both ways.
    value = -1;
    // The blank value here, -1, also lies within the limits, yet it gives an empty text and not
    // "-1".
    DDX_TextDouble(DDXDirection::Load, text, value, -1, 10, -1, nullptr, 0);
    EXPECT_EQ(text, "");
    // Set to something else first, so that the check shows Save turning the empty text back into
    // -1.
    value = 5;
    ASSERT_TRUE(DDX_TextDouble(DDXDirection::Save, text, value, -1, 10, -1, nullptr, 0));
    EXPECT_EQ(value, -1);
    EXPECT_EQ(boxes.Count(), 0u);
}

}  // namespace
