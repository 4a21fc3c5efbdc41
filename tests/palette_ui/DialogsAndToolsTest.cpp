// The properties sheet, the Components dialog, the image tool's file reading
// and the drawing tools, driven offscreen as the user drives them.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QImage>
#include <QInputDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

#include "PaletteWindowFixture.h"
#include "../support/MessageBoxRecorder.h"
#include "floorplan/ui/CAImageFile.h"
#include "platform/core/diagram/DgCommands.h"

namespace {

// Runs `act` on the modal dialog the next command opens, once it shows.
void OnNextDialog(std::function<void(QDialog&)> act) {
    // A modal dialog holds up the command that opens it, so the work is queued beforehand and runs
    // in the dialog's own event loop. `act` is copied because this function has returned by then.
    // It has to close the dialog, or the command does not return.
    QTimer::singleShot(0, [act] {
        auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dlg) {
            ADD_FAILURE() << "no dialog";
            return;
        }
        act(*dlg);
    });
}

class DialogsAndToolsTest : public PaletteWindowFixture {
protected:
    // The tables go down at x 150 and 350, in seater order, so they are components 0 and 1 of the
    // model in the tests below.
    DialogsAndToolsTest() {
        // Two tables on the plan, from the palette.
        for (int i = 0; i < 2; ++i) {
            ClickSeater(i);
            ClickCanvas(150 + 200 * i, 250);
        }
    }
    // Looks up by seater, so after a swap the same number gives the other table.
    CASeaterComponent* ComponentOf(int seater) { return model().FindSeaterComponent(seaters[seater]); }
};

TEST_F(DialogsAndToolsTest, TheSeaterPageGivesATableAnotherSeaterAsOneStep) {
    // Both pointers are taken before the swap; asking ComponentOf again afterwards would return
    // them the other way round and hide the change.
    CASeaterComponent* first = ComponentOf(0);
    CASeaterComponent* second = ComponentOf(1);
    controller().Select({first});
    const std::size_t steps = undo().GetUndoStepCount();
    OnNextDialog([&](QDialog& dlg) {
        EXPECT_EQ(dlg.windowTitle(), QString("Component Properties"));
        // The controls are found by object name, which for most of them is a number written as
        // text.
        auto* seaterList = dlg.findChild<QComboBox*>("1080");
        auto* only = dlg.findChild<QCheckBox*>("1082");
        ASSERT_TRUE(seaterList && only && dlg.findChild<QComboBox*>("1083"));
        EXPECT_EQ(seaterList->currentText(), QString::fromStdString(Label(1)));
        only->click();  // the tables already on the plan drop out, but its own
        EXPECT_EQ(seaterList->findText(QString::fromStdString(Label(2))), -1);
        EXPECT_NE(seaterList->findText(QString::fromStdString(Label(1))), -1);
        // Unticked again, since the second table's seater is on the plan and can be chosen only
        // from the full list. This also leaves the remembered filter off.
        only->click();
        seaterList->setCurrentIndex(seaterList->findText(QString::fromStdString(Label(2))));
        EXPECT_TRUE(dlg.grab().save(Artefact("properties-seater-page")));
        // Button "1" is OK: it closes the dialog and lets RunCommand return.
        dlg.findChild<QPushButton*>("1")->click();
    });
    window.RunCommand(dg::cmd::kProperties);
    // The two tables changed seaters; the plan stores it so.
    EXPECT_EQ(first->GetSeaterId(), seaters[1]);
    EXPECT_EQ(second->GetSeaterId(), seaters[0]);
    EXPECT_EQ(undo().GetUndoStepCount(), steps + 1);
    EXPECT_EQ(ReadBackDump(*this), Dump());
    ASSERT_TRUE(undo().Undo());
    EXPECT_EQ(first->GetSeaterId(), seaters[0]);
    EXPECT_EQ(second->GetSeaterId(), seaters[1]);
    // Bold marks a seater with no component. Both still have one after the swap and its undo, so
    // neither row may be bold.
    EXPECT_FALSE(RowBold(0));
    EXPECT_FALSE(RowBold(1));
}

TEST_F(DialogsAndToolsTest, TheComponentsDialogGoesToWhatIsChosen) {
    InsertSymbol(3, 3033, 300, 400);
    // With nothing selected beforehand, the selection checked below can only come from Go To.
    controller().ClearSelection();
    OnNextDialog([&](QDialog& dlg) {
        auto* list = dlg.findChild<QListWidget*>("components");
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(list->item(2)->text(), QString("Stage"));
        // Go To is disabled until a row is chosen.
        EXPECT_FALSE(dlg.findChild<QPushButton*>("1081")->isEnabled());
        list->item(2)->setSelected(true);
        dlg.findChild<QPushButton*>("1081")->click();
        EXPECT_EQ(controller().GetSelection(), std::vector<dg::CODComponent*>{model().GetComponent(2)});
        EXPECT_TRUE(dlg.isVisible());  // Go To leaves it open
        EXPECT_TRUE(dlg.grab().save(Artefact("components-dialog")));
        // Row 2 is still selected from the Go To step. It has to be dropped, or Delete would take
        // the stage too and leave one row where two are expected.
        list->item(0)->setSelected(true);
        list->item(2)->setSelected(false);
        dlg.findChild<QPushButton*>("delete")->click();
        // Delete keeps the dialog open as well and brings its list up to date.
        EXPECT_EQ(list->count(), 2);
        dlg.findChild<QPushButton*>("1")->click();
    });
    window.RunCommand(dg::cmd::kComponents);
    EXPECT_EQ(model().GetComponentCount(), 2u);
    EXPECT_TRUE(RowBold(0));  // its table left the plan
}

TEST_F(DialogsAndToolsTest, ShapesDrawnWithTheMouseLandOnThePlan) {
    window.RunCommand(dg::cmd::kSnapToGrid);
    ClickItem(0, dg::cmd::kDrawRectangle);
    QTest::mousePress(canvas(), Qt::LeftButton, {}, At(60, 380));
    // Five moves of (30, 14) lead from (60, 380) to (210, 450), the point of release, so the shape
    // is dragged out as by hand and not in one jump.
    for (int i = 1; i <= 5; ++i) QTest::mouseMove(canvas(), At(60 + 30 * i, 380 + 14 * i));
    QTest::mouseRelease(canvas(), Qt::LeftButton, {}, At(210, 450));
    // The two tables come first, so the rectangle is component 2, and each later shape adds one.
    ASSERT_EQ(model().GetComponentCount(), 3u);
    EXPECT_STREQ(model().GetComponent(2)->GetClassInfo().name, "CODRectComponent");

    ClickItem(0, dg::cmd::kDrawPolyline);
    ClickCanvas(300, 380);
    ClickCanvas(360, 440);
    QTest::mouseMove(canvas(), At(420, 380));
    // Taken with two points set and the pointer moved on, before the third click.
    Shoot(window, "drawing-polyline-under-way");
    ClickCanvas(420, 380);
    // The double click ends the line. It falls on the last point and must not add another, so
    // three clicked points give three vertices.
    QTest::mouseDClick(canvas(), Qt::LeftButton, {}, At(420, 380));
    ASSERT_EQ(model().GetComponentCount(), 4u);
    EXPECT_EQ(static_cast<dg::CODPointComponent*>(model().GetComponent(3))->vertices.size(), 3u);

    ClickItem(0, dg::cmd::kDrawText);
    // The text tool asks for its text when the canvas is clicked, not when it is picked. The
    // handler is therefore queued after the pick, or it could run before there is a dialog.
    OnNextDialog([](QDialog& dlg) {
        auto* input = qobject_cast<QInputDialog*>(&dlg);
        ASSERT_NE(input, nullptr);
        input->setTextValue("Gifts\nand cards");
        input->accept();
    });
    ClickCanvas(480, 390);
    ASSERT_EQ(model().GetComponentCount(), 5u);
    // The dialog hands over a bare line feed; the component keeps line ends as carriage return and
    // line feed.
    EXPECT_EQ(static_cast<dg::CODTextComponent*>(model().GetComponent(4))->text, "Gifts\r\nand cards");
    EXPECT_EQ(ReadBackDump(*this), Dump());
    controller().ClearSelection();
    Shoot(window, "drawing-tools-shapes");
}

TEST(ImageFileTest, ReadsPicturesAndRefusesWhatItCannotKeep) {
    QTemporaryDir dir;
    QImage small(40, 30, QImage::Format_ARGB32);
    small.fill(QColor(200, 40, 40, 128));
    const QString good = dir.filePath("logo.png");
    ASSERT_TRUE(small.save(good));
    std::unique_ptr<dg::CODImageComponent> image = CAImageFile::Read(good);
    ASSERT_NE(image, nullptr);
    // One plan unit per pixel, with the corner at the origin.
    EXPECT_EQ(image->GetBounds(), (dg::RectI{0, 0, 40, 30}));
    // Only the file's name is kept, without its folder.
    EXPECT_EQ(image->entryName, "logo.png");
    // The bitmap is whole: it reads back from the stored form.
    auto copy = dg::RestoreEdit::Load(dg::RestoreEdit::Store(*image));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(static_cast<dg::CODImageComponent&>(*copy).bmp, image->bmp);
    QImage back;
    // The source was a PNG, but the component holds BMP bytes, so they must decode as that format.
    EXPECT_TRUE(back.loadFromData(image->bmp.data(), static_cast<int>(image->bmp.size()), "BMP"));
    EXPECT_EQ(back.size(), QSize(40, 30));

    // Too many pixels (found from the header, before decoding), no picture
    // at all, no file: each refused with its message.
    const QString wide = dir.filePath("banner.png");
    // One side over the limit is enough: 2049 by 2 is a small picture, yet it is refused.
    ASSERT_TRUE(QImage(CAImageFile::kMaxSide + 1, 2, QImage::Format_RGB32).save(wide));
    const QString junk = dir.filePath("notes.png");
    {
        // The inner block closes the file, so its bytes are written out before Read opens it.
        QFile f(junk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture at all");
    }
    // Set up before the reads that fail, so that their messages are recorded and no box waits for
    // a click.
    ScopedMessageBoxRecorder messages;
    EXPECT_EQ(CAImageFile::Read(wide), nullptr);
    EXPECT_EQ(CAImageFile::Read(junk), nullptr);
    EXPECT_EQ(CAImageFile::Read(dir.filePath("missing.png")), nullptr);
    ASSERT_EQ(messages.Count(), 3u);
    // Messages come in the order of the calls: the wide picture first, then the junk file.
    EXPECT_NE(messages.Texts()[0].find("banner.png\" is too large (2049 x 2 pixels)"), std::string::npos);
    EXPECT_NE(messages.Texts()[1].find("\"notes.png\" cannot be read as a picture"), std::string::npos);
}

}  // namespace
