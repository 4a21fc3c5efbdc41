#pragma once

// What the wizard and File New tests share: a fresh settings and data folder,
// new event documents of a kind, finding controls by their ids, clicking
// through modal boxes, and screenshots under the build folder.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/CAAccessors.h"
#include "model/CAEvent.h"
#include "model/CAEventDoc.h"
#include "model/CAEventDocTemplate.h"

namespace wizardtest {

// Points the settings and the user's data folder at a temporary folder for
// the life of the object.
class ScopedUserFolders {
public:
    ScopedUserFolders() {
        Save("XDG_CONFIG_HOME", m_oldConfig);
        Save("XDG_DATA_HOME", m_oldData);
        setenv("XDG_CONFIG_HOME", (m_dir.path() + "/config").toUtf8().constData(), 1);
        setenv("XDG_DATA_HOME", (m_dir.path() + "/data").toUtf8().constData(), 1);
    }
    ~ScopedUserFolders() {
        Restore("XDG_CONFIG_HOME", m_oldConfig);
        Restore("XDG_DATA_HOME", m_oldData);
    }
    QString Path() const { return m_dir.path(); }

private:
    static void Save(const char* name, std::unique_ptr<std::string>& out) {
        if (const char* v = std::getenv(name)) out = std::make_unique<std::string>(v);
    }
    static void Restore(const char* name, const std::unique_ptr<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    QTemporaryDir m_dir;
    std::unique_ptr<std::string> m_oldConfig, m_oldData;
};

// The control with the id (object name) inside `root`.
template <class T>
T* Find(QWidget* root, int id) {
    T* found = root->findChild<T*>(QString::number(id));
    EXPECT_NE(found, nullptr) << "no control " << id;
    return found;
}

// Saves a screenshot as <build>/test-artefacts/<name>.png.
inline void SaveShot(QWidget* widget, const QString& name) {
    const QString dir = QCoreApplication::applicationDirPath() + "/../test-artefacts";
    QDir().mkpath(dir);
    widget->grab().save(dir + "/" + name + ".png");
}

// Runs `step` once a modal window of type T is up (from inside the event
// loop of its exec()). Gives up after about five seconds, closing every
// modal window so that the test ends instead of hanging.
template <class T>
void WhenModal(std::function<void(T*)> step, int triesLeft = 500) {
    QTimer::singleShot(10, [step, triesLeft] {
        if (auto* modal = dynamic_cast<T*>(QApplication::activeModalWidget())) {
            step(modal);
            return;
        }
        if (triesLeft > 0) {
            WhenModal<T>(step, triesLeft - 1);
            return;
        }
        ADD_FAILURE() << "the expected window did not come up";
        for (int i = 0; i < 10; ++i)
            if (QWidget* w = QApplication::activeModalWidget()) w->hide();
    });
}

inline void Click(QAbstractButton* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled()) << button->text().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

// Replaces the text of an edit (a line, a multi-line edit or an editable
// combo) by typing it; "\n" presses Return.
inline void Type(QWidget* widget, const QString& text) {
    ASSERT_NE(widget, nullptr);
    if (auto* combo = qobject_cast<QComboBox*>(widget)) widget = combo->lineEdit();
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(widget, Qt::Key_Delete);
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0) QTest::keyClick(widget, Qt::Key_Return);
        QTest::keyClicks(widget, lines[i]);
    }
}

// Picks an item of a combo as the user does from its list.
inline void Pick(QComboBox* combo, int index) {
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// Clicks a row of a list with columns.
inline void ClickRow(QTreeWidget* list, int row) {
    ASSERT_NE(list, nullptr);
    QTreeWidgetItem* item = list->topLevelItem(row);
    ASSERT_NE(item, nullptr) << "no row " << row;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

// The ids of the controls inside `root` a user reaches with Tab from
// `first`, in order, as far as `count` of them.
inline std::vector<int> TabOrder(QWidget* root, QWidget* first, int count) {
    std::vector<int> ids;
    QWidget* w = first;
    for (int guard = 0; w && static_cast<int>(ids.size()) < count && guard < 2000; ++guard) {
        bool ok = false;
        const int id = w->objectName().toInt(&ok);
        if (ok && root->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(root))
            if (ids.empty() || ids.back() != id) ids.push_back(id);
        w = w->nextInFocusChain();
        if (w == first) break;
    }
    return ids;
}

// Shows a window and waits until it is the active one, so that the focus
// can be checked.
inline void ShowActive(QWidget* window) {
    window->show();
    QApplication::setActiveWindow(window);
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

// A new event document of a kind, as File New makes one (no frame).
class NewEventFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (GetEventTemplates().empty()) BuildEventTemplates();
    }
    void TearDown() override {
        m_template.reset();
        ClearCurrentDoc();
    }
    CAEventDoc* NewDocument(int type) {
        if (!m_template) m_template = std::make_unique<CAEventDocTemplate>();
        CANewEventTemplateScope scope(type);
        CAEventDoc* doc = m_template->OpenDocumentFile(std::string(), false);
        EXPECT_NE(doc, nullptr);
        return doc;
    }
    std::unique_ptr<CAEventDocTemplate> m_template;
    ScopedUserFolders m_folders;
};

}  // namespace wizardtest
