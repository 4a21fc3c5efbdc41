#pragma once

// The start of every test program that drives widgets: offscreen unless
// told otherwise (test discovery runs it without the environment CTest
// gives the tests), one QApplication, then the tests.

#include <gtest/gtest.h>

#include <QApplication>

#include "common/MessageBox.h"

enum class UiTestBoxes {
    // Message boxes are left to the program (tests that look at them).
    Program,
    // A box nobody answers would stop a test for good: unless a test records
    // them, boxes answer as they do without a screen (and the program,
    // finding a hook in place, installs none of its own).
    AnswerAsWithoutAScreen,
};

inline int RunUiTests(int argc, char** argv, UiTestBoxes boxes) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    if (boxes == UiTestBoxes::AnswerAsWithoutAScreen)
        SetMessageBoxHook([](const std::string&, unsigned type) { return DefaultMessageBoxAnswer(type); });
    return RUN_ALL_TESTS();
}
