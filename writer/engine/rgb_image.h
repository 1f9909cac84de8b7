// Decoded pixels as the picture core takes them: width x height, three bytes (R, G, B) a pixel, rows top first.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;

  friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBlack{0, 0, 0};

class RgbImage {
 public:
  RgbImage() = default;
  // A width x height image filled with fill; negative sizes give an empty image.
  RgbImage(int width, int height, Rgb fill = kWhite);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  // x and y lie inside the image.
  Rgb At(int x, int y) const;
  void Set(int x, int y, Rgb colour);
  std::vector<std::uint8_t>& Bytes() { return bytes_; }
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

  friend bool operator==(const RgbImage&, const RgbImage&) = default;

 private:
  std::size_t Offset(int x, int y) const { return 3 * (static_cast<std::size_t>(y) * width_ + x); }

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> bytes_;
};
