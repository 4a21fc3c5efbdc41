#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/diagram/DgSymbol.h"

// The program's floor-plan symbols (ids 200-206 seaters, 210-247 fixtures
// and furniture), drawn in code. Each is kept in its stored form, one
// symbol part without an outer tag followed by 8 bytes, exactly as a
// symbol is loaded, so that loading a seater's drawing always goes through
// the same reader as a file.
class CAFloorplanSymbols : public dg::SymbolSource {
public:
    static const CAFloorplanSymbols& Instance();

    bool GetSymbolBytes(int id, std::vector<std::uint8_t>& bytes, std::string& failedStep) const override;

    // Every symbol id, in order.
    static const std::vector<int>& Ids();
    // The size of a symbol in logical units; false for an unknown id.
    static bool GetSize(int id, int& width, int& height);
    // Whether the symbol is kept in the older form (no marker, no schema).
    static bool IsOlderForm(int id);
    // Builds the symbol afresh; null for an unknown id.
    static std::unique_ptr<dg::CODSymbolComponent> Build(int id);

private:
    CAFloorplanSymbols();
    std::map<int, std::vector<std::uint8_t>> m_bytes;
};
