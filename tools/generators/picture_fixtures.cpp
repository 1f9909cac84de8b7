// Developer tool: writes the picture fixtures (PNG, BMP, JPEG, EMF, WMF) that all draw the known pattern.
#include <QImage>
#include <QImageWriter>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tools/generators/picture_pattern.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& out, int value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}
void Put32(Bytes& out, std::int64_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
}
void Patch32(Bytes& out, std::size_t at, std::int64_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF);
}
std::int64_t ColourRef(Rgb c) { return c.r | (c.g << 8) | (c.b << 16); }

bool Write(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) std::cerr << "picture_fixtures: cannot write " << path << '\n';
  return static_cast<bool>(out);
}

QImage PatternImage() {
  using namespace picture_pattern;
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const Rgb c = At(x, y);
      image.setPixel(x, y, qRgb(c.r, c.g, c.b));
    }
  }
  return image;
}

bool WriteRaster(const QImage& image, const std::filesystem::path& path, const char* format, int quality) {
  QImageWriter writer(QString::fromStdString(path.string()), format);
  writer.setQuality(quality);
  if (!writer.write(image)) {
    std::cerr << "picture_fixtures: cannot write " << path << ": " << writer.errorString().toStdString() << '\n';
    return false;
  }
  return true;
}

// An enhanced metafile at 96 dots per inch whose frame is the pattern's 72 x 48 dots.
Bytes PatternEmf() {
  using namespace picture_pattern;
  constexpr std::int64_t kNullPen = 0x80000008;
  Bytes out;
  // Header: type, size, bounds (dots), frame (0.01 mm), signature, version, bytes,
  // records, handles, description, palette, device dots and millimetres (960 dots in 254 mm).
  Put32(out, 1);
  Put32(out, 88);
  for (const int v : {0, 0, kWidth - 1, kHeight - 1}) Put32(out, v);
  for (const int v : {0, 0, kWidth * 2540 / 96, kHeight * 2540 / 96}) Put32(out, v);
  Put32(out, 0x464D4520);
  Put32(out, 0x10000);
  Put32(out, 0);  // bytes, patched below
  Put32(out, 0);  // records, patched below
  Put16(out, 2);
  Put16(out, 0);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 960);
  Put32(out, 960);
  Put32(out, 254);
  Put32(out, 254);
  int records = 1;
  auto record = [&](int type, std::initializer_list<std::int64_t> values) {
    Put32(out, type);
    Put32(out, 8 + 4 * static_cast<std::int64_t>(values.size()));
    for (const std::int64_t v : values) Put32(out, v);
    ++records;
  };
  record(37, {kNullPen});  // SELECTOBJECT: no outline
  for (const Cell& cell : DrawnCells()) {
    record(39, {1, 0, ColourRef(cell.colour), 0});  // CREATEBRUSHINDIRECT 1: solid
    record(37, {1});                                // SELECTOBJECT
    // RECTANGLE without a pen covers right - 1 and bottom - 1, so the box reaches one past the cell.
    record(43, {cell.x, cell.y, cell.x + kCell + 1, cell.y + kCell + 1});
    record(40, {1});  // DELETEOBJECT
  }
  record(14, {0, 16, 20});  // EOF
  Patch32(out, 48, static_cast<std::int64_t>(out.size()));
  Patch32(out, 52, records);
  return out;
}

// A placeable Windows metafile: 96 units per inch, frame 72 x 48, cells as filled rectangles.
Bytes PatternWmf() {
  using namespace picture_pattern;
  Bytes out;
  Put32(out, 0x9AC6CDD7);
  const int header[] = {0, 0, 0, kWidth, kHeight, 96, 0, 0};
  for (const int v : header) Put16(out, v);
  int checksum = 0;
  for (std::size_t i = 0; i < 20; i += 2) checksum ^= out[i] | (out[i + 1] << 8);
  Put16(out, checksum);
  const std::size_t start = out.size();
  Put16(out, 1);      // on disk
  Put16(out, 9);      // header words
  Put16(out, 0x300);  // version
  Put32(out, 0);      // size in words, patched below
  Put16(out, 2);      // objects
  Put32(out, 0);      // largest record in words, patched below
  Put16(out, 0);
  std::int64_t largest = 0;
  auto record = [&](int function, std::initializer_list<int> words) {
    const std::int64_t size = 3 + static_cast<std::int64_t>(words.size());
    largest = std::max(largest, size);
    Put32(out, size);
    Put16(out, function);
    for (const int w : words) Put16(out, w);
  };
  record(0x020B, {0, 0});             // SETWINDOWORG y, x
  record(0x020C, {kHeight, kWidth});  // SETWINDOWEXT y, x
  record(0x02FA, {5, 0, 0, 0, 0});    // CREATEPENINDIRECT: null pen, object 0
  record(0x012D, {0});                // SELECTOBJECT
  for (const Cell& cell : DrawnCells()) {
    const int colourLow = cell.colour.r | (cell.colour.g << 8), colourHigh = cell.colour.b;
    record(0x02FC, {0, colourLow, colourHigh, 0});  // CREATEBRUSHINDIRECT: solid, object 1
    record(0x012D, {1});
    // bottom, right, top, left; without a pen the rectangle stops one short of its right and bottom.
    record(0x041B, {cell.y + kCell + 1, cell.x + kCell + 1, cell.y, cell.x});
    record(0x01F0, {1});  // DELETEOBJECT
  }
  record(0, {});  // EOF
  Patch32(out, start + 6, static_cast<std::int64_t>((out.size() - start) / 2));
  Patch32(out, start + 12, largest);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: picture_fixtures OUTPUT-FOLDER\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const QImage image = PatternImage();
  const bool ok = WriteRaster(image, folder / "pattern.png", "png", -1) &&
                  WriteRaster(image, folder / "pattern.bmp", "bmp", -1) &&
                  WriteRaster(image, folder / "pattern.jpg", "jpeg", 100) &&
                  WriteRaster(image, folder / "pattern.jpeg", "jpeg", 100) &&
                  Write(folder / "pattern.emf", PatternEmf()) && Write(folder / "pattern.wmf", PatternWmf());
  return ok ? 0 : 1;
}
