#pragma once

// Copies of floor-plan components on the clipboard.
//
// A copy is one block: a magic number and version, the plan it was copied
// from, the number of components, then each component in its stored form
// (the class-tagged object the event file holds), with its length. The
// block may come from any program, so reading it trusts nothing: the count
// and every length are checked against what is left, each component is read
// by the file's own defensive reader, and a block that fails anywhere is
// refused as a whole with a pending error (CAUIState).
//
// Seater components: a pasted seater keeps its seater only when it was
// copied from this very plan, the seater still exists and nothing on the
// plan shows it (a table cut and pasted comes back as that table); any
// other pasted seater arrives unbound, drawn as "?", so that no two
// components ever show one seater.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/diagram/DgEdit.h"

class CAFloorplanModel;

// The clipboard format of floor-plan components ("BQ:" and the class).
inline constexpr char kFloorplanClipboardClass[] = "CODComponent";
// Most components one block may hold.
inline constexpr std::uint32_t kMaxClipboardComponents = 100000;

class CAFloorplanClipboard {
public:
    // The format's name ("BQ:CODComponent") and its MIME type.
    static std::string FormatName();
    static std::string MimeType();

    // The block of the components, in the order given.
    static std::vector<std::uint8_t> Write(const CAFloorplanModel& model,
                                           const std::vector<const dg::CODComponent*>& components);

    // What a block holds once read.
    struct Contents {
        bool fromThisPlan = false;
        std::vector<std::unique_ptr<dg::CODComponent>> components;
    };
    // Reads a block for pasting into `model`. False (with the pending error
    // 9690 for a damaged block, 9691 for one too large) when it is refused.
    static bool Read(const CAFloorplanModel& model, const std::vector<std::uint8_t>& block, Contents& out);

    // The edit that pastes the contents into the model: every component
    // moved by (offset, offset) logical units and put on top, seaters
    // bound or unbound as said above. Null when there is nothing to paste.
    static std::unique_ptr<dg::Edit> BuildPaste(CAFloorplanModel& model, Contents& contents, double offset);
};
