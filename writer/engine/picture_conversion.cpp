// From decoded pixels to a dot picture: the top-left crop, the colour reduction and the record bytes.
#include "writer/engine/picture_conversion.h"

#include <algorithm>
#include <optional>

DotBits DotOf(Rgb pixel) {
  if (IsBackground(pixel)) return {};
  return {pixel.r >= 128, pixel.g >= 128};
}

namespace {

constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kAmber{255, 255, 0};

int SquaredDistance(Rgb a, Rgb b) {
  const int r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b;
  return r * r + g * g + bl * bl;
}

// The nearest lit colour, or none when off is nearer or the pixel lies within the threshold of off.
std::optional<Rgb> NearestLit(Rgb pixel, int offThreshold) {
  const int off = std::min(SquaredDistance(pixel, kWhite), SquaredDistance(pixel, kBlack));
  if (off <= offThreshold * offThreshold) return std::nullopt;
  std::optional<Rgb> nearest;
  int best = off;
  for (const Rgb lit : {kRed, kGreen, kAmber}) {
    if (const int d = SquaredDistance(pixel, lit); d < best) {
      best = d;
      nearest = lit;
    }
  }
  return nearest;
}

}  // namespace

RgbImage TopLeft(const RgbImage& image, PictureFrame frame) {
  const int width = std::clamp(frame.cols, 0, image.Width());
  const int height = std::clamp(frame.lines, 0, image.Height());
  RgbImage cropped(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) cropped.Set(x, y, image.At(x, y));
  }
  return cropped;
}

RgbImage Reduce(const RgbImage& cropped, bool backgroundBlack, const NearColours& near) {
  const Rgb background = backgroundBlack ? kBlack : kWhite;
  RgbImage preview(cropped.Width(), cropped.Height());
  for (int y = 0; y < cropped.Height(); ++y) {
    for (int x = 0; x < cropped.Width(); ++x) {
      const Rgb pixel = cropped.At(x, y);
      if (near.on) {
        preview.Set(x, y, NearestLit(pixel, near.offThreshold).value_or(background));
      } else if (IsBackground(pixel)) {
        preview.Set(x, y, background);
      } else {
        const DotBits dot = DotOf(pixel);
        preview.Set(x, y,
                    {static_cast<std::uint8_t>(dot.red ? 255 : 0), static_cast<std::uint8_t>(dot.green ? 255 : 0), 0});
      }
    }
  }
  return preview;
}

RgbImage CropAndReduce(const RgbImage& image, PictureFrame frame, bool backgroundBlack, const NearColours& near) {
  return Reduce(TopLeft(image, frame), backgroundBlack, near);
}

bool LightsAnyDot(const RgbImage& preview) {
  for (int y = 0; y < preview.Height(); ++y) {
    for (int x = 0; x < preview.Width(); ++x) {
      const DotBits dot = DotOf(preview.At(x, y));
      if (dot.red || dot.green) return true;
    }
  }
  return false;
}

void SwapBackground(RgbImage& preview) {
  for (int y = 0; y < preview.Height(); ++y) {
    for (int x = 0; x < preview.Width(); ++x) {
      const Rgb pixel = preview.At(x, y);
      if (pixel == kWhite) {
        preview.Set(x, y, kBlack);
      } else if (pixel == kBlack) {
        preview.Set(x, y, kWhite);
      }
    }
  }
}

PictureRecord RecordOfPreview(const RgbImage& preview) {
  PictureRecord record{};
  record[0] = kPictureMarker;
  // A width byte of 0 with rows would read as 256 columns, so an image without columns has no rows either.
  // The dialog clamps its frame already; a caller that did not loses rows and columns, never the record's end.
  const PictureFrame fit = ClampPictureFrame({preview.Height(), preview.Width()});
  if (fit.lines == 0 || fit.cols == 0) return record;
  const int rows = fit.lines, width = fit.cols, groups = (width + 7) / 8;
  record[1] = static_cast<std::uint8_t>(rows);
  record[2] = static_cast<std::uint8_t>(width & 0xFF);  // 256 is stored as 0
  std::size_t at = kPictureHeaderBytes;
  for (int y = 0; y < rows; ++y) {
    for (int group = 0; group < groups; ++group) {
      std::uint8_t red = 0, green = 0;
      for (int k = 0; k < 8; ++k) {
        const int x = 8 * group + k;
        if (x >= width) break;
        const DotBits dot = DotOf(preview.At(x, y));
        const auto bit = static_cast<std::uint8_t>(0x80 >> k);
        if (dot.red) red |= bit;
        if (dot.green) green |= bit;
      }
      record[at++] = red;
      record[at++] = green;
    }
  }
  return record;
}

std::string PictureCodeText(int slot) { return std::to_string(PictureCodeOfSlot(slot)); }
