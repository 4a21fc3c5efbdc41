#pragma once

// The model's containers: growable arrays, id lookups, owning pointer arrays,
// a stack, and the id-keyed hash map whose iteration order the event file
// keeps.
//
// Every index outside its list raises bq::InvalidArgument. Every container
// reads and writes itself with one Serialize body over bq::Archive; loading
// never trusts a count further than the bytes left in the stream can hold.

#include <algorithm>
#include <chrono>
#include <climits>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/TextUtil.h"
#include "platform/core/Archive.h"
#include "platform/core/InvalidArgument.h"

namespace CAContainerDetail
{
// A record type may state how many bytes its smallest stored form takes
// (static constexpr std::size_t kMinRecordBytes); loading then refuses a count
// that the stream left cannot hold before anything is allocated.
template <class T>
concept HasMinRecordBytes = requires {
    { T::kMinRecordBytes } -> std::convertible_to<std::size_t>;
};

template <class T>
constexpr std::size_t MinRecordBytes()
{
    if constexpr (std::is_same_v<T, std::string>)
        return 1; // the one-byte length of an empty text
    else if constexpr (std::is_arithmetic_v<T>)
        return sizeof(T);
    else if constexpr (HasMinRecordBytes<T>)
        return T::kMinRecordBytes;
    else
        return 1;
}

// One element in its stored form: texts as texts, 32-bit integers raw, every
// model type through its own Serialize.
template <class T>
void SerializeElement(bq::Archive& ar, T& value)
{
    if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::int32_t> ||
                  std::is_same_v<T, std::uint32_t> || std::is_same_v<T, float>)
        ar.Exchange(value);
    else
        value.Serialize(ar);
}

// Reserving for a count read from a file is capped: the elements are read
// one by one, so a long but genuine list only grows as it is read.
constexpr std::size_t kMaxReserveFromCount = 4096;

[[noreturn]] inline void ThrowIndex(const char* what)
{
    throw bq::InvalidArgument(what);
}

// The seed of the maps' lookup index, drawn once per process. Map keys come
// from files; with a fixed hash a file could pick keys that all share one
// slot of the index and make loading it quadratic.
inline std::uint64_t KeyIndexSeed()
{
    static const std::uint64_t seed = [] {
        std::uint64_t value = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        value ^= reinterpret_cast<std::uintptr_t>(&value);
        try
        {
            std::random_device device;
            value ^= (static_cast<std::uint64_t>(device()) << 32) ^ device();
        }
        catch (...)
        {
            // No entropy source: the clock and the stack address still vary.
        }
        return value;
    }();
    return seed;
}

// A 32-bit key mixed with the seed through a full-avalanche finalizer, so
// which keys share a slot cannot be known without the seed.
struct SeededKeyHash
{
    SeededKeyHash() : seed(KeyIndexSeed()) {}
    std::size_t operator()(std::uint32_t key) const noexcept
    {
        std::uint64_t x = (key ^ seed) + (seed >> 32);
        x ^= x >> 30;
        x *= 0xBF58476D1CE4E5B9ull;
        x ^= x >> 27;
        x *= 0x94D049BB133111EBull;
        x ^= x >> 31;
        return static_cast<std::size_t>(x);
    }
    std::uint64_t seed;
};
} // namespace CAContainerDetail

// --- CAArray ------------------------------------------------------------------

// Contiguous elements held by value. ARG_TYPE names how elements are passed
// (kept for the model's type names; elements always travel as const TYPE&).
template <class TYPE, class ARG_TYPE = const TYPE&>
class CAArray
{
public:
    using value_type = TYPE;

    CAArray() = default;
    CAArray(const CAArray&) = default;
    CAArray(CAArray&&) noexcept = default;
    CAArray& operator=(const CAArray&) = default;
    CAArray& operator=(CAArray&&) noexcept = default;
    virtual ~CAArray() = default;

    int GetSize() const { return static_cast<int>(m_data.size()); }
    int GetCount() const { return GetSize(); }
    int GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return m_data.empty(); }

    // A larger size default-constructs the new elements, a smaller one
    // destroys those cut off, 0 frees the storage. growBy -1 keeps the step.
    void SetSize(int newSize, int growBy = -1)
    {
        if (newSize < 0)
            CAContainerDetail::ThrowIndex("negative array size");
        if (growBy >= 0)
            m_growBy = growBy;
        if (newSize == 0)
        {
            m_data.clear();
            m_data.shrink_to_fit();
            return;
        }
        m_data.resize(static_cast<std::size_t>(newSize));
    }

    const TYPE& GetAt(int index) const { return m_data[Checked(index)]; }
    TYPE& ElementAt(int index) { return m_data[Checked(index)]; }
    void SetAt(int index, const TYPE& value) { m_data[Checked(index)] = value; }
    const TYPE& operator[](int index) const { return GetAt(index); }
    TYPE& operator[](int index) { return ElementAt(index); }

    TYPE* GetData() { return m_data.data(); }
    const TYPE* GetData() const { return m_data.data(); }

    // Appends; returns the new element's index.
    int Add(const TYPE& value)
    {
        m_data.push_back(value);
        return GetSize() - 1;
    }
    int Add(TYPE&& value)
    {
        m_data.push_back(std::move(value));
        return GetSize() - 1;
    }
    // Appends the other array's elements; returns the index of the first.
    int Append(const CAArray& other)
    {
        const int first = GetSize();
        if (&other == this)
        {
            std::vector<TYPE> copy(other.m_data);
            m_data.insert(m_data.end(), copy.begin(), copy.end());
        }
        else
            m_data.insert(m_data.end(), other.m_data.begin(), other.m_data.end());
        return first;
    }
    // Element-wise copy of another array; copying an array onto itself does
    // nothing.
    void Copy(const CAArray& other)
    {
        if (&other != this)
            m_data = other.m_data;
    }

    // Inserts `count` copies of the value before `index` (0 to the size; the
    // size appends).
    void InsertAt(int index, const TYPE& value, int count = 1)
    {
        if (index < 0 || index > GetSize() || count < 0)
            CAContainerDetail::ThrowIndex("array insert position out of range");
        m_data.insert(m_data.begin() + index, static_cast<std::size_t>(count), value);
    }
    // Removes `count` elements starting at `index`.
    void RemoveAt(int index, int count = 1)
    {
        if (index < 0 || count < 0 || index > GetSize() || count > GetSize() - index)
            CAContainerDetail::ThrowIndex("array index out of range");
        m_data.erase(m_data.begin() + index, m_data.begin() + index + count);
    }
    void RemoveAll() { SetSize(0); }

    // The index of the first element equal to the value, -1 when none.
    int Find(const TYPE& value) const
        requires std::equality_comparable<TYPE>
    {
        for (std::size_t i = 0; i < m_data.size(); ++i)
            if (m_data[i] == value)
                return static_cast<int>(i);
        return -1;
    }

    bool operator==(const CAArray& other) const
        requires std::equality_comparable<TYPE>
    {
        return m_data == other.m_data;
    }

    // The count, then each element in index order: integers raw, records
    // through their own Serialize, without class tags. Loading starts from
    // an empty array and default-constructs each element before it reads
    // itself, so members a record does not store keep their constructor
    // values.
    void Serialize(bq::Archive& ar)
    {
        if (ar.IsStoring())
        {
            ar.WriteCount(static_cast<std::uint32_t>(m_data.size()));
            for (TYPE& element : m_data)
                CAContainerDetail::SerializeElement(ar, element);
            return;
        }
        const std::uint32_t count = ar.ReadCount(CAContainerDetail::MinRecordBytes<TYPE>());
        RemoveAll();
        m_data.reserve(std::min<std::size_t>(count, CAContainerDetail::kMaxReserveFromCount));
        for (std::uint32_t i = 0; i < count; ++i)
        {
            m_data.emplace_back();
            CAContainerDetail::SerializeElement(ar, m_data.back());
        }
    }

    auto begin() { return m_data.begin(); }
    auto end() { return m_data.end(); }
    auto begin() const { return m_data.begin(); }
    auto end() const { return m_data.end(); }

protected:
    std::size_t Checked(int index) const
    {
        if (index < 0 || index >= GetSize())
            CAContainerDetail::ThrowIndex("array index out of range");
        return static_cast<std::size_t>(index);
    }

    std::vector<TYPE> m_data;
    int m_growBy = -1;
};

// --- CAObjectIdArray ----------------------------------------------------------

// An array of model objects (derived from CAIdObject) with lookup by id.
template <class TYPE, class ARG_TYPE = TYPE&>
class CAObjectIdArray : public CAArray<TYPE, ARG_TYPE>
{
    using Base = CAArray<TYPE, ARG_TYPE>;

public:
    using Base::Base;

    // The index of the first element with the id, scanning from 0; -1 when
    // none.
    int Find(int id) const
    {
        for (std::size_t i = 0; i < this->m_data.size(); ++i)
            if (this->m_data[i].GetId() == id)
                return static_cast<int>(i);
        return -1;
    }
    // The first element with the id, null when none.
    TYPE* FindById(int id)
    {
        const int index = Find(id);
        return index < 0 ? nullptr : &this->m_data[static_cast<std::size_t>(index)];
    }
    const TYPE* FindById(int id) const
    {
        const int index = Find(id);
        return index < 0 ? nullptr : &this->m_data[static_cast<std::size_t>(index)];
    }

    // Empties the array, then appends a copy of each element of the other.
    void Copy(const CAObjectIdArray& other)
    {
        if (&other == this)
            return;
        this->RemoveAll();
        this->m_data.reserve(other.m_data.size());
        for (const TYPE& element : other.m_data)
            this->m_data.push_back(element);
    }
};

// --- CAObjectPtrArray ---------------------------------------------------------

// How objects travel in their class-tagged form. The tag protocol (class
// names, schemas, object indexes) belongs to the stream that uses it, the
// clipboard's item list or the floor plan; the array only counts and owns.
template <class T>
class CAObjectTagIO
{
public:
    virtual ~CAObjectTagIO() = default;
    // Writes one object (null allowed) with its class tag.
    virtual void WriteObject(bq::Archive& ar, const T* object) = 0;
    // Reads one tagged object; null for the no-object tag. Throws
    // bq::ArchiveException for a tag or class it cannot accept.
    virtual std::unique_ptr<T> ReadObject(bq::Archive& ar) = 0;
};

// An array of object pointers that owns its objects: removing an element
// deletes it (through its virtual destructor) unless it is released first.
template <class T>
class CAObjectPtrArray
{
public:
    CAObjectPtrArray() = default;
    CAObjectPtrArray(const CAObjectPtrArray&) = delete;
    CAObjectPtrArray& operator=(const CAObjectPtrArray&) = delete;
    CAObjectPtrArray(CAObjectPtrArray&& other) noexcept : m_items(std::move(other.m_items)) { other.m_items.clear(); }
    CAObjectPtrArray& operator=(CAObjectPtrArray&& other) noexcept
    {
        if (&other != this)
        {
            RemoveAll();
            m_items.swap(other.m_items);
        }
        return *this;
    }
    virtual ~CAObjectPtrArray() { RemoveAll(); }

    int GetSize() const { return static_cast<int>(m_items.size()); }
    int GetCount() const { return GetSize(); }
    bool IsEmpty() const { return m_items.empty(); }

    T* GetAt(int index) const { return m_items[Checked(index)]; }
    T* operator[](int index) const { return GetAt(index); }

    // Takes the object over; returns its index.
    int Add(T* object)
    {
        std::unique_ptr<T> owned(object);
        m_items.push_back(owned.get());
        owned.release();
        return GetSize() - 1;
    }
    int Add(std::unique_ptr<T> object) { return Add(object.release()); }
    void InsertAt(int index, T* object)
    {
        std::unique_ptr<T> owned(object);
        if (index < 0 || index > GetSize())
            CAContainerDetail::ThrowIndex("array insert position out of range");
        m_items.insert(m_items.begin() + index, owned.get());
        owned.release();
    }
    // Replaces (and deletes) the object at the index.
    void SetAt(int index, T* object)
    {
        std::unique_ptr<T> owned(object);
        T*& slot = m_items[Checked(index)];
        delete slot;
        slot = owned.release();
    }
    // Deletes the object at the index and closes the gap.
    void RemoveAt(int index)
    {
        const std::size_t i = Checked(index);
        delete m_items[i];
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Hands the object at the index to the caller and closes the gap.
    std::unique_ptr<T> Release(int index)
    {
        const std::size_t i = Checked(index);
        std::unique_ptr<T> object(m_items[i]);
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(i));
        return object;
    }
    // Deletes every object and empties the array.
    void RemoveAll()
    {
        std::vector<T*> items;
        items.swap(m_items);
        for (T* object : items)
            delete object;
    }

    // The count, then each object in its class-tagged form. Loading deletes
    // the current contents first; a count with the top bit set or a null
    // object in the stream is refused as a bad class.
    void Serialize(bq::Archive& ar, CAObjectTagIO<T>& io)
    {
        if (ar.IsStoring())
        {
            ar.WriteCount(static_cast<std::uint32_t>(m_items.size()));
            for (const T* object : m_items)
                io.WriteObject(ar, object);
            return;
        }
        RemoveAll();
        const std::uint32_t count = ar.ReadCount(0);
        if (count & 0x80000000u)
            throw bq::ArchiveException(bq::ArchiveException::BadClass, "negative object count");
        // The smallest tagged object is a two-byte back-reference.
        if (count > ar.Remaining() / 2)
            throw bq::ArchiveException(bq::ArchiveException::BadCount, "count exceeds the data left in the stream");
        for (std::uint32_t i = 0; i < count; ++i)
        {
            std::unique_ptr<T> object = io.ReadObject(ar);
            if (!object)
                throw bq::ArchiveException(bq::ArchiveException::BadClass, "null object in an object list");
            Add(std::move(object));
        }
    }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::size_t Checked(int index) const
    {
        if (index < 0 || index >= GetSize())
            CAContainerDetail::ThrowIndex("array index out of range");
        return static_cast<std::size_t>(index);
    }

    std::vector<T*> m_items;
};

// The clipboard's list of item copies.
template <class T>
class CAObjectIdPtrArray : public CAObjectPtrArray<T>
{
};

// --- CAStackArray -------------------------------------------------------------

// An array used as a stack: the end is the top.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CAStackArray : public CAArray<TYPE, ARG_TYPE>
{
public:
    explicit CAStackArray(int initialSize = 0, int growBy = -1) { this->SetSize(initialSize, growBy); }

    void Push(const TYPE& value) { this->Add(value); }
    // The element n places below the top (0 is the top); null when n is
    // negative or not below the size.
    TYPE* Peek(int n = 0)
    {
        if (n < 0 || n >= this->GetSize())
            return nullptr;
        return &this->m_data[static_cast<std::size_t>(this->GetSize() - 1 - n)];
    }
    const TYPE* Peek(int n = 0) const { return const_cast<CAStackArray*>(this)->Peek(n); }
    // Removes the top n elements; more than the stack holds is an invalid
    // argument.
    void Pop(int n = 1)
    {
        if (n < 0 || n > this->GetSize())
            CAContainerDetail::ThrowIndex("pop past the bottom of the stack");
        this->RemoveAt(this->GetSize() - n, n);
    }
};

// --- CAMap --------------------------------------------------------------------

// A map from 32-bit keys to values whose iteration order is that of a chained
// hash table of 17 buckets: the hash of a key is the key as unsigned shifted
// right by 4, its bucket the hash modulo 17; iteration visits the buckets in
// order and each bucket's chain from front to back, and a new key goes to the
// front of its chain. The event file stores maps in this order.
//
// Entries live in nodes kept in those chains, with a lookup index of their
// own, seeded per process so that no choice of keys makes it slow: lookups,
// insertion and removal are O(1) however large the map. Nodes never move: an
// address from Find or operator[] stays valid until that key is removed or
// the map is cleared.
//
// A map made with kSmallInline (the texts of each item, of which there are
// many, most holding a handful of entries) keeps up to kInlineMax entries in
// one array laid out in iteration order and searched from end to end, and
// moves them into nodes when it grows past that. The order and every result
// are the same; only addresses differ: in such a map an address from Find or
// operator[] stays valid until the next insertion or removal.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE, bool kSmallInline = false>
class CAMap
{
    static_assert(std::is_integral_v<KEY> && sizeof(KEY) == 4, "CAMap keys are 32-bit integers");
    static_assert(!kSmallInline || std::is_nothrow_move_constructible_v<VALUE>,
                  "an inline map moves its values when it inserts and removes");

public:
    static constexpr int kHashTableSize = 17;
    static constexpr std::size_t kInlineMax = kSmallInline ? 32 : 0;
    using value_type = std::pair<const KEY, VALUE>;

private:
    struct Node
    {
        explicit Node(KEY key) : entry(std::piecewise_construct, std::forward_as_tuple(key), std::forward_as_tuple()) {}
        Node(const Node&) = delete;
        Node& operator=(const Node&) = delete;

        value_type entry;
        Node* prev = nullptr;
        Node* next = nullptr;
    };

    // The chained form: the nodes by key and the head of each bucket's chain.
    struct Chains
    {
        std::unordered_map<KEY, Node, CAContainerDetail::SeededKeyHash> nodes;
        Node* heads[kHashTableSize] = {};

        // The key's node, a new one at the front of its chain if need be.
        Node& Insert(KEY key)
        {
            auto [it, inserted] = nodes.try_emplace(key, key);
            Node& node = it->second;
            if (inserted)
            {
                Node*& head = heads[BucketOf(key)];
                node.next = head;
                if (head)
                    head->prev = &node;
                head = &node;
            }
            return node;
        }
        bool Remove(KEY key)
        {
            auto it = nodes.find(key);
            if (it == nodes.end())
                return false;
            Node& node = it->second;
            if (node.prev)
                node.prev->next = node.next;
            else
                heads[BucketOf(key)] = node.next;
            if (node.next)
                node.next->prev = node.prev;
            nodes.erase(it);
            return true;
        }
    };

    // An entry of the inline form. Moving one over another rebuilds it in
    // place, as the key of an entry is constant.
    struct Slot
    {
        Slot(KEY key, VALUE&& value) : entry(key, std::move(value)) {}
        explicit Slot(const value_type& other) : entry(other) {}
        Slot(Slot&& other) noexcept : entry(std::move(other.entry)) {}
        Slot& operator=(Slot&& other) noexcept
        {
            if (&other != this)
            {
                entry.~value_type();
                ::new (static_cast<void*>(&entry)) value_type(std::move(other.entry));
            }
            return *this;
        }
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;
        ~Slot() = default;

        value_type entry;
    };

    template <bool Const>
    class Iter
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = CAMap::value_type;
        using difference_type = std::ptrdiff_t;
        using reference = std::conditional_t<Const, const value_type&, value_type&>;
        using pointer = std::conditional_t<Const, const value_type*, value_type*>;

        Iter() = default;
        reference operator*() const { return *operator->(); }
        pointer operator->() const
        {
            if constexpr (kSmallInline)
                if (m_slot)
                    return &m_slot->entry;
            return &m_node->entry;
        }
        Iter& operator++()
        {
            if constexpr (kSmallInline)
                if (m_slot)
                {
                    if (++m_slot == m_slotEnd)
                        m_slot = m_slotEnd = nullptr;
                    return *this;
                }
            m_node = m_node->next;
            while (!m_node && ++m_bucket < kHashTableSize)
                m_node = m_heads[m_bucket];
            return *this;
        }
        Iter operator++(int)
        {
            Iter before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iter& other) const { return m_node == other.m_node && m_slot == other.m_slot; }
        operator Iter<true>() const
            requires(!Const)
        {
            Iter<true> it(m_heads, m_bucket, m_node);
            it.m_slot = m_slot;
            it.m_slotEnd = m_slotEnd;
            return it;
        }

    private:
        friend class CAMap;
        template <bool>
        friend class Iter;
        Iter(Node* const* heads, int bucket, Node* node) : m_heads(heads), m_bucket(bucket), m_node(node) {}
        Iter(Slot* first, Slot* last) : m_slot(first), m_slotEnd(last) {}

        Node* const* m_heads = nullptr;
        int m_bucket = kHashTableSize;
        Node* m_node = nullptr;
        Slot* m_slot = nullptr;
        Slot* m_slotEnd = nullptr;
    };

public:
    using iterator = Iter<false>;
    using const_iterator = Iter<true>;

    CAMap() = default;
    // A copy is made as operator= makes it (see there).
    CAMap(const CAMap& other) { CopyFrom(other); }
    CAMap(CAMap&& other) noexcept { Swap(other); }
    CAMap& operator=(const CAMap& other)
    {
        if (&other != this)
            CopyFrom(other);
        return *this;
    }
    CAMap& operator=(CAMap&& other) noexcept
    {
        if (&other != this)
        {
            RemoveAll();
            Swap(other);
        }
        return *this;
    }
    virtual ~CAMap() = default;

    static int HashKey(KEY key) { return static_cast<int>(static_cast<std::uint32_t>(key) >> 4); }
    static int BucketOf(KEY key) { return HashKey(key) % kHashTableSize; }

    int GetCount() const
    {
        if (m_chains)
            return static_cast<int>(m_chains->nodes.size());
        return static_cast<int>(m_inline.size());
    }
    int GetSize() const { return GetCount(); }
    bool IsEmpty() const { return GetCount() == 0; }

    // The address of the stored value, null when the key is absent.
    VALUE* Find(KEY key) { return const_cast<VALUE*>(std::as_const(*this).Find(key)); }
    const VALUE* Find(KEY key) const
    {
        if (m_chains)
        {
            auto it = m_chains->nodes.find(key);
            return it == m_chains->nodes.end() ? nullptr : &it->second.entry.second;
        }
        for (const Slot& slot : m_inline)
            if (slot.entry.first == key)
                return &slot.entry.second;
        return nullptr;
    }
    // For a key the caller knows to exist; null (never a stale address) when
    // it does not.
    VALUE* GetAt(KEY key) { return Find(key); }
    const VALUE* GetAt(KEY key) const { return Find(key); }
    bool Lookup(KEY key, VALUE& value) const
    {
        const VALUE* found = Find(key);
        if (found)
            value = *found;
        return found != nullptr;
    }
    bool Contains(KEY key) const { return Find(key) != nullptr; }

    // The value of the key, default-constructed first when the key is new.
    VALUE& operator[](KEY key) { return Insert(key).second; }
    // Copies the value in under the key, replacing any earlier value (which
    // keeps its place in the iteration order).
    void SetAt(KEY key, const VALUE& value)
    {
        if constexpr (kSmallInline)
            if (!m_chains && !Find(key))
            {
                // The value may live in this map, and a new entry moves the
                // others: take the copy first.
                VALUE copy(value);
                Insert(key).second = std::move(copy);
                return;
            }
        (*this)[key] = value;
    }
    // True when the key was there.
    bool RemoveKey(KEY key)
    {
        if (m_chains)
            return m_chains->Remove(key);
        for (auto it = m_inline.begin(); it != m_inline.end(); ++it)
            if (it->entry.first == key)
            {
                m_inline.erase(it);
                return true;
            }
        return false;
    }
    void RemoveAll()
    {
        m_chains.reset();
        m_inline.clear();
    }
    // Makes room for n entries, so that filling the map (a load) does not
    // rehash its lookup index again and again.
    void Reserve(std::size_t n)
    {
        if constexpr (kSmallInline)
            if (!m_chains)
            {
                if (n <= kInlineMax)
                {
                    m_inline.reserve(n);
                    return;
                }
                MoveIntoChains();
            }
        if (!m_chains)
            m_chains = std::make_unique<Chains>();
        m_chains->nodes.reserve(n);
    }

    iterator begin() { return First<false>(); }
    iterator end() { return iterator(); }
    const_iterator begin() const { return First<true>(); }
    const_iterator end() const { return const_iterator(); }

    // The keys in iteration order.
    std::vector<KEY> GetKeys() const
    {
        std::vector<KEY> keys;
        keys.reserve(static_cast<std::size_t>(GetCount()));
        for (const value_type& entry : *this)
            keys.push_back(entry.first);
        return keys;
    }

    // The count, then each entry in iteration order: the key as an int and
    // the value's record. Loading starts from an empty map; each record is
    // read into a default-constructed value (so members a record does not
    // store keep their constructor values) and copied in under its key, and
    // a key that repeats replaces the earlier entry in its place. A copy is
    // not always the value itself (a copied map has its chains reversed, see
    // operator=), so only texts and numbers, which a copy keeps as they are,
    // are read straight into their entries; a record that fails to read
    // then leaves no entry behind.
    void Serialize(bq::Archive& ar)
    {
        if (ar.IsStoring())
        {
            ar.WriteCount(static_cast<std::uint32_t>(GetCount()));
            for (value_type& entry : *this)
            {
                ar.WriteInt32(static_cast<std::int32_t>(entry.first));
                CAContainerDetail::SerializeElement(ar, entry.second);
            }
            return;
        }
        RemoveAll();
        const std::uint32_t count = ar.ReadCount(4 + CAContainerDetail::MinRecordBytes<VALUE>());
        Reserve(count);
        for (std::uint32_t i = 0; i < count; ++i)
        {
            const KEY key = static_cast<KEY>(ar.ReadInt32());
            VALUE* earlier = nullptr;
            if constexpr (kReadsInPlace)
                earlier = Find(key);
            if (!kReadsInPlace || earlier)
            {
                VALUE value{};
                CAContainerDetail::SerializeElement(ar, value);
                if constexpr (kReadsInPlace)
                    *earlier = std::move(value);
                else
                    SetAt(key, value);
                continue;
            }
            VALUE& value = Insert(key).second;
            try
            {
                CAContainerDetail::SerializeElement(ar, value);
            }
            catch (...)
            {
                RemoveKey(key);
                throw;
            }
        }
    }

    // Reverses each bucket's chain in place: the order a copy of the map
    // has (see operator=), without copying a value.
    void ReverseChains()
    {
        if constexpr (kSmallInline)
            if (!m_chains)
            {
                ReverseRuns();
                return;
            }
        if (!m_chains)
            return;
        for (Node*& head : m_chains->heads)
        {
            Node* reversed = nullptr;
            for (Node* node = head; node;)
            {
                Node* next = node->next;
                node->next = reversed;
                node->prev = next;
                reversed = node;
                node = next;
            }
            head = reversed;
        }
    }

private:
    static constexpr bool kReadsInPlace = std::is_same_v<VALUE, std::string> || std::is_arithmetic_v<VALUE>;

    // The key's entry, a new one at the front of its bucket's chain if need
    // be.
    value_type& Insert(KEY key)
    {
        if constexpr (kSmallInline)
            if (!m_chains)
            {
                // The front of the key's bucket is where the first entry of
                // its own or a later bucket stands.
                const int bucket = BucketOf(key);
                auto at = m_inline.end();
                for (auto it = m_inline.begin(); it != m_inline.end(); ++it)
                {
                    if (it->entry.first == key)
                        return it->entry;
                    if (at == m_inline.end() && BucketOf(it->entry.first) >= bucket)
                        at = it;
                }
                if (m_inline.size() < kInlineMax)
                    return m_inline.insert(at, Slot(key, VALUE()))->entry;
                MoveIntoChains();
            }
        if (!m_chains)
            m_chains = std::make_unique<Chains>();
        return m_chains->Insert(key).entry;
    }

    // Reverses each bucket's run of the inline entries.
    void ReverseRuns()
    {
        for (auto first = m_inline.begin(); first != m_inline.end();)
        {
            const int bucket = BucketOf(first->entry.first);
            auto last = first;
            while (last != m_inline.end() && BucketOf(last->entry.first) == bucket)
                ++last;
            std::reverse(first, last);
            first = last;
        }
    }

    // Moves the inline entries into nodes, keeping their order.
    void MoveIntoChains()
    {
        auto chains = std::make_unique<Chains>();
        chains->nodes.reserve(m_inline.size() * 2);
        // Inserted from the back, each chain ends up in the array's order.
        for (auto it = m_inline.rbegin(); it != m_inline.rend(); ++it)
            chains->Insert(it->entry.first).entry.second = std::move(it->entry.second);
        m_inline.clear();
        m_inline.shrink_to_fit();
        m_chains = std::move(chains);
    }

    // Removes every entry, then sets each entry of the other map in its
    // iteration order, so each bucket's chain comes out reversed.
    void CopyFrom(const CAMap& other)
    {
        RemoveAll();
        if (!other.m_chains)
        {
            if constexpr (kSmallInline)
            {
                // Each bucket's run, back to front.
                m_inline.reserve(other.m_inline.size());
                for (auto first = other.m_inline.begin(); first != other.m_inline.end();)
                {
                    const int bucket = BucketOf(first->entry.first);
                    auto last = first;
                    while (last != other.m_inline.end() && BucketOf(last->entry.first) == bucket)
                        ++last;
                    for (auto it = last; it != first;)
                        m_inline.emplace_back((--it)->entry);
                    first = last;
                }
            }
            return;
        }
        if (static_cast<std::size_t>(other.GetCount()) > kInlineMax)
        {
            m_chains = std::make_unique<Chains>();
            m_chains->nodes.reserve(other.m_chains->nodes.size());
        }
        for (const value_type& entry : other)
            SetAt(entry.first, entry.second);
    }

    void Swap(CAMap& other) noexcept
    {
        // Nodes keep their addresses when the chains change hands.
        m_chains.swap(other.m_chains);
        m_inline.swap(other.m_inline);
    }

    template <bool Const>
    Iter<Const> First() const
    {
        if (!m_chains)
        {
            if (m_inline.empty())
                return Iter<Const>();
            Slot* first = const_cast<Slot*>(m_inline.data());
            return Iter<Const>(first, first + m_inline.size());
        }
        for (int b = 0; b < kHashTableSize; ++b)
            if (m_chains->heads[b])
                return Iter<Const>(m_chains->heads, b, m_chains->heads[b]);
        return Iter<Const>();
    }

    std::unique_ptr<Chains> m_chains;
    std::vector<Slot> m_inline;
};

// --- CAIntStringMap -----------------------------------------------------------

// Texts by field id, with typed accessors.
class CAIntStringMap : public CAMap<int, int, std::string, std::string&, true>
{
public:
    // A copy of the text stored under the id, or of the default.
    std::string GetText(int id, const std::string& defaultText = std::string()) const
    {
        const std::string* text = Find(id);
        return text ? *text : defaultText;
    }
    // The stored text parsed as a decimal or hexadecimal 32-bit integer; the
    // default for no or empty text and for a text that is no number (the
    // parse then records its pending error, as every parse does).
    std::int32_t GetInt(int id, std::int32_t defaultValue) const
    {
        const std::string* text = Find(id);
        std::int32_t value = defaultValue;
        if (ParseInt(text ? *text : std::string(), value, INT32_MIN, INT32_MAX, defaultValue))
            return value;
        return defaultValue;
    }
    // Stores a copy of the text (an empty text included); null removes the
    // entry.
    void SetText(int id, const char* text)
    {
        if (text)
            (*this)[id] = text;
        else
            RemoveKey(id);
    }
    void SetText(int id, const std::string& text) { (*this)[id] = text; }
    // Stores the value in decimal.
    void SetInt(int id, std::int32_t value) { (*this)[id] = std::to_string(value); }
    // The same texts under the same ids, whatever order the entries are in.
    bool SameTexts(const CAIntStringMap& other) const
    {
        if (GetCount() != other.GetCount())
            return false;
        for (const auto& [id, text] : *this)
        {
            const std::string* theirs = other.Find(id);
            if (!theirs || *theirs != text)
                return false;
        }
        return true;
    }
};
