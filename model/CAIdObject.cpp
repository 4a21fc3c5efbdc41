#include "model/CAIdObject.h"

#include <charconv>
#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <system_error>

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
    int stored = fieldId;
    if (!StoreFieldText(stored, text))
        return;
    if (afterStore)
        afterStore();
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
bool IsCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
} // namespace

std::int32_t CAIdObject::ParseLeadingInt(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsCSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    std::int64_t value = 0;
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(INT32_MIN) : INT32_MAX;
    for (; i < text.size() && IsDigit(text[i]); ++i)
    {
        value = value * 10 + (text[i] - '0');
        if (value > limit)
        {
            value = limit;
            // The rest of the digits cannot bring it back into range.
            break;
        }
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

double CAIdObject::ParseLeadingDouble(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsCSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const std::size_t mantissaStart = i;
    std::size_t digits = 0;
    // Decimal position of the first significant digit, for telling overflow
    // from underflow when the value is out of range.
    long magnitude = 0;
    bool seenSignificant = false;
    bool inFraction = false;
    for (; i < text.size(); ++i)
    {
        const char c = text[i];
        if (IsDigit(c))
        {
            ++digits;
            if (!seenSignificant && c != '0')
                seenSignificant = true;
            if (!inFraction && seenSignificant)
                ++magnitude;
            else if (inFraction && !seenSignificant)
                --magnitude;
        }
        else if (c == '.' && !inFraction)
            inFraction = true;
        else
            break;
    }
    if (digits == 0)
        return 0.0;
    std::size_t end = i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E'))
    {
        std::size_t j = i + 1;
        bool expNegative = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            expNegative = text[j++] == '-';
        long exponent = 0;
        const std::size_t expDigitsStart = j;
        for (; j < text.size() && IsDigit(text[j]); ++j)
            if (exponent < 100000)
                exponent = exponent * 10 + (text[j] - '0');
        if (j > expDigitsStart)
        {
            end = j;
            magnitude += expNegative ? -exponent : exponent;
        }
    }
    double value = 0.0;
    const char* first = text.data() + mantissaStart;
    const char* last = text.data() + end;
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range)
        value = magnitude > 0 ? HUGE_VAL : 0.0;
    else if (result.ec != std::errc())
        return 0.0;
    return negative ? -value : value;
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
    registry.factories[className] = factory;
}

std::unique_ptr<CAIdObject> CreateModelObject(std::string_view className)
{
    ClassRegistry& registry = Registry();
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
