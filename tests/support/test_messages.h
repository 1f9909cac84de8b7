// Messages for transport tests: text with picture codes and filled pictures.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "model/vxm48_sign.h"

// A message of the characters of text followed by a picture code for each of
// pictureSlots, whose pictures are height rows by width columns with a pattern that
// differs per slot and per plane.
std::unique_ptr<VXM48_SIGN> MessageWithPictures(std::string_view text, const std::vector<int>& pictureSlots,
                                                int height = 16, int width = 20);

// The red byte of row r, group g of a picture made above, and its green byte.
std::uint8_t PatternRed(int slot, int row, int group);
std::uint8_t PatternGreen(int slot, int row, int group);
