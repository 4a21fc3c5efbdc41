#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Archive.h"

namespace dg {

class ObjectArchive;

// What a slot of the diagram's stored form may hold. A reader checks every
// object against the kind its slot expects, so that a property can never
// stand where a component is wanted and the other way round.
enum class ObjectKind { Component, Property, Transform };

class Persistent;

// The run-time class of a stored object: the name and tag schema written in
// its class record, the kind of slot it may fill, and its factory.
struct ClassInfo {
    const char* name;
    std::uint16_t schema;
    ObjectKind kind;
    std::unique_ptr<Persistent> (*create)();
    // For classes whose objects may be shared (properties, transforms): the
    // same in one allocation with its shared count; null uses `create`.
    std::shared_ptr<Persistent> (*createShared)() = nullptr;
};

// Base of every object stored with a class tag. Serialize writes the
// object's data when the archive stores and reads it when it loads, in one
// body, field by field in the same order.
class Persistent {
public:
    virtual ~Persistent() = default;
    virtual const ClassInfo& GetClassInfo() const = 0;
    virtual void Serialize(ObjectArchive& ar) = 0;
};

// The classes a stream may name. The diagram kit's classes are registered
// by the archive itself; the program adds its own (the seater component).
class ClassRegistry {
public:
    static void Register(const ClassInfo& info);
    static const ClassInfo* Find(std::string_view name);
};

void RegisterDiagramClasses();

// The class-tagged persistent-object form on top of bq::Archive: null
// slots, new-class records, class references and back-references to
// objects, numbered by one counter for classes and objects together that
// starts at 1 with the archive.
//
// Reading is defensive: every number remembers whether it named a class or
// an object, back-references are accepted only to finished objects of a
// kind that may be shared (properties and transforms), so that no component
// can get two owners or contain itself, nesting is capped, and class names
// are checked before any lookup.
class ObjectArchive {
public:
    explicit ObjectArchive(bq::Archive& stream);

    bq::Archive& Stream() { return stream_; }
    bool IsStoring() const { return stream_.IsStoring(); }
    bool IsLoading() const { return stream_.IsLoading(); }

    // Writes a slot. With `shareable`, an object written before through a
    // shareable slot is written as a back-reference (the object must stay
    // alive until the archive is done).
    void WriteObject(const Persistent* object, bool shareable = false);

    // Reads a slot that owns what it holds: a new object of the expected
    // kind, or null. Back-references are refused.
    std::unique_ptr<Persistent> ReadOwned(ObjectKind kind);
    // Reads a slot that may share its object with earlier slots: a new
    // object, a back-reference to a finished one, or null.
    std::shared_ptr<Persistent> ReadShared(ObjectKind kind);

    // Nesting guard for the per-class procedures that read nested objects.
    static constexpr int kMaxDepth = 48;
    // Longest class name accepted in a class record.
    static constexpr std::size_t kMaxClassName = 64;

private:
    struct Entry {
        bool isClass = false;
        const ClassInfo* info = nullptr;      // the class, or the object's class
        std::shared_ptr<Persistent> shared;   // finished shareable objects
        bool complete = false;
    };

    // Reads a tag; returns the class of the new object that follows, or
    // null with `backRef` set (or `isNull` for an empty slot).
    const ClassInfo* ReadTag(ObjectKind kind, std::uint32_t& backRef, bool& isNull, std::uint32_t& objectNumber);
    void ReadData(Persistent& object);
    std::uint32_t NextNumber();

    bq::Archive& stream_;
    std::uint32_t counter_ = 0;
    // Storing.
    std::unordered_map<const ClassInfo*, std::uint32_t> storedClasses_;
    std::unordered_map<const Persistent*, std::uint32_t> storedObjects_;
    // Loading: index = number; [0] is unused.
    std::vector<Entry> loaded_;
    int depth_ = 0;
};

// Helpers that throw the archive exception of the file reader.
[[noreturn]] void ThrowBadClass(const std::string& what);
[[noreturn]] void ThrowBadSchema(const std::string& what);
[[noreturn]] void ThrowBadCount(const std::string& what);
[[noreturn]] void ThrowBadIndex(const std::string& what);

// Reads a DWORD schema and refuses one newer than `current`.
std::uint32_t ExchangeSchema(ObjectArchive& ar, std::uint32_t current, const char* what);

// Reads a DWORD count of items that take at least `minBytes` each and
// refuses one that the rest of the stream cannot hold.
std::uint32_t ReadBoundedCount(bq::Archive& ar, std::size_t minBytes);

}  // namespace dg
