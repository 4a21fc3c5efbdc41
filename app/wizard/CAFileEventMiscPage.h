#pragma once

// The Event Wizard's last page: the optional guest columns, the first sheets
// and the persons listed as guests of the new event.

#include <map>

#include "app/wizard/CAFileEventPage.h"

class QCheckBox;

class CAFileEventMiscPage : public CAFileEventPage {
    Q_OBJECT

public:
    CAFileEventMiscPage(CAEventSheet& sheet, QWidget* parent = nullptr);

    QString GetTabCaption() const override;
    bool Exchange(DDXDirection direction) override;

private:
    void UpdateSheetChoices();

    CAMiscPageModel& m_model;
    std::map<int, QCheckBox*> m_boxes;
};
