#pragma once

// A page whose entries stand in a list beside their buttons (the list
// layout of the Guests of Honor page, Meals, Activities, Seaters): picking a
// row loads it into the edit fields, and each button reads the fields, edits
// the list and shows both again.

#include <QStringList>

#include <functional>
#include <initializer_list>
#include <vector>

#include "app/wizard/CAFileEventPage.h"

class QHBoxLayout;
class QPushButton;
class QTreeWidget;

class CAFileEventListPage : public CAFileEventPage {
    Q_OBJECT

public:
    using CAFileEventPage::CAFileEventPage;

protected:
    // The user picked a row of the list (its index; the empty row, where a
    // page has one, is the last).
    virtual void OnRowPicked(int row) = 0;
    // Shows the model's entries in the list.
    virtual void FillList() = 0;
    // The edit fields, read into the model's buffer or shown from it.
    virtual bool ReadFields() { return Exchange(DDXDirection::Save); }
    virtual void ShowFields() { Exchange(DDXDirection::Load); }

    // Takes `list` as the page's list: the rows the user picks go to
    // OnRowPicked. Returns it beside a column of the buttons.
    QHBoxLayout* AttachList(QTreeWidget* list, std::initializer_list<QPushButton*> buttons);
    // The list holds `rows` (each its column texts), then an empty row
    // that picks nothing when asked; row `selected` (-1 none) is shown
    // selected.
    void FillRows(const std::vector<QStringList>& rows, bool emptyRow, int selected);
    // A button that runs a list edit, after reading the fields when asked.
    void OnClick(QPushButton* button, std::function<void()> edit, bool readFields);
    // The usual buttons on a model with Insert, Update, Delete, MoveUp and
    // MoveDown (a model without moves passes null buttons for them). Insert
    // and Update read the fields first; the moves do when `movesReadFields`.
    template <class Model>
    void ConnectEditButtons(Model& model, QPushButton* insert, QPushButton* update, QPushButton* remove,
                            QPushButton* up, QPushButton* down, bool movesReadFields) {
        OnClick(insert, [&model] { model.Insert(); }, true);
        OnClick(update, [&model] { model.Update(); }, true);
        OnClick(remove, [&model] { model.Delete(); }, false);
        if constexpr (requires { model.MoveUp(); model.MoveDown(); }) {
            if (up) OnClick(up, [&model] { model.MoveUp(); }, movesReadFields);
            if (down) OnClick(down, [&model] { model.MoveDown(); }, movesReadFields);
        }
    }

    QTreeWidget* m_list = nullptr;

private:
    bool m_filling = false;
};
