// The rows of a message as the editor view lays them out, for previewing a row without an editor.
#pragma once

#include <cstdint>
#include <optional>

#include "model/vxm48_sign.h"

// Entries first..end-1 form one row; a row that ends with a line break holds it as its last entry.
struct MessageRow {
  std::int32_t first;
  std::int32_t end;

  friend bool operator==(const MessageRow&, const MessageRow&) = default;
};

// Row `row` of the message laid out in the 640-dot editor view: entries go left to right (character 8 dots,
// double-byte 16 in a Chinese language else 8, code 32, line break 0), an entry that would pass 640 starts
// the next row, and a line break ends its row. A message ending in a line break has an empty last row where
// the cursor can stand. None when the message has fewer rows.
std::optional<MessageRow> LayOutMessageRow(const VXM48_SIGN& model, std::int32_t language, std::int32_t row);

// How many rows the layout above gives; at least 1.
std::int32_t MessageRowCount(const VXM48_SIGN& model, std::int32_t language);
