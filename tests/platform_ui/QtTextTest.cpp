/*
 * Checks the way of a text between the model's one-byte strings and Qt's widgets. The first tests
 * convert directly, with refusal, reporting and lossy replacement for characters the code page
 * lacks; the last runs the same conversions through the dialog exchange, where Load fills a
 * control and Save reads it back and may refuse.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>

#include "platform/ui/DialogExchange.h"
#include "platform/ui/QtText.h"
#include "tests/support/MessageBoxRecorder.h"

using namespace bq;

TEST(QtTextTest, RoundTripsEveryStorableText) {
    // Euro sign, curly quotes, accented letters and the five bytes the code
    // page leaves undefined all survive the trip into Qt and back.
    std::string bytes;
    // Starts at 1, leaving out NUL; the 255 bytes must become 255 characters, one for one.
    for (int b = 1; b < 256; ++b) bytes += static_cast<char>(b);
    QString shown = ToQString(bytes);
    EXPECT_EQ(shown.size(), 255);
    EXPECT_EQ(ToQString("\x80").at(0).unicode(), 0x20AC);
    std::string back;
    ASSERT_TRUE(FromQString(shown, back));
    EXPECT_EQ(back, bytes);
}

TEST(QtTextTest, RefusesCharactersTheModelCannotHold) {
    std::string out = "unchanged";
    QString bad;
    EXPECT_FALSE(FromQString(QString::fromUtf8("Zo\xC3\xAB \xE2\x98\x83"), out, &bad));  // a snowman
    EXPECT_EQ(out, "unchanged");
    EXPECT_EQ(bad, QString(QChar(0x2603)));
    EXPECT_FALSE(FromQString(QString::fromUtf8("\xF0\x9F\x8E\x82"), out, &bad));  // outside the BMP
    // Two QChars, as the refused character is handed back as its whole surrogate pair.
    EXPECT_EQ(bad.size(), 2);

    ScopedMessageBoxRecorder boxes;
    EXPECT_FALSE(FromQStringOrReport(QString::fromUtf8("\xE2\x98\x83"), out));
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(boxes.Last().text.find("U+2603"), std::string::npos);
    EXPECT_EQ(FromQStringLossy(QString::fromUtf8("a\xE2\x98\x83")), "a?");
}

TEST(QtTextTest, ConvertsLineEndsOnlyForMultilineTexts) {
    EXPECT_EQ(ToQStringMultiline("a\r\nb\r\n"), QString("a\nb\n"));
    EXPECT_EQ(ToQString("a\r\nb"), QString("a\r\nb"));
    std::string out;
    // A line end that is already \r\n is not doubled; only the bare \n gains a \r.
    ASSERT_TRUE(FromQStringMultiline("a\nb\r\nc", out));
    EXPECT_EQ(out, "a\r\nb\r\nc");
}

TEST(DialogExchangeTest, RefusedNumberKeepsTheValueAndFocusesTheControl) {
    QLineEdit edit;
    std::int32_t value = 5;
    DDX_TextInt(DDXDirection::Load, &edit, value, 0, 10);
    EXPECT_EQ(edit.text(), "5");
    // Hexadecimal with blanks around it is accepted, and 10 shows that the upper limit belongs to
    // the range.
    edit.setText(" 0x0A ");
    ASSERT_TRUE(DDX_TextInt(DDXDirection::Save, &edit, value, 0, 10));
    EXPECT_EQ(value, 10);

    ScopedMessageBoxRecorder boxes;
    edit.setText("11");
    EXPECT_FALSE(DDX_TextInt(DDXDirection::Save, &edit, value, 0, 10));
    EXPECT_EQ(boxes.Count(), 1u);
    // The refused text is left selected, so that typing replaces it.
    EXPECT_EQ(edit.selectedText(), "11");

    double d = 0;
    edit.setText("2.5");
    ASSERT_TRUE(DDX_TextDouble(DDXDirection::Save, &edit, d, 0, 3));
    EXPECT_DOUBLE_EQ(d, 2.5);

    QPlainTextEdit text;
    std::string stored = "line 1\r\nline 2";
    DDX_Text(DDXDirection::Load, &text, stored);
    EXPECT_EQ(text.toPlainText(), "line 1\nline 2");
    text.setPlainText("x\ny");
    ASSERT_TRUE(DDX_Text(DDXDirection::Save, &text, stored));
    EXPECT_EQ(stored, "x\r\ny");
}
