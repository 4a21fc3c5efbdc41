#pragma once
#include <cstdint>
#include <string>

// Text resources (the HTML templates and style sheet of the reports),
// compiled into the core. Each area keeps its entries in
// resources/html/<area>.inc as lines
//   {id, type, R"BQ(...text...)BQ"},
// with the text as Windows-1252 bytes.

// Resource type of HTML texts.
constexpr int kResourceTypeHtml = 23;

// Replaces `out` with the bytes of the resource of that id and type; empty
// when there is none. Returns `out`.
std::string& LoadResourceText(std::string& out, std::uint16_t id, int type);
