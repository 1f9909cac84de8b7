// Pixels from Qt images.
#include "writer/decoders/raster_decode.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <string>
#include <string_view>

#include "model/byte_io.h"

RgbImage RgbImageOf(const QImage& image) {
  // RGB888 holds three bytes per pixel and has no alpha. Filling it with white and then painting
  // the source over it puts transparent areas on white.
  QImage flat(image.size(), QImage::Format_RGB888);
  flat.fill(Qt::white);
  {
    // Scoped so that the painter ends before the scan lines are read.
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
  }
  RgbImage pixels(flat.width(), flat.height());
  // Qt pads each scan line to four bytes, so only width * 3 bytes are copied per row. For example,
  // a width of 5 copies 15 bytes from a 16-byte line into a tightly packed destination.
  const auto rowBytes = static_cast<std::size_t>(3 * flat.width());
  for (int y = 0; y < flat.height(); ++y) {
    const uchar* line = flat.constScanLine(y);
    std::copy(line, line + rowBytes, pixels.Bytes().begin() + static_cast<std::ptrdiff_t>(rowBytes * y));
  }
  return pixels;
}

namespace {

// Qt makes a picture of a bitmap whose pixel data would begin past its end; there is none to show.
Status CheckBitmapLayout(std::span<const std::uint8_t> bytes) {
  constexpr std::size_t kPixelOffsetAt = 10;
  // A file too short to hold the offset, or one not marked BM, is left for Qt to judge.
  if (bytes.size() < kPixelOffsetAt + 4 || bytes[0] != 'B' || bytes[1] != 'M') return {};
  const auto offset = static_cast<std::uint32_t>(ReadInt32LE(bytes.subspan(kPixelOffsetAt).first<4>()));
  // An offset equal to the size also fails, since no pixel byte would follow it.
  if (offset < bytes.size()) return {};
  return Failure{"the bitmap's pixel data would start at byte " + std::to_string(offset) +
                 ", past the end of the file (" + std::to_string(bytes.size()) + " bytes)"};
}

}  // namespace

Result<RgbImage> DecodeRasterBytes(std::span<const std::uint8_t> bytes, const char* format) {
  if (std::string_view(format) == "bmp") {
    if (Status layout = CheckBitmapLayout(bytes); !layout) return Failure{layout.Reason()};
  }
  // fromRawData does not copy, so bytes must outlive the reader; both end within this call.
  QByteArray data =
      QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  QImageReader reader(&buffer, format);
  // With auto-transform off, an EXIF orientation is not applied, and the pixels come out as they
  // are stored.
  reader.setAutoTransform(false);
  QImage image;
  if (!reader.read(&image)) return Failure{reader.errorString().toStdString()};
  return RgbImageOf(image);
}
