// Where the editor window's status texts go: at their own places, but never into one another.
#include "writer/shell/status_fields.h"

#include <algorithm>

std::vector<int> StatusFieldLefts(std::span<const StatusField> fields, int gap, int right) {
  std::vector<int> lefts(fields.size());
  // Room at the right edge first: each field no further right than the fields after it allow.
  int limit = right;
  for (std::size_t i = fields.size(); i-- > 0;) {
    lefts[i] = std::min(fields[i].nominalLeft, limit - fields[i].width);
    if (fields[i].width > 0) limit = lefts[i] - gap;  // an empty text takes no room
  }
  // Then apart, left to right: the first at its place, each other at least a gap after the one before.
  for (std::size_t i = 0; i < fields.size(); ++i) {
    lefts[i] = i == 0 ? fields[i].nominalLeft : std::max(lefts[i], lefts[i - 1] + fields[i - 1].width + gap);
  }
  return lefts;
}
