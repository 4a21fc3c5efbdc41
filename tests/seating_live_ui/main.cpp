#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    // The tests draw offscreen; test discovery runs this program without
    // the environment CTest gives the tests.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
