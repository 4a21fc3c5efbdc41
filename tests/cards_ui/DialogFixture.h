#pragma once
// A saved wedding event with two sheets of guests, groups and seaters, and
// helpers that drive the card dialogs' widgets the way a user does.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>

#include "model/CAAccessors.h"
#include "model/CAEvent.h"
#include "model/CAEventDoc.h"
#include "model/CAEventDocTemplate.h"
#include "platform/core/Document.h"

// Readable failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join("|").toStdString() << ']'; }

// Shows a dialog as the active window, so that clicks and the focus land
// as they do on a desktop.
inline void ShowActive(QWidget* dialog) {
    dialog->show();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
}

// The control with the dialog's numeric id.
template <typename T>
T* Control(QWidget* dialog, int id) {
    T* control = dialog->findChild<T*>(QString::number(id));
    EXPECT_NE(control, nullptr) << "no control " << id;
    return control;
}

// Chooses an entry of a drop list with the keyboard, as a user does, so that
// the list reports the choice as the user's.
inline void ChooseEntry(QComboBox* combo, int index) {
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < index; ++i) QTest::keyClick(combo, Qt::Key_Down);
    ASSERT_EQ(combo->currentIndex(), index);
}

inline void ClickRow(QListWidget* list, int row) {
    const QRect r = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

inline QStringList Entries(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

inline QStringList Entries(const QComboBox* combo) {
    QStringList out;
    for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
    return out;
}

// Runs `step` on the next modal dialog as soon as it is shown; the caller
// then does what opens it.
inline void OnNextModal(std::function<void(QWidget*)> step) {
    QTimer::singleShot(0, [step] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        step(modal);
    });
}

// Where the tests leave their screenshots and printouts for a person to
// look at: <build>/test-artefacts.
inline QString ArtefactPath(const QString& name) {
    QDir dir(QCoreApplication::applicationDirPath() + "/../test-artefacts");
    dir.mkpath(".");
    return dir.absoluteFilePath(name);
}

class CardDialogTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        setenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit().constData(), 1);
        bq::SetDocumentHooks({});
        SetEventDocHooks({});
        ClearCurrentDoc();
        if (GetEventTemplates().empty()) BuildEventTemplates();
        {
            CANewEventTemplateScope wedding(0);
            doc = templ.OpenDocumentFile("", false);
        }
        ASSERT_NE(doc, nullptr);
        CAEvent& e = Event();
        e.AddDefaultSheets(false, false, false, false, true);  // Bride, Groom
        ASSERT_EQ(e.m_seaterSheets.GetSize(), 2);
        const char* seaters[][2] = {{"Rose", "Lily"}, {"Oak", nullptr}};
        for (int sheet = 0; sheet < 2; ++sheet)
            for (const char* name : seaters[sheet])
                if (name) e.NewSeater(sheet, -1, name);
        const char* groups[][2] = {{"Smith", nullptr}, {"Jones", "Brown"}};
        for (int sheet = 0; sheet < 2; ++sheet)
            for (const char* name : groups[sheet])
                if (name) e.NewGroup(sheet, -1, name);
        // Each guest sheet starts with a guest of its own; name them too.
        e.GetGuests().Find(e.GetSheetItemId(1, 0, 0))->SetFieldText(452, "Zoe");
        e.GetGuests().Find(e.GetSheetItemId(1, 1, 0))->SetFieldText(452, "Yves");
        const char* guests[][2] = {{"Anna", "Ben"}, {"Carl", nullptr}};
        for (int sheet = 0; sheet < 2; ++sheet)
            for (const char* name : guests[sheet])
                if (name) e.NewGuest(sheet, -1)->SetFieldText(452, name);
        Save();
    }

    void TearDown() override {
        templ.CloseAllDocuments();
        ClearCurrentDoc();
        unsetenv("XDG_CONFIG_HOME");
    }

    CAEvent& Event() { return doc->GetEvent(); }
    std::string Path() const { return dir.filePath("cards.event").toStdString(); }
    void Save() { ASSERT_TRUE(doc->DoSave(Path())); ASSERT_FALSE(doc->IsModified()); }
    // Closes the event and opens the saved file again.
    CAEvent& Reopen() {
        templ.CloseAllDocuments();
        doc = templ.OpenDocumentFile(Path(), false);
        EXPECT_NE(doc, nullptr);
        return doc->GetEvent();
    }

    QTemporaryDir dir;
    CAEventDocTemplate templ;
    CAEventDoc* doc = nullptr;
};
