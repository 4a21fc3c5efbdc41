/*
 * Turns floor plan components into a clipboard block and back, and builds the edit that pastes
 * them. Write puts a header before the stored components, each preceded by its length; Read checks
 * that layout and loads the components into a Contents; BuildPaste then decides which seater
 * components keep their seater and packs everything into one edit. The run number and model serial
 * in the header link the steps, since they tell whether the copy came from the plan it is pasted
 * into.
 */
#include "floorplan/CAFloorplanClipboard.h"

#include <cmath>
#include <functional>
#include <random>
#include <set>

#include "common/CAUIState.h"
#include "floorplan/CAFloorplanModel.h"
#include "floorplan/CASeaterComponent.h"
#include "model/CAClipboardData.h"
#include "platform/core/Archive.h"

namespace {

constexpr std::uint32_t kMagic = 0x50465142;  // "BQFP"
// Read accepts only this exact value, so it must change whenever the layout written by Write
// changes.
constexpr std::uint32_t kVersion = 1;
// Magic, version, the plan's two numbers and the count.
constexpr std::size_t kHeaderBytes = 4 + 4 + 8 + 8 + 4;
// A stored component takes at least its slot's class record.
constexpr std::size_t kMinComponentBytes = 8;

// A number drawn once per run: with a model's serial it names one plan of
// this run, which no other program or run can name by chance.
std::uint64_t RunNumber() {
    static const std::uint64_t number = [] {
        std::random_device rd;
        return (std::uint64_t{rd()} << 32) ^ rd();
    }();
    return number;
}

void WriteUInt64(bq::Archive& ar, std::uint64_t v) {
    ar.WriteUInt32(static_cast<std::uint32_t>(v));
    ar.WriteUInt32(static_cast<std::uint32_t>(v >> 32));
}

std::uint64_t ReadUInt64(bq::Archive& ar) {
    // The low half is read in its own statement because the operands of | may be evaluated in
    // either order, and the halves must be read in the order they were written.
    const std::uint64_t low = ar.ReadUInt32();
    return low | std::uint64_t{ar.ReadUInt32()} << 32;
}

// Visits the component itself and then, recursively, the parts it owns, so seater components
// nested at any depth are reached.
void ForEachSeater(dg::CODComponent& c, const std::function<void(CASeaterComponent&)>& f) {
    if (auto* s = dynamic_cast<CASeaterComponent*>(&c)) f(*s);
    c.ForEachOwned([&](dg::CODComponent& part) { ForEachSeater(part, f); });
}

}  // namespace

std::string CAFloorplanClipboard::FormatName() { return RegisterModelClipboardFormat(kFloorplanClipboardClass); }

std::string CAFloorplanClipboard::MimeType() { return ClipboardFormatToMimeType(FormatName()); }

std::vector<std::uint8_t> CAFloorplanClipboard::Write(const CAFloorplanModel& model,
                                                      const std::vector<const dg::CODComponent*>& components) {
    bq::Archive ar;
    ar.WriteUInt32(kMagic);
    ar.WriteUInt32(kVersion);
    WriteUInt64(ar, RunNumber());
    WriteUInt64(ar, model.GetSerial());
    std::uint32_t count = 0;
    // Null entries are left out of the count just as the loop below skips them; otherwise Read
    // would expect more components than follow.
    for (const dg::CODComponent* c : components) count += c != nullptr;
    ar.WriteUInt32(count);
    for (const dg::CODComponent* c : components) {
        if (!c) continue;
        const std::vector<std::uint8_t> bytes = dg::RestoreEdit::Store(*c);
        ar.WriteUInt32(static_cast<std::uint32_t>(bytes.size()));
        ar.WriteRaw(bytes.data(), bytes.size());
    }
    return ar.Buffer();
}

bool CAFloorplanClipboard::Read(const CAFloorplanModel& model, const std::vector<std::uint8_t>& block,
                                Contents& out) {
    out = Contents{};
    if (block.size() > kMaxModelClipboardBytes) {
        GetUIState().SetError(kClipboardTooLargeMessage);
        return false;
    }
    try {
        if (block.size() < kHeaderBytes) throw bq::ArchiveException(bq::ArchiveException::EndOfFile, "short block");
        bq::Archive ar(block);
        if (ar.ReadUInt32() != kMagic) throw bq::ArchiveException(bq::ArchiveException::BadClass, "not a copy");
        if (ar.ReadUInt32() != kVersion) throw bq::ArchiveException(bq::ArchiveException::BadSchema, "version");
        const std::uint64_t run = ReadUInt64(ar);
        const std::uint64_t plan = ReadUInt64(ar);
        const std::uint32_t count = ar.ReadUInt32();
        // Each component needs at least 4 bytes of length and 8 of data, so 100 remaining bytes
        // allow a count of 8 at most. Checking this first keeps a damaged count from causing a
        // huge reserve.
        if (count > kMaxClipboardComponents || count > ar.Remaining() / (4 + kMinComponentBytes))
            throw bq::ArchiveException(bq::ArchiveException::BadCount, "component count");
        // Components are gathered in a local value and moved to out only after the last check, so
        // a failure part way leaves out empty.
        Contents read;
        // Both numbers must match: a serial could occur again in another run, and one run can hold
        // several plans.
        read.fromThisPlan = run == RunNumber() && plan == model.GetSerial();
        read.components.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint32_t length = ar.ReadUInt32();
            if (length < kMinComponentBytes || length > ar.Remaining())
                throw bq::ArchiveException(bq::ArchiveException::BadCount, "component length");
            std::vector<std::uint8_t> bytes(length);
            ar.ReadRaw(bytes.data(), length);
            std::unique_ptr<dg::CODComponent> c = dg::RestoreEdit::Load(bytes);
            if (!c) throw bq::ArchiveException(bq::ArchiveException::BadClass, "component");
            read.components.push_back(std::move(c));
        }
        if (!ar.AtEnd()) throw bq::ArchiveException(bq::ArchiveException::BadCount, "bytes after the components");
        out = std::move(read);
        return true;
    } catch (const bq::ArchiveException&) {
        GetUIState().SetError(kClipboardDamagedMessage);
        return false;
    }
}

// Changes the components in contents themselves, so a second call with the same contents starts
// from the already shifted positions. Gives null when there is nothing to paste.
std::unique_ptr<dg::Edit> CAFloorplanClipboard::BuildPaste(CAFloorplanModel& model, Contents& contents,
                                                           double offset) {
    if (contents.components.empty()) return nullptr;
    std::vector<dg::RestoreEdit::Entry> entries;
    std::set<std::int32_t> taken;
    for (std::unique_ptr<dg::CODComponent>& c : contents.components) {
        if (!c) continue;
        ForEachSeater(*c, [&](CASeaterComponent& s) {
            s.SetModel(&model);
            const std::int32_t id = s.GetSeaterId();
            if (id < 0) return;
            // A seater stays bound only if the copy is from this plan, the seater exists and no
            // component on the plan shows it. The insert comes last, so an id is claimed only when
            // the other conditions hold; of two pasted components for seater 12, the first keeps
            // it and the second is unbound.
            const bool keep = contents.fromThisPlan && s.HasSeater() && !model.FindSeaterComponent(id) &&
                              taken.insert(id).second;
            // Unbinding redraws the component as an unbound seater.
            if (!keep) s.SetSeaterId(-1);
        });
        if (offset != 0 && std::isfinite(offset)) c->Translate(offset, offset);
        // Stored after the unbinding and the shift, so the edit holds the components in their
        // final state.
        entries.push_back({-1, dg::RestoreEdit::Store(*c)});
    }
    if (entries.empty()) return nullptr;
    return std::make_unique<dg::RestoreEdit>(std::move(entries));
}
