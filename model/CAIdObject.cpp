/*
 * Gives model items their default behaviour and the shared path for field reads and writes.
 * Numbers are read by parsing a field's text and written as text, so a subclass supplies just the
 * text functions. A write runs in a fixed order in WriteFieldText: undo unit, StoreFieldText, the
 * caller's afterStore, then AnnounceFieldChange. The rest is a mutex-guarded registry that creates
 * items from their class names.
 */
#include "model/CAIdObject.h"

#include <algorithm>
#include <climits>
#include <map>
#include <mutex>
#include <string>

#include "common/TextUtil.h"
#include "model/CAAccessors.h"
#include "model/CAEvent.h"
#include "model/CAField.h"
#include "model/CAGroup.h"
#include "model/CAGuest.h"
#include "model/CAMeal.h"
#include "model/CASeater.h"
#include "model/CASeaterType.h"
#include "model/CAUndoUnit.h"
#include "platform/core/Archive.h"

CAIdObject::~CAIdObject()
{
    m_id = kDestroyedId;
}

const char* CAIdObject::GetClassName() const
{
    return "CAIdObject";
}

void CAIdObject::Serialize(bq::Archive& ar)
{
    ar.Exchange(m_id);
}

CAIdObject* CAIdObject::Clone() const
{
    // Null tells the caller that the class has no copy of its own; guests and groups override
    // this.
    return nullptr;
}

int CAIdObject::GetSheetIndex() const
{
    return -1;
}

int CAIdObject::GetSheetPosition() const
{
    const CAEvent* event = GetCurrentEvent();
    const int sheet = GetSheetIndex();
    if (!event || sheet < 0)
        return -1;
    switch (GetItemKind())
    {
    case CAKind::kGuest:
        return event->GetGuestPosInSheet(sheet, m_id);
    case CAKind::kGroup:
        return event->GetGroupPosInSheet(sheet, m_id);
    case CAKind::kSeater:
        return event->GetSeaterPosInSheet(sheet, m_id);
    default:
        return -1;
    }
}

int CAIdObject::GetItemKind() const
{
    return 0;
}

std::string CAIdObject::GetFieldText(int) const
{
    return std::string();
}

std::int32_t CAIdObject::GetFieldInt(int fieldId) const
{
    return ParseLeadingInt(GetFieldText(fieldId));
}

double CAIdObject::GetFieldDouble(int fieldId) const
{
    return ParseLeadingDouble(GetFieldText(fieldId));
}

void CAIdObject::SetFieldInt(int fieldId, std::int32_t value)
{
    SetFieldText(fieldId, std::to_string(value));
}

void CAIdObject::SetFieldText(int fieldId, const std::string& text)
{
    WriteFieldText(fieldId, text, nullptr);
}

void CAIdObject::WriteFieldText(int fieldId, const std::string& text, const std::function<void()>& afterStore)
{
    // Only the current event's own items are recorded and announced, as the
    // item and sheet operations record only for the current event: a write
    // on a copy or a template must not land in the open document's history,
    // whose undo would then write into the event's item of the same id.
    const CAEvent* event = GetCurrentEvent();
    const bool recording = IsUndoRecording() && event && event->HoldsItem(*this);
    // The unit keeps the present text, so it is made before anything
    // changes; a write the item then ignores still leaves it behind.
    if (recording)
        RecordUndoUnit(new CAChangeFieldValueUndoUnit(this, fieldId));
    // StoreFieldText takes the id by reference and may change it; the announcement then names the
    // changed id, while the undo unit was made with the one asked for.
    int stored = fieldId;
    if (!StoreFieldText(stored, text))
        return;
    // Runs between the store and the notice, so listeners already see its effects, and it runs
    // even when nothing is recorded.
    if (afterStore)
        afterStore();
    // Tied to recording: with undo recording off, even the event's own item changes without a
    // notice from here.
    if (recording)
        AnnounceFieldChange(stored);
}

bool CAIdObject::StoreFieldText(int&, const std::string&)
{
    return false;
}

void CAIdObject::AnnounceFieldChange(int)
{
}

namespace
{
std::string_view SkipLeadingSpace(std::string_view text)
{
    std::size_t i = 0;
    // The range from tab to carriage return takes in line feed, vertical tab and form feed.
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    return text.substr(i);
}
} // namespace

std::int32_t CAIdObject::ParseLeadingInt(std::string_view text)
{
    std::int64_t value = 0;
    bool overflow = false;
    if (ScanInteger(SkipLeadingSpace(text), 10, value, overflow) == 0)
        return 0;
    // Clamps instead of wrapping: 3000000000 becomes 2147483647.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

double CAIdObject::ParseLeadingDouble(std::string_view text)
{
    const std::string_view rest = SkipLeadingSpace(text);
    const std::size_t length = ScanDecimalNumber(rest);
    // Just the scanned prefix is converted, so text after the number is ignored.
    return length == 0 ? 0.0 : DecimalToDouble(rest.substr(0, length));
}

// --- Creation by class name ---

namespace
{
template <class T>
CAIdObject* Make()
{
    return new T();
}

struct ClassRegistry
{
    std::mutex mutex;
    // std::less<> lets find take a string_view without building a std::string.
    std::map<std::string, CAModelClassFactory, std::less<>> factories{
        {"CAField", &Make<CAField>},
        {"CAGuest", &Make<CAGuest>},
        {"CAGroup", &Make<CAGroup>},
        {"CASeater", &Make<CASeater>},
        {"CASeaterType", &Make<CASeaterType>},
        {"CAMeal", &Make<CAMeal>},
    };
};

ClassRegistry& Registry()
{
    // Built on first use, so a RegisterModelClass call during static initialisation finds the
    // built-in entries already present.
    static ClassRegistry registry;
    return registry;
}
} // namespace

void RegisterModelClass(const char* className, CAModelClassFactory factory)
{
    if (!className || !factory)
        return;
    ClassRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    // A name already present gets the new factory, built-in names included.
    registry.factories[className] = factory;
}

std::unique_ptr<CAIdObject> CreateModelObject(std::string_view className)
{
    ClassRegistry& registry = Registry();
    // The factory is copied under the lock and called after its release, so a constructor that
    // uses the registry does not deadlock on the non-recursive mutex.
    CAModelClassFactory factory = nullptr;
    {
        std::lock_guard<std::mutex> lock(registry.mutex);
        auto it = registry.factories.find(className);
        if (it != registry.factories.end())
            factory = it->second;
    }
    return std::unique_ptr<CAIdObject>(factory ? factory() : nullptr);
}

bool IsModelClassRegistered(std::string_view className)
{
    ClassRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    return registry.factories.find(className) != registry.factories.end();
}
