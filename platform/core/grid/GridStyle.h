#pragma once

// The style of a grid cell: every attribute is optional, so that a cell's
// final look is composed from layers (the grid's standard style, a column's
// style, what is stored for the cell, what the cell's owner supplies when it
// is drawn), each layer changing only the attributes it sets.
//
// Texts are Windows-1252 bytes, as the model keeps them.

#include <cstdint>
#include <string>
#include <vector>

namespace bq {

// What a cell shows and how it is edited.
enum class GridControl : std::uint8_t {
    Edit,            // one-line text edit (the default)
    NumericEdit,     // text edit for a number
    CheckBox,        // a check box that stores "1" or "0"
    DropList,        // pick one of the choices; nothing else can be typed
    DropListOrType,  // pick one of the choices or type any text
    Static,          // text that cannot be edited
    Header,          // a row or column header
    PlusMinus,       // the expand / collapse button of a two-level row
};

enum class GridHAlign : std::uint8_t { Left, Center, Right };
enum class GridVAlign : std::uint8_t { Top, Center, Bottom };
enum class GridValueType : std::uint8_t { Text, Numeric };

class GridStyle {
public:
    // One bit per attribute that is set.
    enum Attribute : std::uint32_t {
        kValue = 1u << 0,
        kControl = 1u << 1,
        kChoiceList = 1u << 2,
        kAllowEnter = 1u << 3,
        kWrapText = 1u << 4,
        kHAlign = 1u << 5,
        kVAlign = 1u << 6,
        kReadOnly = 1u << 7,
        kEnabled = 1u << 8,
        kTextColour = 1u << 9,
        kBackColour = 1u << 10,
        kMergeCell = 1u << 11,
        kValueType = 1u << 12,
        kBold = 1u << 13,
    };

    bool Has(Attribute a) const { return (m_set & a) != 0; }
    // Makes the attribute unset again.
    GridStyle& Reset(Attribute a);

    // Each setter sets its attribute; each getter answers the attribute's
    // default when it is not set.
    GridStyle& SetValue(std::string text);
    const std::string& GetValue() const { return m_value; }
    GridStyle& SetControl(GridControl control);
    GridControl GetControl() const { return m_control; }
    // The choices of a drop list, one per line (LF or CR LF).
    GridStyle& SetChoiceList(std::string choices);
    const std::string& GetChoiceList() const { return m_choices; }
    // The lines of the choice list, without line ends; a last empty line is
    // left out.
    std::vector<std::string> GetChoices() const;
    // Whether Enter is taken by the editor as a new line.
    GridStyle& SetAllowEnter(bool on) { return SetFlag(kAllowEnter, on); }
    bool GetAllowEnter() const { return GetFlag(kAllowEnter, false); }
    GridStyle& SetWrapText(bool on) { return SetFlag(kWrapText, on); }
    bool GetWrapText() const { return GetFlag(kWrapText, false); }
    GridStyle& SetReadOnly(bool on) { return SetFlag(kReadOnly, on); }
    bool GetReadOnly() const { return GetFlag(kReadOnly, false); }
    // A disabled cell can be neither edited nor searched.
    GridStyle& SetEnabled(bool on) { return SetFlag(kEnabled, on); }
    bool GetEnabled() const { return GetFlag(kEnabled, true); }
    GridStyle& SetBold(bool on) { return SetFlag(kBold, on); }
    bool GetBold() const { return GetFlag(kBold, false); }
    GridStyle& SetHAlign(GridHAlign a);
    GridHAlign GetHAlign() const { return m_hAlign; }
    GridStyle& SetVAlign(GridVAlign a);
    GridVAlign GetVAlign() const { return m_vAlign; }
    // Colours as 0x00BBGGRR; unset means the desktop's colours.
    GridStyle& SetTextColour(std::uint32_t colour);
    std::uint32_t GetTextColour() const { return m_textColour; }
    GridStyle& SetBackColour(std::uint32_t colour);
    std::uint32_t GetBackColour() const { return m_backColour; }
    // Kept for the cell's owner; the grid does not merge cells.
    GridStyle& SetMergeCell(int mode);
    int GetMergeCell() const { return m_mergeCell; }
    GridStyle& SetValueType(GridValueType type);
    GridValueType GetValueType() const { return m_valueType; }

    // Copies every attribute that `other` sets over this style.
    GridStyle& Merge(const GridStyle& other);

    // Cells that can take an editor: not read-only, enabled, and a control
    // that edits.
    bool IsEditable() const;

private:
    GridStyle& SetFlag(Attribute a, bool on);
    bool GetFlag(Attribute a, bool fallback) const { return Has(a) ? (m_flags & a) != 0 : fallback; }

    std::uint32_t m_set = 0;
    // The values of the yes/no attributes, by their attribute bit.
    std::uint32_t m_flags = 0;
    std::string m_value;
    std::string m_choices;
    std::uint32_t m_textColour = 0;
    std::uint32_t m_backColour = 0;
    int m_mergeCell = 0;
    GridControl m_control = GridControl::Edit;
    GridHAlign m_hAlign = GridHAlign::Left;
    GridVAlign m_vAlign = GridVAlign::Center;
    GridValueType m_valueType = GridValueType::Text;
};

}  // namespace bq
