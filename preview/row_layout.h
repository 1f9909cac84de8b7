// The rows of a whole message: the first entry of every row, kept up to date edit by edit.
#pragma once

#include <cstdint>
#include <vector>

#include "model/vxm48_sign.h"
#include "preview/entry_width.h"

// Row starts are kept in a vector with one slot per row, so messages of any
// row count (up to 65,537 rows for 65,536 line breaks) are laid out in full.
// An edit re-lays only the rows around it: the new rows are walked from the
// row before the edit until one starts where an old row started.
class RowLayout {
 public:
  RowLayout() = default;

  // Lays out the whole message in rows of width dots.
  void Rebuild(const VXM48_SIGN& model, bool chinese, int width = kRowWidth);
  // Brings the rows up to date after `inserted` new entries took the place of
  // `removed` old ones at index `at` (a replacement is one removed, one inserted).
  void Update(const VXM48_SIGN& model, bool chinese, std::int32_t at, std::int32_t removed, std::int32_t inserted);

  bool Chinese() const { return chinese_; }
  int Width() const { return width_; }
  // Row 0 starts at entry 0; a message that ends with a line break has a last,
  // empty row starting at the entry count.
  const std::vector<std::int32_t>& Starts() const { return starts_; }
  std::int32_t Rows() const { return static_cast<std::int32_t>(starts_.size()); }
  // The row holding entry `index` (or the last row for index at or past the count).
  std::int32_t RowOf(std::int32_t index) const;
  // One past the last entry of row (the next row's start, or the entry count).
  std::int32_t RowEnd(std::int32_t row, std::int32_t count) const;
  // Indices of entries of an unknown kind, ascending.
  const std::vector<std::int32_t>& Unknown() const { return unknown_; }

 private:
  std::vector<std::int32_t> starts_{0};
  std::vector<std::int32_t> unknown_;
  bool chinese_ = false;
  int width_ = kRowWidth;
};

// The start of the row after the row that starts at `start`, or -1 when that
// row runs to the end of the message; rows are width dots wide.
std::int32_t NextRowStart(const VXM48_SIGN& model, bool chinese, std::int32_t start, int width = kRowWidth);
