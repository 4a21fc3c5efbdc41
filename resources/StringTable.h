#pragma once
#include <vector>

// The string table: every text the program shows by id, compiled into the
// core. Each area keeps its strings in resources/strings/<area>.inc as lines
//   {id, "text"},
// with C escapes; the texts are Windows-1252 bytes (non-ASCII as \xNN).

// The text of `id`; null when the table has none.
const char* FindResString(int id);

// Ids that more than one entry claims (the first entry wins a look-up); empty
// when every id is unique.
std::vector<int> DuplicateResStringIds();
