#pragma once

// The Information page: name, start, length, estimated guests, location and
// notes of the event.

#include "app/wizard/CAFileEventPage.h"
#include "app/wizard/CAWizardWidgets.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

class CAFileEventInfoPage : public CAFileEventPage {
    Q_OBJECT

public:
    CAFileEventInfoPage(CAEventSheet& sheet, QWidget* parent = nullptr);

    QString GetTabCaption() const override;
    bool Exchange(DDXDirection direction) override;
    // The default name follows the guests of honour as they were typed.
    void OnSetActive() override;

private:
    CAInfoPageModel& m_model;
    QLineEdit* m_name;
    CAWizardWidgets::DateTimePickers m_start;
    QComboBox* m_duration;
    QLineEdit* m_guests;
    QPlainTextEdit* m_location;
    QPlainTextEdit* m_notes;
};
