#pragma once
#include <QDialog>

#include <cstdint>

#include "model/CACardPrint.h"

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QPushButton;

// The font of a card line: face, size in points, bold, italic, underline,
// strike-out and colour, the attributes the line's character format keeps.
// Works on a copy of the format; OK checks the size and the face and
// writes them into the copy, leaving every other byte of it as it was.
class CACardFontDlg : public QDialog {
    Q_OBJECT
public:
    explicit CACardFontDlg(const CACardCharFormat& format, QWidget* parent = nullptr);

    const CACardCharFormat& GetFormat() const { return m_format; }

    // The text colour, 0x00BBGGRR.
    std::uint32_t GetColour() const { return m_colour; }
    void SetColour(std::uint32_t colour);

    void accept() override;

private:
    // OK: checks the size and the face, then writes the choice.
    void Keep();
    void ChooseColour();
    void UpdateSample();

    CACardCharFormat m_format;
    std::uint32_t m_colour = 0;

    QFontComboBox* m_face = nullptr;
    QComboBox* m_size = nullptr;
    QCheckBox* m_bold = nullptr;
    QCheckBox* m_italic = nullptr;
    QCheckBox* m_underline = nullptr;
    QCheckBox* m_strikeOut = nullptr;
    QPushButton* m_colourButton = nullptr;
    QLabel* m_sample = nullptr;
};
