#pragma once

// What the clipboard tests put in place of a clipboard or a drop: formats in
// a chosen order with their bytes, counting how often the bytes are fetched.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/CAClipboardData.h"
#include "platform/core/Archive.h"

namespace cliptest
{

class FakeOffer : public CAClipboardOffer
{
public:
    FakeOffer() = default;
    explicit FakeOffer(std::vector<std::pair<std::string, std::string>> blocks) : m_blocks(std::move(blocks)) {}

    std::vector<std::string> GetFormats() const override
    {
        std::vector<std::string> formats;
        for (const auto& block : m_blocks)
            formats.push_back(block.first);
        return formats;
    }
    bool GetData(const std::string& format, std::string& bytes) const override
    {
        for (const auto& block : m_blocks)
            if (block.first == format)
            {
                ++m_reads;
                bytes = block.second;
                return true;
            }
        return false;
    }
    int Reads() const { return m_reads; }

private:
    std::vector<std::pair<std::string, std::string>> m_blocks;
    mutable int m_reads = 0;
};

// An offer of one block under the MIME type of an item class's format.
inline std::shared_ptr<FakeOffer> OfferBlock(const char* itemClass, std::string bytes)
{
    return std::make_shared<FakeOffer>(std::vector<std::pair<std::string, std::string>>{
        {ClipboardFormatToMimeType(RegisterModelClipboardFormat(itemClass)), std::move(bytes)}});
}

// The block a data source writes for the items.
template <class Item>
std::string BlockOf(const std::vector<const Item*>& items)
{
    CAOleDataSource source;
    for (const Item* item : items)
        source.AddObject(item);
    source.CacheObjects();
    std::string bytes;
    source.GetData(ClipboardFormatToMimeType(RegisterModelClipboardFormat(items.front()->GetClassName())), bytes);
    return bytes;
}

// Hand-built blocks, written with the archive's primitive encodings.
class Block
{
public:
    Block& Word(std::uint16_t v)
    {
        m_ar.WriteUInt16(v);
        return *this;
    }
    Block& Dword(std::uint32_t v)
    {
        m_ar.WriteUInt32(v);
        return *this;
    }
    Block& Int(std::int32_t v)
    {
        m_ar.WriteInt32(v);
        return *this;
    }
    Block& Text(const std::string& v)
    {
        m_ar.WriteText(v);
        return *this;
    }
    Block& Chars(const std::string& v)
    {
        m_ar.WriteRaw(v.data(), v.size());
        return *this;
    }
    Block& Count(std::uint32_t v)
    {
        m_ar.WriteCount(v);
        return *this;
    }
    // A new class record: 0xFFFF, the schema, the name's length and the name.
    Block& NewClass(const std::string& name, std::uint16_t schema = 0)
    {
        return Word(0xFFFF).Word(schema).Word(static_cast<std::uint16_t>(name.size())).Chars(name);
    }
    // A guest record with no values.
    Block& Guest(std::int32_t id, std::int32_t group = -1, std::int32_t seater = -1, std::int32_t meal = -1)
    {
        return Int(id).Int(group).Int(seater).Int(meal).Count(0);
    }
    std::string Bytes() const { return m_ar.BufferAsString(); }

private:
    bq::Archive m_ar;
};

} // namespace cliptest
