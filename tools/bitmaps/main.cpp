// system-bitmaps: writes the code markers, the line-break mark, the lamps, the splash, the toolbar icons and the
// About picture under OUT/system, and with a second folder the programs' menu icons in an icon theme's layout.
#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "model/code_catalogue.h"
#include "tools/bitmaps/program_icons.h"
#include "tools/bitmaps/system_bitmaps.h"
#include "tools/bitmaps/toolbar_icons.h"

namespace {

// Returns true when Qt writes the file. Otherwise it prints the path to stderr and returns false.
// The format defaults to BMP regardless of the file's extension.
bool Save(const QImage& image, const QString& path, const char* format = "BMP") {
  if (image.save(path, format)) return true;
  std::fprintf(stderr, "system-bitmaps: cannot write %s\n", qPrintable(path));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // Exactly one or two folder arguments are accepted. A wrong count exits with 2, which keeps it
  // apart from exit code 1 for write failures.
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: system-bitmaps PROGRAM_FOLDER [ICON_THEME_FOLDER]\n");
    return 2;
  }
  // Selecting the offscreen platform before the application object is built lets the tool draw
  // text and images without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QDir system(QString::fromLocal8Bit(argv[1]) + "/system");
  // Each result is folded in with &=, so one failed write does not stop the rest from being
  // attempted. The exit code is 1 if any write failed.
  bool ok = true;
  for (const CodeRange& range : kCodeRanges) {
    system.mkpath(QStringOf(range.markerFolder));
    // Each range is inclusive of both ends. Every code in it gets one BMP named by its number in
    // the range's marker folder.
    for (int code = range.first; code <= range.last; ++code) {
      ok &= Save(DrawCodeMarker(code),
                 system.filePath(QString("%1/%2.bmp").arg(QStringOf(range.markerFolder)).arg(code)));
    }
  }
  system.mkpath("comm");
  ok &= Save(DrawLineBreakMark(), system.filePath("comm/enter.bmp"));
  system.mkpath("system");
  // The lamps are written as BMP data even though their names end in .dat.
  ok &= Save(DrawLamp(LampColour::Gray), system.filePath("system/ledgray.dat"));
  ok &= Save(DrawLamp(LampColour::Red), system.filePath("system/ledred.dat"));
  ok &= Save(DrawLamp(LampColour::Green), system.filePath("system/ledgreen.dat"));
  ok &= Save(DrawSplash(), system.filePath("splash.bmp"));
  ok &= Save(DrawAboutPicture(), system.filePath("about.bmp"));
  // Toolbar icons keep their transparent ground: PNG.
  system.mkpath("toolbar");
  for (const ToolbarIcon& icon : ToolbarIcons()) {
    ok &= Save(DrawToolbarIcon(icon), system.filePath("toolbar/" + QStringOf(icon.fileName)), "PNG");
  }
  // With a theme folder, each size gets its own "NxN/apps" folder (e.g. "48x48/apps") holding one
  // PNG per program icon.
  if (argc == 3) {
    const QDir theme(QString::fromLocal8Bit(argv[2]));
    for (const int size : ProgramIconSizes()) {
      const QString folder = QString("%1x%1/apps").arg(size);
      theme.mkpath(folder);
      for (const ProgramIcon& icon : ProgramIcons()) {
        ok &= Save(DrawProgramIcon(icon, size), theme.filePath(folder + "/" + QStringOf(icon.name) + ".png"), "PNG");
      }
    }
  }
  return ok ? 0 : 1;
}
