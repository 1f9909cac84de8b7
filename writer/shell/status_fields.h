// Where the editor window's status texts go: at their own places, but never into one another.
#pragma once

#include <span>
#include <vector>

// One text of the status line: where it stands when there is room, and how wide it is.
struct StatusField {
  int nominalLeft;
  int width;
};

// The left edge of each field: at its place when there is room; moved left as far as needed
// for the fields after it to end at right; and at least gap after the end of the field before
// it, which wins when there is not room for all. The first field stays at its place.
std::vector<int> StatusFieldLefts(std::span<const StatusField> fields, int gap, int right);
