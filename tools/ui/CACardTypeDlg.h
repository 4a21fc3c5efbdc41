#pragma once
#include <QDialog>

#include <array>
#include <functional>

#include "tools/CACardTypePage.h"

class CAEvent;
class CACardStockPreview;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Card Details: the geometry of one card stock. The three built-in stocks
// are shown and cannot be changed; the three custom ones can. OK checks
// every number against the page, warns when the labels would leave the
// page or overlap, and writes a changed stock into the event at once.
class CACardTypeDlg : public QDialog {
    Q_OBJECT
public:
    // The dialog's help context (0x20000 + its resource id).
    static constexpr unsigned kHelpContext = 0x20000 + 115;

    // `showHelp` opens a help context; empty, the Help button is disabled.
    CACardTypeDlg(CAEvent& event, int index, QWidget* parent = nullptr,
                  std::function<void(unsigned)> showHelp = {});

    const CACardTypePage& GetPage() const { return m_page; }

    // Loads the controls from the working type or reads them back; reading
    // stops at the first refused value with its message and the focus on
    // it, and returns false.
    bool DoDataExchange(bool save);

    void accept() override;

private:
    // The preview and the warning follow the values as they are typed.
    void ShowLayout();

    CACardTypePage m_page;
    std::function<void(unsigned)> m_showHelp;

    QLineEdit* m_name = nullptr;
    QLineEdit* m_description = nullptr;
    QComboBox* m_pageSize = nullptr;
    std::array<QLineEdit*, 6> m_lengths{};
    std::array<QLineEdit*, 2> m_counts{};
    CACardStockPreview* m_preview = nullptr;
    QLabel* m_warning = nullptr;
};
