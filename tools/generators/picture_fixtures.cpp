// Developer tool: writes the picture fixtures (PNG, BMP, JPEG, EMF, WMF) that all draw the known pattern.
// jpeglib.h uses size_t and FILE without including their headers.
#include <cstddef>
#include <cstdio>
// clang-format off
#include <jpeglib.h>
// clang-format on

#include <QImage>
#include <QImageWriter>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tools/generators/pattern_metafile.h"
#include "tools/generators/picture_pattern.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

using picture_pattern::detail::Patch32;
using picture_pattern::detail::Put16;
using picture_pattern::detail::Put32;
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

bool WriteRaster(const QImage& image, const std::filesystem::path& path, const char* format) {
  QImageWriter writer(QString::fromStdString(path.string()), format);
  if (!writer.write(image)) {
    std::cerr << "picture_fixtures: cannot write " << path << ": " << writer.errorString().toStdString() << '\n';
    return false;
  }
  return true;
}

// JPEG at quality 100 without chroma subsampling, so that each 8 x 8 cell decodes to its own colour.
bool WriteJpeg(const QImage& image, const std::filesystem::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    std::cerr << "picture_fixtures: cannot write " << path << '\n';
    return false;
  }
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  info.image_width = static_cast<JDIMENSION>(image.width());
  info.image_height = static_cast<JDIMENSION>(image.height());
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 100, TRUE);
  for (int c = 0; c < info.num_components; ++c) {
    info.comp_info[c].h_samp_factor = 1;
    info.comp_info[c].v_samp_factor = 1;
  }
  jpeg_start_compress(&info, TRUE);
  const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(info.next_scanline)));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return std::fclose(file) == 0;
}

// An enhanced metafile at 96 dots per inch whose frame is the pattern's 72 x 48 dots.
Bytes PatternEmf() {
  using namespace picture_pattern;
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
  // Filled paths: the SVG conversion strokes rectangles even without a pen, paths it fills exactly.
  for (const Cell& cell : Cells()) {
    if (cell.colour == kWhite) continue;  // the background shows
    const int right = cell.x + kCell, bottom = cell.y + kCell;
    record(39, {1, 0, ColourRef(cell.colour), 0});  // CREATEBRUSHINDIRECT 1: solid
    record(37, {1});                                // SELECTOBJECT
    record(59, {});                                 // BEGINPATH
    // POLYGON16: bounds, four points of two 16-bit values each, packed in pairs.
    record(86, {cell.x, cell.y, right, bottom, 4, cell.x | cell.y << 16, right | cell.y << 16, right | bottom << 16,
                cell.x | bottom << 16});
    record(60, {});                               // ENDPATH
    record(62, {cell.x, cell.y, right, bottom});  // FILLPATH
    record(40, {1});                              // DELETEOBJECT
  }
  record(14, {0, 16, 20});  // EOF
  Patch32(out, 48, static_cast<std::int64_t>(out.size()));
  Patch32(out, 52, records);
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
  const bool ok = WriteRaster(image, folder / "pattern.png", "png") &&
                  WriteRaster(image, folder / "pattern.bmp", "bmp") && WriteJpeg(image, folder / "pattern.jpg") &&
                  WriteJpeg(image, folder / "pattern.jpeg") && Write(folder / "pattern.emf", PatternEmf()) &&
                  Write(folder / "pattern.wmf", picture_pattern::PatternWmf());
  return ok ? 0 : 1;
}
