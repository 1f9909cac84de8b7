// signctl make: a message file from UTF-8 markup, with pictures converted as the picture dialog does.
#include <memory>
#include <string>

#include "model/message_file.h"
#include "model/picture_frame.h"
#include "tools/signctl/commands.h"
#include "tools/signctl/common_options.h"
#include "tools/signctl/markup.h"
#include "writer/decoders/picture_file.h"
#include "writer/engine/picture_conversion.h"
#include "writer/engine/picture_placing.h"

namespace {

// The default frame of 16 lines by 160 columns, the one the help text gives for --lines and
// --cols.
constexpr PictureFrame kDefaultFrame{16, 160};

// A frame option, or the default; none after a usage error.
std::optional<int> FrameOption(const ParsedArgs& args, std::string_view name, int fallback, std::ostream& err) {
  // A missing option gives the fallback; a value outside 0 to 65535 or a non-number is a usage
  // error.
  const auto text = args.Option(name);
  if (!text) return fallback;
  const auto value = ParseInteger(*text, 0, 65535);
  if (!value) {
    err << "signctl make: " << name << " takes a number from 0, not '" << *text << "'\n";
    return std::nullopt;
  }
  return static_cast<int>(*value);
}

int RunMake(const ParsedArgs& args, std::ostream& /*out*/, std::ostream& err) {
  if (args.positional.size() != 2) {
    err << "signctl make: expected OUT.msg and TEXT\nusage: signctl " << kMakeCommand.usage << "\n";
    return kExitUsage;
  }
  const auto language = LanguageOption(args, "make", err);
  // Each option is read only if the one before it succeeded, so a single bad option gives one
  // message and leaves cols empty.
  const auto lines = language ? FrameOption(args, "--lines", kDefaultFrame.lines, err) : std::nullopt;
  const auto cols = lines ? FrameOption(args, "--cols", kDefaultFrame.cols, err) : std::nullopt;
  if (!cols) return kExitUsage;
  // An out-of-range frame is clamped and reported, but the command goes on with the clamped frame.
  const PictureFrame frame = ClampPictureFrame({*lines, *cols});
  if (frame != PictureFrame{*lines, *cols}) {
    err << "signctl make: a picture has at most 94 lines and 4,605 bytes of dots; the frame is " << frame.lines
        << " lines by " << frame.cols << " columns\n";
  }

  // The model starts empty; pictures are stored in it while the markup is read, and the entries
  // are inserted afterwards.
  auto model = std::make_unique<VXM48_SIGN>();
  // Each picture: decoded, cropped and reduced as the dialog does, into the next free slot.
  const PicturePlacer placePicture = [&](const std::string& path) -> Result<int> {
    // A picture that cannot be decoded or has no free slot ends the markup reading with that
    // reason; a picture with no lit dot only draws a note and is still placed.
    const Result<RgbImage> image = DecodePictureFile(path);
    if (!image) return Failure{"cannot read the picture " + path + ": " + image.Reason()};
    const RgbImage preview = CropAndReduce(*image, frame, false);
    const std::optional<int> slot = StorePicture(*model, RecordOfPreview(preview));
    if (!slot) return Failure{"cannot place the picture " + path + ": a message holds at most 26 pictures"};
    if (!LightsAnyDot(preview)) err << "signctl make: " << path << ": " << kNoLitDotNote << "\n";
    return *slot;
  };
  // The placer runs once for each {pic:PATH}, so pictures already in the model are dropped when a
  // later error stops the command before saving.
  const auto entries = EntriesFromMarkup(args.positional[1], *language, placePicture);
  if (!entries) {
    err << "signctl make: " << entries.Reason() << "\n";
    return kExitFailure;
  }
  // InsertEntries returns how many entries went in; fewer than given means the capacity was
  // exceeded, and no file is written.
  if (model->InsertEntries(0, *entries) != static_cast<std::int32_t>(entries->size())) {
    err << "signctl make: the text makes " << entries->size() << " entries; a message holds at most "
        << VXM48_SIGN::kCapacity << "\n";
    return kExitFailure;
  }
  if (Status saved = TrySaveMessageFile(*model, args.positional[0]); !saved) {
    err << "signctl make: cannot write " << saved.Reason() << "\n";
    return kExitFailure;
  }
  return kExitOk;
}

}  // namespace

// Registers "make", with --language, --lines and --cols as options that take values and no flags.
const SubCommand kMakeCommand{
    "make",
    "make OUT.msg [--language N] [--lines N] [--cols N] TEXT",
    "Writes a message file from TEXT, UTF-8 markup:\n"
    "  characters    one entry each, in the code page of language N (default 0:\n"
    "                Windows-1252; 4: GB2312; 5 and above: Big5, double-byte entries)\n"
    "  {NNNN}        one code entry, e.g. {3001} for green, {1013} Roll Up at MIDDLE\n"
    "  {pic:PATH}    a picture from a JPEG, BMP, PNG, EMF or WMF file: its top-left\n"
    "                corner in a frame of --lines (default 16) by --cols (default 160)\n"
    "                dots, as the picture dialog converts it, in the next free slot\n"
    "                (a, b, c ...), and its picture code (6000, 6001 ...) at that place\n"
    "  {{            a literal '{'\n"
    "  newline       a line break entry\n"
    "A character the code page cannot hold, a malformed '{', a picture that cannot be read\n"
    "and a 27th picture are errors, and no file is written.\n",
    {"--language", "--lines", "--cols"},
    {},
    RunMake,
};
