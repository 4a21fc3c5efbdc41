#pragma once

// Cut, Copy and Paste of the list views on the desktop's clipboard, and the
// Qt form of what the clipboard and drags carry: item copies under MIME
// types of their own ("application/x-bq-CAGuest" and so on, holding the
// block the model writes), with the cells as plain text beside them for
// other programs. Whatever is read from the clipboard or a drop comes from
// outside and is checked by the model before it is pasted.

#include <QElapsedTimer>
#include <QMimeData>
#include <QPointer>

#include <memory>
#include <string>
#include <vector>

#include "grids/CAGridTransfer.h"
#include "model/CAClipboardData.h"

class CAGridView;
class CAGuestsGridImpl;
class QProgressDialog;
class QWidget;

// What a QMimeData offers, read when asked; it must outlive the offer.
class CAMimeOffer : public CAClipboardOffer
{
public:
    explicit CAMimeOffer(const QMimeData* data) : m_data(data) {}
    std::vector<std::string> GetFormats() const override;
    bool GetData(const std::string& format, std::string& bytes) const override;

private:
    QPointer<const QMimeData> m_data;
};

// A progress window with Cancel for a long copy, paste or drop: it shows
// itself only when the work takes a while.
class CAGridProgressDialog : public CAGridProgress
{
public:
    CAGridProgressDialog(QWidget* parent, int labelId);
    ~CAGridProgressDialog() override;
    bool Step(int percent) override;
    bool WasCancelled() const override { return m_cancelled; }

    // How long work runs before its window shows (tests show it at once).
    static void SetShowDelay(int ms) { s_showDelayMs = ms; }

private:
    static int s_showDelayMs;
    QPointer<QWidget> m_parent;
    int m_labelId;
    QElapsedTimer m_clock;
    // Deleted with its parent window when that goes first.
    QPointer<QProgressDialog> m_dialog;
    bool m_cancelled = false;
};

namespace CAGridClipboard {

// Gives a view Cut, Copy and Paste with their enable states.
void Attach(CAGridView& view);

// The formats and blocks of a data source as a QMimeData: the text as
// plain text (its line ends those of this system), the rest as they are.
std::unique_ptr<QMimeData> ToMimeData(const CAOleDataSource& source);

// The commands on a grid (the view's or a nested one's); each stores the
// pending edit first and does nothing when that is refused.
bool Copy(CAGuestsGridImpl& grid);
void Cut(CAGuestsGridImpl& grid);
void Paste(CAGuestsGridImpl& grid);
bool CanPaste(CAGuestsGridImpl& grid);

// Pastes what a clipboard or a drop offers at a cell of a grid, as one undo
// step: item copies, or else its text. `move` (a drop) first takes the
// dragged items from where they came from. A refusal is shown; a failed or
// cancelled paste leaves the event as it was. False when nothing was
// pasted.
bool PasteData(CAGuestsGridImpl& grid, const QMimeData& data, int row, int col, bool drop, bool move);

}  // namespace CAGridClipboard
