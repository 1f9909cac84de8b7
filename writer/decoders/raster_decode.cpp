// Pixels from Qt images.
#include "writer/decoders/raster_decode.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QPainter>

RgbImage RgbImageOf(const QImage& image) {
  QImage flat(image.size(), QImage::Format_RGB888);
  flat.fill(Qt::white);
  {
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
  }
  RgbImage pixels(flat.width(), flat.height());
  const auto rowBytes = static_cast<std::size_t>(3 * flat.width());
  for (int y = 0; y < flat.height(); ++y) {
    const uchar* line = flat.constScanLine(y);
    std::copy(line, line + rowBytes, pixels.Bytes().begin() + static_cast<std::ptrdiff_t>(rowBytes * y));
  }
  return pixels;
}

Result<RgbImage> DecodeRasterBytes(std::span<const std::uint8_t> bytes, const char* format) {
  QByteArray data =
      QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  QImageReader reader(&buffer, format);
  reader.setAutoTransform(false);
  QImage image;
  if (!reader.read(&image)) return Failure{reader.errorString().toStdString()};
  return RgbImageOf(image);
}
