// The frame a metafile declares, read from its header, and its size in dots at 96 dots per inch.
#pragma once

#include <cstdint>
#include <span>

#include "model/result.h"

// The screen dots per inch at which a metafile's inches become dots.
inline constexpr double kMetafileDotsPerInch = 96;

// The largest frame a metafile may declare: about 85 inches a side at 96 dots per inch.
inline constexpr int kMostMetafileDots = 8192;

struct DotSize {
  int width = 0;
  int height = 0;
};

// An enhanced metafile's frame (hundredths of a millimetre) in the units of its
// drawing (the reference device's dots, as the SVG conversion writes them,
// relative to the header's bounds), and its size at 96 dots per inch.
struct EmfFrame {
  double left = 0, top = 0, width = 0, height = 0;
  DotSize dots;
};
Result<EmfFrame> ReadEmfFrame(std::span<const std::uint8_t> file);

// A placeable Windows metafile's frame in its own units and units per inch.
struct PlaceableFrame {
  int left = 0, top = 0, right = 0, bottom = 0;
  int unitsPerInch = 0;
  DotSize dots;
};
// None for a metafile without the placeable header; a failure for a damaged one.
Result<PlaceableFrame> ReadPlaceableFrame(std::span<const std::uint8_t> file);
bool IsPlaceable(std::span<const std::uint8_t> file);

// Checks a frame's dot size against kMostMetafileDots and emptiness.
Result<DotSize> CheckedDots(double width, double height);
