#pragma once
#include <QWidget>

#include <string>

#include "floorplan/CAComponentPages.h"

class QCheckBox;
class QLineEdit;

// The Position and Size page: the corner, the size and the turn of one
// component, in the floor's unit and degrees. Fields the component's rights
// do not let change are shown, not edited.
class CAPositionPageWidget : public QWidget {
    Q_OBJECT
public:
    CAPositionPageWidget(const CAPositionPage& page, const QString& unitName, QWidget* parent = nullptr);
    // The fields into `page`; a field left as shown keeps its exact value.
    // False, with the message shown and the focus on the field, for a
    // number refused.
    bool Store(CAPositionPage& page) const;

private:
    CAPositionPage m_shown;
    QLineEdit* m_fields[5];
    QString m_texts[5];
};

// The Edit page: what the user may do with the components.
class CAEditRightsPageWidget : public QWidget {
    Q_OBJECT
public:
    CAEditRightsPageWidget(const CAEditRightsPage& page, bool editable, QWidget* parent = nullptr);
    CAEditRightsPage Get() const;

private:
    CAEditRightsPage m_shown;
    QCheckBox* m_checks[CAEditRightsPage::kCount];
};

// The Labels page: the text of the symbol's label (empty for none).
class CALabelPageWidget : public QWidget {
    Q_OBJECT
public:
    CALabelPageWidget(const std::string& text, bool editable, QWidget* parent = nullptr);
    // False, with the message shown, for a text the event cannot store.
    bool Store(std::string& text) const;

private:
    QLineEdit* m_text;
};
