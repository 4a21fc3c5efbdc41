#include <gtest/gtest.h>

#include <QApplication>

#include "common/MessageBox.h"

int main(int argc, char** argv) {
    // The tests draw offscreen; test discovery runs this program without
    // the environment CTest gives the tests.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // A message box nobody answers would stop a test for good: unless a test
    // records them, boxes answer as they do without a screen (and the
    // program, finding a hook in place, installs none of its own).
    SetMessageBoxHook([](const std::string&, unsigned type) { return DefaultMessageBoxAnswer(type); });
    return RUN_ALL_TESTS();
}
