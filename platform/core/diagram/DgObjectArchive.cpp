/*
 * Writes and reads trees of objects with a tag before each one, so that a class name is stored
 * once and a shared object's data once. Classes and objects draw numbers from one counter, in the
 * order they appear, and later tags refer back to those numbers. The reader rebuilds the same
 * numbering in loaded_, so both directions must take numbers at the same points. WriteObject pairs
 * with ReadOwned or ReadShared, which use ReadTag for the tag and ReadData for the contents.
 */
#include "platform/core/diagram/DgObjectArchive.h"

#include <map>

namespace dg {

namespace {

std::map<std::string, const ClassInfo*, std::less<>>& Registry() {
    // Built on first use, so registration does not depend on the order in which static objects are
    // initialised. The transparent comparison lets Find search by string_view without making a
    // string.
    static std::map<std::string, const ClassInfo*, std::less<>> registry;
    return registry;
}

// Largest number the tag form can name (the top bit marks a class).
constexpr std::uint32_t kMaxNumber = 0x3FFFFFFE;

}  // namespace

void ThrowBadClass(const std::string& what) {
    throw bq::ArchiveException(bq::ArchiveException::BadClass, what);
}
void ThrowBadSchema(const std::string& what) {
    throw bq::ArchiveException(bq::ArchiveException::BadSchema, what);
}
void ThrowBadCount(const std::string& what) {
    throw bq::ArchiveException(bq::ArchiveException::BadCount, what);
}
void ThrowBadIndex(const std::string& what) {
    throw bq::ArchiveException(bq::ArchiveException::BadIndex, what);
}

// Only the address is kept, so info must outlive the registry's use; registering a name again
// replaces the earlier entry.
void ClassRegistry::Register(const ClassInfo& info) { Registry()[info.name] = &info; }

const ClassInfo* ClassRegistry::Find(std::string_view name) {
    auto& reg = Registry();
    auto it = reg.find(name);
    return it == reg.end() ? nullptr : it->second;
}

std::uint32_t ExchangeSchema(ObjectArchive& ar, std::uint32_t current, const char* what) {
    if (ar.IsStoring()) {
        ar.Stream().WriteUInt32(current);
        return current;
    }
    const std::uint32_t schema = ar.Stream().ReadUInt32();
    if (schema > current) ThrowBadSchema(std::string("newer schema of ") + what);
    return schema;
}

std::uint32_t ReadBoundedCount(bq::Archive& ar, std::size_t minBytes) {
    const std::uint32_t n = ar.ReadUInt32();
    if (minBytes == 0) minBytes = 1;
    // Checked before callers allocate. Dividing avoids the overflow a product could have: with 100
    // bytes left and 8 per item, at most 12 items pass.
    if (n > ar.Remaining() / minBytes) ThrowBadCount("count larger than the data");
    return n;
}

ObjectArchive::ObjectArchive(bq::Archive& stream) : stream_(stream) {
    RegisterDiagramClasses();
    // The placeholder makes an entry's index equal to its number.
    if (IsLoading()) loaded_.emplace_back();  // number 0 names nothing
}

std::uint32_t ObjectArchive::NextNumber() {
    if (counter_ >= kMaxNumber) ThrowBadIndex("too many objects");
    return ++counter_;
}

void ObjectArchive::WriteObject(const Persistent* object, bool shareable) {
    bq::Archive& s = stream_;
    if (!object) {
        s.WriteUInt16(0);
        return;
    }
    if (shareable) {
        // Objects are known by address, so a shared one must stay alive until storing ends;
        // another object at a reused address would be written as a reference to the first.
        auto it = storedObjects_.find(object);
        if (it != storedObjects_.end()) {
            // 0x7FFF itself announces the 32-bit form, so short numbers stop at 0x7FFE. For
            // classes the limit also keeps 0x8000 | number from becoming 0xFFFF, the tag of a new
            // class.
            if (it->second < 0x7FFF) {
                s.WriteUInt16(static_cast<std::uint16_t>(it->second));
            } else {
                s.WriteUInt16(0x7FFF);
                s.WriteUInt32(it->second);
            }
            return;
        }
    }
    const ClassInfo& info = object->GetClassInfo();
    auto cls = storedClasses_.find(&info);
    if (cls == storedClasses_.end()) {
        const std::string_view name = info.name;
        s.WriteUInt16(0xFFFF);
        s.WriteUInt16(info.schema);
        s.WriteUInt16(static_cast<std::uint16_t>(name.size()));
        s.WriteRaw(name.data(), name.size());
        // The class takes its number before the object does. The first object written thus makes
        // its class 1 and itself 2; the next of that class has tag 0x8001 and number 3.
        storedClasses_.emplace(&info, NextNumber());
    } else if (cls->second < 0x7FFF) {
        s.WriteUInt16(static_cast<std::uint16_t>(0x8000 | cls->second));
    } else {
        s.WriteUInt16(0x7FFF);
        s.WriteUInt32(0x80000000u | cls->second);
    }
    // Taken before the contents are written, as nested objects take the numbers after it. Unshared
    // objects use up a number too, or the reader would fall out of step.
    const std::uint32_t number = NextNumber();
    if (shareable) storedObjects_.emplace(object, number);
    // Serialize is one body for both directions; storing does not change
    // the object.
    const_cast<Persistent*>(object)->Serialize(*this);
}

// Has three outcomes: isNull set; a null result with backRef naming an earlier object; or a class,
// with objectNumber reserved for the object whose data follows. objectNumber is left alone in the
// first two.
const ClassInfo* ObjectArchive::ReadTag(ObjectKind kind, std::uint32_t& backRef, bool& isNull,
                                        std::uint32_t& objectNumber) {
    bq::Archive& s = stream_;
    backRef = 0;
    isNull = false;
    const std::uint16_t tag = s.ReadUInt16();
    const ClassInfo* info = nullptr;
    if (tag == 0) {
        isNull = true;
        return nullptr;
    }
    if (tag == 0xFFFF) {
        const std::uint16_t schema = s.ReadUInt16();
        const std::uint16_t len = s.ReadUInt16();
        // Bounds the length before the string is allocated.
        if (len == 0 || len > kMaxClassName) ThrowBadClass("bad class name");
        std::string name(len, '\0');
        s.ReadRaw(name.data(), len);
        for (char c : name)
            if (static_cast<unsigned char>(c) < 0x21 || static_cast<unsigned char>(c) > 0x7E)
                ThrowBadClass("bad class name");
        info = ClassRegistry::Find(name);
        if (!info) ThrowBadClass("unknown class " + name);
        // Versionable classes: an older tag schema is read by the per-class
        // procedures, which branch on their own DWORD schemas.
        if (schema > info->schema) ThrowBadSchema("newer schema of class " + name);
        const std::uint32_t number = NextNumber();
        if (loaded_.size() != number) ThrowBadIndex("archive numbering out of step");
        Entry e;
        e.isClass = true;
        e.info = info;
        loaded_.push_back(std::move(e));
    } else {
        std::uint32_t number;
        bool isClassRef;
        if (tag == 0x7FFF) {
            const std::uint32_t d = s.ReadUInt32();
            isClassRef = (d & 0x80000000u) != 0;
            number = d & 0x7FFFFFFFu;
            if (!isClassRef && number == 0) {
                isNull = true;
                return nullptr;
            }
        } else {
            isClassRef = (tag & 0x8000) != 0;
            number = tag & 0x7FFF;
        }
        // Only numbers already given out can be referred to, so forward references fail.
        if (number == 0 || number >= loaded_.size()) ThrowBadIndex("reference to an unknown number");
        const Entry& e = loaded_[number];
        if (!isClassRef) {
            if (e.isClass) ThrowBadIndex("class number used as an object");
            backRef = number;
            return nullptr;
        }
        if (!e.isClass) ThrowBadIndex("object number used as a class");
        info = e.info;
    }
    if (info->kind != kind) ThrowBadClass(std::string("class in the wrong place: ") + info->name);
    objectNumber = NextNumber();
    if (loaded_.size() != objectNumber) ThrowBadIndex("archive numbering out of step");
    Entry e;
    e.info = info;
    // Entered before the contents are read so that nested objects get later indexes. It is marked
    // complete only afterwards, which lets ReadShared refuse an object that refers to itself while
    // being read.
    loaded_.push_back(std::move(e));
    return info;
}

void ObjectArchive::ReadData(Persistent& object) {
    // Nested objects come back here through Serialize, so this bounds the recursion; the count is
    // restored on every way out.
    if (++depth_ > kMaxDepth) {
        --depth_;
        ThrowBadCount("objects nested too deeply");
    }
    try {
        object.Serialize(*this);
    } catch (...) {
        --depth_;
        throw;
    }
    --depth_;
}

std::unique_ptr<Persistent> ObjectArchive::ReadOwned(ObjectKind kind) {
    std::uint32_t backRef, number = 0;
    bool isNull;
    const ClassInfo* info = ReadTag(kind, backRef, isNull, number);
    if (isNull) return nullptr;
    // No class and not null means a back reference, which would give one object two owners.
    if (!info) ThrowBadIndex("an object may have only one owner");
    std::unique_ptr<Persistent> obj = info->create();
    ReadData(*obj);
    // Looked up by number again because nested reads may have grown loaded_. The shared pointer
    // stays unset, so a later shared reference to this object is refused.
    loaded_[number].complete = true;
    return obj;
}

std::shared_ptr<Persistent> ObjectArchive::ReadShared(ObjectKind kind) {
    std::uint32_t backRef, number = 0;
    bool isNull;
    const ClassInfo* info = ReadTag(kind, backRef, isNull, number);
    if (isNull) return nullptr;
    if (!info) {
        const Entry& e = loaded_[backRef];
        if (!e.complete || !e.shared) ThrowBadIndex("reference to an object that cannot be shared");
        // ReadTag returns back references before its own check of the kind, so it is made here.
        if (e.info->kind != kind) ThrowBadClass(std::string("object in the wrong place: ") + e.info->name);
        return e.shared;
    }
    std::shared_ptr<Persistent> shared =
        info->createShared ? info->createShared() : std::shared_ptr<Persistent>(info->create());
    ReadData(*shared);
    // Keeps the object alive with the archive, so later references get this same instance.
    loaded_[number].shared = shared;
    loaded_[number].complete = true;
    return shared;
}

}  // namespace dg
