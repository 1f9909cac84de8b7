// signctl preview: the LED preview of one row of a message, as a PNG picture or as text.
#include <climits>
#include <memory>

#include "model/message_file.h"
#include "model/program_folder.h"
#include "model/settings.h"
#include "preview/preview.h"
#include "preview/preview_geometry.h"
#include "preview/preview_text.h"
#include "preview/row_layout.h"
#include "preview/row_preview.h"
#include "tools/signctl/commands.h"
#include "tools/signctl/common_options.h"
#include "tools/signctl/png_output.h"
#include "ui/dot_painter.h"

namespace {

// The margin handed to PaintSignPanel around the painted dots.
constexpr int kImageMargin = 8;

// A dimension option as typed, or the fallback when absent; none after a usage error.
std::optional<int> SizeOption(const ParsedArgs& args, std::string_view name, int fallback, std::ostream& err) {
  const auto text = args.Option(name);
  if (!text) return fallback;
  // Any 32-bit value, negative included, passes here; ClampSignSize below turns it into a size a
  // sign has.
  const auto value = ParseInteger(*text, INT32_MIN, INT32_MAX);
  if (!value) {
    err << "signctl preview: " << name << " takes a number of dots, not '" << *text << "'\n";
    return std::nullopt;
  }
  return static_cast<int>(*value);
}

int RunPreview(const ParsedArgs& args, std::ostream& out, std::ostream& err) {
  const auto output = args.Option("-o");
  const bool text = args.Flag("--text");
  // Exactly one file and exactly one output are required: -o together with --text, or neither of
  // them, is a usage error.
  if (args.positional.size() != 1 || output.has_value() == text) {
    err << "signctl preview: expected FILE.msg and one of -o OUT.png or --text\nusage: signctl "
        << kPreviewCommand.usage << "\n";
    return kExitUsage;
  }
  Settings settings;
  // setup.ini in the home folder supplies the default height, width and language. Its result is
  // not checked, so settings keep whatever LoadSettings leaves in them.
  LoadSettings(settings, RunningProgramFolders().home);
  const auto height = SizeOption(args, "--height", settings.SignHeight, err);
  // Each option is parsed only after the one before it succeeded. Only the first bad option is
  // reported, and the single check of language covers all three.
  const auto width = height ? SizeOption(args, "--width", settings.SignWidth, err) : std::nullopt;
  const auto language = !width                      ? std::nullopt
                        : args.Option("--language") ? LanguageOption(args, "preview", err)
                                                    : std::optional<int>(settings.Language);
  if (!language) return kExitUsage;
  std::int32_t row = 0;
  if (const auto rowText = args.Option("--row")) {
    // Rows count from 0 here; whether the message has that row is left to BuildRowPreview.
    const auto value = ParseInteger(*rowText, 0, INT32_MAX);
    if (!value) {
      err << "signctl preview: --row takes a row number from 0, not '" << *rowText << "'\n";
      return kExitUsage;
    }
    row = static_cast<std::int32_t>(*value);
  }
  // The sign size rule of every reader, also for sizes typed here.
  const SignSize size = ClampSignSize(*height, *width);
  // The note appears only when a typed size changed. A size from setup.ini is clamped silently.
  // For example, --height 5 with a 60-dot width shows 7 x 60 and prints this note.
  if (size != SignSize{*height, *width} && (args.Option("--height") || args.Option("--width"))) {
    err << "signctl preview: signs are " << kMinSignHeight << " to " << kMaxSignHeight << " dots high and "
        << kMinSignWidth << " to " << kMaxSignWidth << " dots wide; showing " << size.height << " x " << size.width
        << "\n";
  }
  // The settings are rewritten so the rows are laid out for the size and language actually shown.
  settings.SignHeight = size.height;
  settings.SignWidth = size.width;
  settings.Language = *language;

  auto model = std::make_unique<VXM48_SIGN>();
  if (Status loaded = TryLoadMessageFile(*model, args.positional[0]); !loaded) {
    err << "signctl preview: " << loaded.Reason() << "\n";
    return kExitFailure;
  }
  // The rows exactly as the editor lays them out.
  auto planes = std::make_unique<PreviewPlanes>();
  // Fills planes for the chosen row and reports whether that row exists, how many rows the message
  // has and how many entries were unknown.
  const RowPreview preview = BuildRowPreview(*model, row, settings, *planes);
  if (!preview.built) {
    err << "signctl preview: " << args.positional[0] << " has " << preview.rows << " rows, so there is no row " << row
        << "\n";
    return kExitFailure;
  }
  // One line per unknown entry, each in the same wording as the program's own message.
  for (int i = 0; i < preview.unknownEntries; ++i) err << "signctl preview: No such vxm-48 font type!\n";

  if (text) {
    // The text and the PNG both draw the same planes at the clamped size.
    out << PreviewText(*planes, size.height, size.width);
    return kExitOk;
  }
  // *output is set here because text is false and exactly one of the two outputs was checked
  // above.
  return WritePng(PaintSignPanel(*planes, size.height, size.width, kImageMargin), *output, "preview", out, err);
}

}  // namespace

const SubCommand kPreviewCommand{
    "preview",
    "preview FILE.msg [--row N] [--height H] [--width W] [--language L] (-o OUT.png | --text)",
    "Shows row N (default 0) of the message, as the editor lays its rows out, the way the\n"
    "preview below the editor lights it on a sign of H x W dots (default: the sign size in\n"
    "setup.ini of the home folder; without one, 7 x 60; sizes no sign has become the nearest:\n"
    "below 7 high 7, below 32 wide 60, above 60 x 256 the largest) in language L (default:\n"
    "the one in setup.ini).\n"
    "-o writes the dots as a PNG picture ('-' is standard output); --text prints H lines\n"
    "of W characters: '.' off, 'R' red, 'G' green, 'Y' both.\n",
    {"-o", "--row", "--height", "--width", "--language"},
    {"--text"},
    RunPreview,
};
