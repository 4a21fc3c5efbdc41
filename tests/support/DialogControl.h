#pragma once

// A control of a dialog found by its id (the object name it is given), as
// the tests reach the controls a user sees; a missing one fails the test.

#include <gtest/gtest.h>

#include <QWidget>

namespace testsupport {

template <class T>
T* Control(QWidget& dlg, const char* id) {
    T* control = dlg.findChild<T*>(id);
    EXPECT_TRUE(control) << id;
    return control;
}

}  // namespace testsupport
