#include "tools/ui/CASeatingDlgBase.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

#include <algorithm>
#include <string>

#include "common/CAUIState.h"
#include "common/TextUtil.h"
#include "platform/ui/QtText.h"
#include "tools/CASeatingPages.h"
#include "tools/ui/SeatingDlgLayout.h"

using seatingdlg::AddEtchedLine;

namespace {

// A figure is a value to read, not to type in: it has the colour of the
// dialog behind it rather than an entry field's, whatever the desktop's
// colours are and when they change.
class ReadOnlyFigure : public QLineEdit {
public:
    explicit ReadOnlyFigure(QWidget* parent) : QLineEdit(parent) {
        setReadOnly(true);
        MatchPanel();
    }

protected:
    void changeEvent(QEvent* event) override {
        QLineEdit::changeEvent(event);
        if (event->type() == QEvent::PaletteChange) MatchPanel();
    }

private:
    void MatchPanel() {
        QPalette p = palette();
        bool changed = false;
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            const QColor panel = p.color(group, QPalette::Window);
            if (p.color(group, QPalette::Base) == panel) continue;
            p.setColor(group, QPalette::Base, panel);
            changed = true;
        }
        // Only when it differs: setting the palette changes it again.
        if (changed) setPalette(p);
    }
};

QLineEdit* Figure(const char* id, QWidget* parent) {
    auto* field = new ReadOnlyFigure(parent);
    field->setObjectName(id);
    field->setAlignment(Qt::AlignRight);
    field->setFocusPolicy(Qt::NoFocus);
    field->setMaximumWidth(field->fontMetrics().horizontalAdvance("0000000000") + 12);
    return field;
}

}  // namespace

CASeatingDlgBase::CASeatingDlgBase(CAEvent& event, int resourceId, std::function<void(int)> help, QWidget* parent)
    : QDialog(parent), m_event(event), m_resourceId(resourceId), m_help(std::move(help)) {
    setObjectName(QString::number(resourceId));
}

void CASeatingDlgBase::AddFiguresAndStatus(QGridLayout* grid, int row) {
    AddEtchedLine(grid, row++, this);
    m_guests = Figure("1010", this);
    m_unassigned = Figure("1121", this);
    m_seats = Figure("1012", this);
    m_available = Figure("1001", this);
    m_seaters = Figure("1119", this);
    m_occupancy = Figure("1115", this);
    // The guest count is shown disabled (greyed), unlike the other figures.
    m_guests->setEnabled(false);
    const struct {
        const char* label;
        QLineEdit* field;
        int row;
        int column;
    } figures[] = {
        {"Guests : ", m_guests, 0, 0},    {"Unassigned Guests : ", m_unassigned, 0, 2},
        {"Seats :  ", m_seats, 1, 0},     {"Available Seats :  ", m_available, 1, 2},
        {"Seaters : ", m_seaters, 2, 0},  {"% Occupancy : ", m_occupancy, 2, 2},
    };
    auto* block = new QGridLayout;
    for (const auto& f : figures) {
        block->addWidget(new QLabel(f.label, this), f.row, f.column);
        block->addWidget(f.field, f.row, f.column + 1);
    }
    block->setColumnStretch(4, 1);
    block->setHorizontalSpacing(8);
    grid->addLayout(block, row++, 0, 1, grid->columnCount());
    AddEtchedLine(grid, row++, this);

    auto* line = new QHBoxLayout;
    line->addWidget(new QLabel("Status : ", this));
    m_status = new QLabel("Ready", this);
    m_status->setObjectName("1123");
    // The status line never resizes the dialog while a run writes it.
    m_status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    line->addWidget(m_status, 1);
    grid->addLayout(line, row, 0, 1, grid->columnCount());
    m_progress = new QProgressBar(this);
    m_progress->setObjectName("1112");
    m_progress->setTextVisible(false);
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    grid->addWidget(m_progress, row + 1, 0, 1, grid->columnCount());
}

void CASeatingDlgBase::ShowFigures(const CAEvent::SeatingStats& stats) {
    m_guests->setText(QString::number(stats.guests));
    m_unassigned->setText(QString::number(stats.unassignedGuests));
    m_seats->setText(QString::number(stats.seats));
    m_available->setText(QString::number(stats.availableSeats));
    m_seaters->setText(QString::number(stats.seaters));
    m_occupancy->setText(bq::ToQString(FormatOccupancy(stats.occupancy)));
}

namespace {
// One frame of a screen refreshed 60 times a second.
constexpr qint64 kPaintIntervalMs = 16;
}  // namespace

int CASeatingDlgBase::OnProgress(int stringId, int value) {
    std::string text;
    m_status->setText(bq::ToQString(FormatResString(text, stringId, value)));
    if (!m_sincePaint.isValid() || m_sincePaint.elapsed() >= kPaintIntervalMs) {
        m_status->repaint();
        m_sincePaint.start();
    }
    // The bar paints itself whenever a step changes what it shows.
    m_progress->setValue(std::min(m_progress->value() + 1, m_progress->maximum()));
    return 1;
}

bool CASeatingDlgBase::Confirm(int messageId) {
    // A question is answered with the pointer, not under the run's wait
    // cursor.
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    const int answer = GetUIState().ReportError(messageId, nullptr, MB_YESNO | MB_ICONQUESTION);
    QGuiApplication::restoreOverrideCursor();
    return answer == IDYES;
}

void CASeatingDlgBase::BeginProgress(int range) {
    m_sincePaint.invalidate();
    // A run with nothing to count still ends with a full bar.
    m_progress->setRange(0, std::max(range, 1));
    m_progress->setValue(0);
}

CASeatingDlgBase::ProgressState CASeatingDlgBase::SaveProgress() const {
    return {m_status->text(), m_progress->maximum(), m_progress->value()};
}

void CASeatingDlgBase::RestoreProgress(const ProgressState& state) {
    m_status->setText(state.status);
    m_progress->setRange(0, state.maximum);
    m_progress->setValue(state.value);
}

void CASeatingDlgBase::FinishProgress(int textId) {
    m_progress->setValue(m_progress->maximum());
    m_status->setText(bq::ToQString(LoadResString(textId)));
}

void CASeatingDlgBase::OnHelp() {
    if (m_help) m_help(m_resourceId);
}
