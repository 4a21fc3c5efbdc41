/*
 * Declares a shared page for editing one person and two small classes that bind it to the host and
 * to the RSVP contact. They differ in constructor arguments only, so a change to the layout or to
 * Exchange affects both.
 */
#pragma once

// The Host and RSVP pages: one contact person each, in the same layout.

#include "app/wizard/CAFileEventPage.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

class CAFileEventPersonPage : public CAFileEventPage {
    Q_OBJECT

public:
    CAFileEventPersonPage(CAEventSheet& sheet, int page, int dialogId, CAPersonPageModel& model, QString caption,
                          QWidget* parent);

    QString GetTabCaption() const override { return m_caption; }
    bool Exchange(DDXDirection direction) override;

private:
    // One of the sheet's person models, chosen by the derived class; the sheet must outlive the
    // page.
    CAPersonPageModel& m_model;
    // Set once at construction, which saves the derived classes an override of GetTabCaption.
    QString m_caption;
    QComboBox* m_title;
    QLineEdit* m_first;
    QLineEdit* m_middle;
    QLineEdit* m_last;
    QLineEdit* m_jobTitle;
    QLineEdit* m_department;
    QLineEdit* m_company;
    QLineEdit* m_phone;
    QLineEdit* m_fax;
    QLineEdit* m_email;
    QPlainTextEdit* m_address;
    QPlainTextEdit* m_notes;
};

// The host (role 20).
class CAFileEventHostPage : public CAFileEventPersonPage {
    Q_OBJECT

public:
    explicit CAFileEventHostPage(CAEventSheet& sheet, QWidget* parent = nullptr);
};

// The RSVP contact (role 10).
class CAFileEventRsvpPage : public CAFileEventPersonPage {
    Q_OBJECT

public:
    explicit CAFileEventRsvpPage(CAEventSheet& sheet, QWidget* parent = nullptr);
};
