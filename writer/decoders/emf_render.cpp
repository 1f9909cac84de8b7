// Enhanced metafiles: libemf2svg turns the records into SVG, QtSvg draws the declared frame of it.
#include <emf2svg.h>

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdlib>
#include <memory>
#include <vector>

#include "writer/decoders/metafile_frame.h"
#include "writer/decoders/metafile_render.h"
#include "writer/decoders/raster_decode.h"

namespace {

// Text in a drawing needs Qt's font database, which needs an application; a
// decoder child of a program without one (signctl) makes an off-screen one.
// Qt's warnings about a drawing are no news to the operator: the reason is.
void EnsureGuiApplication() {
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  if (QGuiApplication::instance() != nullptr) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "picture-decoder";
  static char* argv[] = {name, nullptr};
  static QGuiApplication application(argc, argv);
}

struct FreeDeleter {
  void operator()(char* text) const { std::free(text); }
};

}  // namespace

Result<RgbImage> RenderEmf(std::span<const std::uint8_t> file) {
  const Result<EmfFrame> frame = ReadEmfFrame(file);
  if (!frame) return Failure{frame.Reason()};
  // The converter takes writable bytes.
  std::vector<char> contents(file.begin(), file.end());
  generatorOptions options{};
  char noNameSpace[] = "";
  options.nameSpace = noNameSpace;
  options.svgDelimiter = true;
  options.emfplus = true;
  char* svgText = nullptr;
  std::size_t svgLength = 0;
  const int converted = emf2svg(contents.data(), contents.size(), &svgText, &svgLength, &options);
  const std::unique_ptr<char, FreeDeleter> svg(svgText);
  if (converted == 0 || svg == nullptr || svgLength == 0) return Failure{"the metafile's records could not be read"};

  EnsureGuiApplication();
  QSvgRenderer renderer(QByteArray(svg.get(), static_cast<qsizetype>(svgLength)));
  if (!renderer.isValid()) return Failure{"the metafile's drawing could not be read"};
  renderer.setViewBox(QRectF(frame->left, frame->top, frame->width, frame->height));
  QImage image(frame->dots.width, frame->dots.height, QImage::Format_RGB32);
  if (image.isNull()) return Failure{"the decoder ran out of memory"};
  image.fill(Qt::white);
  QPainter painter(&image);
  renderer.render(&painter, QRectF(0, 0, frame->dots.width, frame->dots.height));
  painter.end();
  return RgbImageOf(image);
}
