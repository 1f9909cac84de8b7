// Developer tool: renders preview rows and glyph sheets of the sign's fonts into PNG files, to judge the designs.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "model/code_catalogue.h"
#include "model/text_codec.h"
#include "preview/preview.h"
#include "preview/preview_geometry.h"
#include "protocol/code_page.h"
#include "ui/dot_painter.h"

namespace {

constexpr int kWindowWidth = 680;
constexpr int kMargin = 8;

// The Windows-1252 bytes of UTF-8 text; characters the code page lacks are left out.
std::string Western(std::string_view utf8) { return EncodeText(utf8, 0, ""); }

// A row of text in one font code: the font code entry, then one character entry per byte.
void BuildRow(int fontCode, std::string_view bytes, const Settings& settings, PreviewPlanes& planes) {
  auto model = std::make_unique<VXM48_SIGN>();
  model->AppendEntry(MakeCodeEntry(fontCode));
  for (char byte : bytes) model->AppendEntry(MakeCharacterEntry(static_cast<std::uint8_t>(byte)));
  BuildPreview(*model, 0, model->Count(), settings, planes);
}

// Paints the planes as the editor window does, shifted so that the panel's top lands at top.
void PaintAsWindow(QPainter& painter, const PreviewPlanes& planes, const Settings& settings, int top) {
  const std::vector<PreviewDot> dots = PreviewDots(planes, settings.SignHeight, settings.SignWidth, kWindowWidth);
  PaintDots(painter, dots, QPoint(0, top - PreviewPanel(kWindowWidth).panel.top));
}

bool Save(const QImage& image, const std::filesystem::path& path) {
  if (!image.save(QString::fromStdString(path.string()))) {
    std::cerr << "preview_sheet: cannot write " << path << '\n';
    return false;
  }
  std::cout << path.string() << '\n';
  return true;
}

// Every sample row in every font the sign size can show, one panel each.
bool WritePreviews(const std::filesystem::path& folder, int height, int width, bool largeFonts) {
  const std::vector<std::string> samples{"AB", "Hello World", "ÄÖÜ äöü é ß", "0123456789",
                                         "!\"#$%&'()*+,-./:;<=>?@[]_{|}~"};
  Settings settings;
  settings.SignHeight = height;
  settings.SignWidth = width;
  const int fonts = largeFonts ? 8 : 6;
  const int panelHeight = PreviewPanel(kWindowWidth).panel.bottom - PreviewPanel(kWindowWidth).panel.top + kMargin;
  QImage image(kWindowWidth, panelHeight * fonts * static_cast<int>(samples.size()) + kMargin, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  int top = kMargin;
  PreviewPlanes planes;
  for (int font = 0; font < fonts; ++font) {
    for (const std::string& sample : samples) {
      BuildRow(2000 + font, Western(sample), settings, planes);
      PaintAsWindow(painter, planes, settings, top);
      top += panelHeight;
    }
  }
  painter.end();
  return Save(image, folder / ("preview-" + std::to_string(height) + "x" + std::to_string(width) + ".png"));
}

// Every character a font covers, enlarged to about 1000 pixels across, in lines of 12 on a sign of rows x columns.
bool WriteGlyphSheet(const std::filesystem::path& folder, int fontCode, int rows, int columns) {
  std::string characters;
  for (int byte = 0x20; byte < 0x7F; ++byte) characters += static_cast<char>(byte);
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    if (kSignCharacterRemap[byte - 0x80] != 0) characters += static_cast<char>(byte);
  }
  constexpr int kPerLine = 12;
  const int pitch = 1000 / columns, dot = pitch - 1;
  Settings settings;
  settings.SignHeight = rows;
  settings.SignWidth = columns;
  const int lines = (static_cast<int>(characters.size()) + kPerLine - 1) / kPerLine;
  QImage image(pitch * columns + 2 * kMargin, lines * pitch * (rows + 2) + 2 * kMargin, QImage::Format_RGB32);
  image.fill(Qt::black);
  PreviewPlanes planes;
  for (int line = 0; line < lines; ++line) {
    BuildRow(fontCode, std::string_view(characters).substr(line * kPerLine, kPerLine), settings, planes);
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < columns; ++column) {
        const QColor colour = ColourOfDot(planes.ColourAt(row, column));
        for (int y = 0; y < dot; ++y) {
          for (int x = 0; x < dot; ++x) {
            image.setPixelColor(kMargin + column * pitch + x, kMargin + (line * (rows + 2) + row) * pitch + y, colour);
          }
        }
      }
    }
  }
  return Save(image, folder / ("glyphs-" + std::to_string(fontCode) + ".png"));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: preview_sheet OUTPUT-FOLDER\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  bool ok = WritePreviews(folder, 7, 60, false) && WritePreviews(folder, 16, 96, true) &&
            WritePreviews(folder, 16, 256, true) && WritePreviews(folder, 7, 256, false);
  // Sign widths that hold twelve of each font's widest characters.
  constexpr int kSheetColumns[] = {80, 96, 150, 192, 110, 192, 160, 160};
  for (int font = 0; ok && font < 8; ++font)
    ok = WriteGlyphSheet(folder, 2000 + font, font < 6 ? 7 : 16, kSheetColumns[font]);
  return ok ? 0 : 1;
}
