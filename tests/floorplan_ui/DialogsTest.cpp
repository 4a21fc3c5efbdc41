// Grid Properties and Measurements, filled in and confirmed as a user does.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include "WindowFixture.h"
#include "platform/core/diagram/DgCommands.h"
#include "tests/support/MessageBoxRecorder.h"

namespace {

// Opens the window's modal dialogs by command and works their controls by object name, then checks
// what reached the event, the view and the plan's components. Each test goes through WithDialog,
// which queues the filling step before running the command, because the command does not return
// until its dialog has closed. Type, Shown and Ok act on the open dialog inside that step. Message
// boxes go to a recorder, so a refused entry can be counted and the dialog corrected while it is
// still open.
struct DialogsTest : WindowFixture {
    // Runs `command`, whose dialog `fill` then works while it is open.
    void WithDialog(int command, const std::function<void(QDialog&)>& fill) {
        bool ran = false;
        // Must be queued before RunCommand: the timer fires in the dialog's own event loop, while
        // RunCommand is still waiting below.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            ran = true;
            fill(*dialog);
            // A dialog that is still open after a failed step would keep RunCommand from
            // returning.
            if (dialog->isVisible()) dialog->reject();
        });
        window.RunCommand(command);
        // Stays false when the command returned without running a modal dialog.
        EXPECT_TRUE(ran);
    }
    static void Type(QDialog& d, const char* name, const QString& text) {
        auto* e = d.findChild<QLineEdit*>(name);
        // The assertion leaves only Type; the caller goes on to its next step.
        ASSERT_NE(e, nullptr) << name;
        e->setText(text);
    }
    static QString Shown(QDialog& d, const char* name) { return d.findChild<QLineEdit*>(name)->text(); }
    static void Ok(QDialog& d) { d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click(); }
};

TEST_F(DialogsTest, GridPropertiesRefusesASpacingOutOfRangeAndStoresTheRest) {
    // The two spacings differ, so that a dialog mixing up its two fields would show.
    model().SetGridSettings(1, 1, 1, 1.0f, 0.5f, 0);
    ScopedMessageBoxRecorder boxes;
    WithDialog(dg::cmd::kGridProperties, [&](QDialog& d) {
        EXPECT_EQ(Shown(d, "horizontalSpacing"), "1");
        EXPECT_EQ(Shown(d, "verticalSpacing"), "0.5");
        Shoot(d, "grid-properties");
        Type(d, "horizontalSpacing", "2");
        Ok(d);
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(boxes.Count(), 1u);
        // rfind from position 0 tests only how the text starts, so the limits named after it are
        // left open.
        EXPECT_EQ(boxes.Last().text.rfind("Number should be between", 0), 0u) << boxes.Last().text;
        EXPECT_TRUE(d.findChild<QLineEdit*>("horizontalSpacing")->hasFocus());
        Type(d, "horizontalSpacing", "0.25");
        d.findChild<QCheckBox*>("snapToGrid")->setChecked(false);
        Ok(d);
        EXPECT_FALSE(d.isVisible());
    });
    const CAEvent& e = doc->GetEvent();
    EXPECT_FLOAT_EQ(e.m_gridSpacingX, 0.25f);
    EXPECT_FLOAT_EQ(e.m_gridSpacingY, 0.5f);
    EXPECT_EQ(e.m_snapToGrid, 0);
    EXPECT_EQ(e.m_showGrid, 1);
    EXPECT_FALSE(controller().GetCommandState(dg::cmd::kSnapToGrid).checked);
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(DialogsTest, GridPropertiesInMetresAcceptsItsOwnDefault) {
    model().SetSizeAndUnit(30, 24, 1, false);  // the spacings become 0.5 m
    ScopedMessageBoxRecorder boxes;
    WithDialog(dg::cmd::kGridProperties, [&](QDialog& d) {
        EXPECT_EQ(Shown(d, "horizontalSpacing"), "0.5");
        Ok(d);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(DialogsTest, MeasurementsConvertsOnAChangeOfUnitAndRescalesOnANewScale) {
    const auto start = Stored();
    ScopedMessageBoxRecorder boxes;
    WithDialog(dg::cmd::kMeasurements, [&](QDialog& d) {
        EXPECT_EQ(Shown(d, "floorWidth"), "100");
        EXPECT_EQ(Shown(d, "representsLength"), "16");
        d.findChild<QComboBox*>("floorUnit")->setCurrentIndex(1);
        // 100 feet times 0.3048 is 30.48 metres, and one inch is 2.54 centimetres.
        EXPECT_EQ(Shown(d, "floorWidth"), "30.48");
        EXPECT_EQ(Shown(d, "drawingLength"), "2.54");
        Shoot(d, "measurements");
        Type(d, "floorLength", "0");
        Ok(d);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(boxes.Count(), 1u);
        // 24.384 metres is 80 feet, so the floor keeps its size and the components must not move.
        Type(d, "floorLength", "24.384");
        Ok(d);
        EXPECT_FALSE(d.isVisible());
    });
    const CAEvent& e = doc->GetEvent();
    EXPECT_EQ(e.m_floorUnit, 1);
    EXPECT_FLOAT_EQ(e.m_floorWidth, 30.48f);
    EXPECT_FLOAT_EQ(e.m_drawingUnit, 2.54f);
    // The same floor at the same scale: nothing on it moved.
    EXPECT_EQ(Stored(), start);
    EXPECT_EQ(viewport().GetRulerUnit(), CAMeasure::Metre);

    // Half the represented length: everything grows twice as large.
    const dg::RectI stageAt = stage->GetBounds();
    WithDialog(dg::cmd::kMeasurements, [&](QDialog& d) {
        // Read while the dialog is open, so this is still half the old scale.
        Type(d, "representsLength", QString::number(e.m_represents / 2));
        Ok(d);
    });
    EXPECT_NEAR(stage->GetBounds().Width(), 2 * stageAt.Width(), 1);
    // 100 feet at 16 feet to the inch are 6.25 inches, or 600 units at 96 to the inch; halving the
    // 16 gives 1200.
    EXPECT_EQ(model().GetWidth(), 1200);
}

TEST_F(DialogsTest, ZoomCustomZoomsToThePercentageTyped) {
    WithDialog(dg::cmd::kZoomCustom, [&](QDialog& d) {
        auto* spin = d.findChild<QSpinBox*>("zoomPercent");
        ASSERT_NE(spin, nullptr);
        EXPECT_EQ(spin->value(), 100);
        spin->setValue(150);
        Ok(d);
    });
    EXPECT_DOUBLE_EQ(viewport().GetZoom(), 150);
    EXPECT_EQ(view().horizontalScrollBar()->pageStep(), view().viewport()->width());
}

}  // namespace
