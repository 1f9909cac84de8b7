// signctl dump: the entries and pictures of a message file, as text or JSON.
#include <cstdio>
#include <memory>
#include <string>

#include "model/code_catalogue.h"
#include "model/message_file.h"
#include "model/text_codec.h"
#include "protocol/encoder.h"
#include "tools/signctl/commands.h"

namespace {

// Formats one byte as "0x" and two uppercase hexadecimal digits, so 10 becomes "0x0A"; the
// 8-character buffer holds those 4 characters and the terminator.
std::string Hex(std::uint8_t byte) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", byte);
  return text;
}

// Walks every byte of the entry's content, not only the code's digits, so any byte outside
// printable ASCII (0x20 to 0x7E) shows as '?' in the text.
std::string CodeText(const MessageEntry& entry) {
  std::string text;
  for (std::uint8_t byte : entry.content) text += (byte >= 0x20 && byte < 0x7F) ? static_cast<char>(byte) : '?';
  return text;
}

// Chooses the text by the entry's kind; a kind value outside the four handled cases leaves the
// switch and is reported as "unknown kind" with its number.
std::string Meaning(const MessageEntry& entry) {
  switch (static_cast<EntryKind>(entry.kind)) {
    case EntryKind::Character: {
      const std::uint8_t byte = entry.content[0];
      // Printable ASCII is quoted as it stands, so 0x41 gives "character 'A'".
      if (byte >= 0x20 && byte < 0x7F) return "character '" + std::string(1, static_cast<char>(byte)) + "'";
      // Single-byte characters are Windows-1252 in every language that makes them.
      if (byte >= 0xA0)
        return "character '" + DecodeToUtf8(std::string(1, static_cast<char>(byte)), 0) + "' " + Hex(byte);
      // Reached for control bytes, 0x7F and 0x80 to 0x9F, which get only their hexadecimal value,
      // so 0x85 gives "character 0x85".
      return "character " + Hex(byte);
    }
    case EntryKind::DoubleByte:
      return "double-byte " + Hex(entry.content[0]) + " " + Hex(entry.content[1]);
    case EntryKind::Code: {
      // CodeNumberOf gives nothing when the content is not four digits; the raw bytes are then
      // shown through CodeText rather than a catalogue description.
      const auto code = CodeNumberOf(entry);
      if (!code) return "code \"" + CodeText(entry) + "\" (not four digits)";
      return "code " + CodeText(entry) + "  " + DescribeCode(*code);
    }
    case EntryKind::LineBreak:
      return "line break";
  }
  return "unknown kind " + std::to_string(entry.kind);
}

// Counts the slots for which SlotInUse holds, over all kPictureSlots slots.
int PicturesInUse(const VXM48_SIGN& model) {
  int used = 0;
  for (int slot = 0; slot < kPictureSlots; ++slot) used += model.SlotInUse(slot) ? 1 : 0;
  return used;
}

// Prints a heading with the entry and picture counts, one numbered line per entry, then one line
// per picture in use, in slot order.
void DumpText(const VXM48_SIGN& model, const std::string& path, std::ostream& out) {
  out << path << ": " << model.Count() << " entries, " << PicturesInUse(model) << " pictures\n";
  for (std::int32_t i = 0; i < model.Count(); ++i) {
    char index[16];
    // Right-aligns the index in six columns and adds two spaces, so 7 becomes "     7  "; the
    // 16-byte buffer leaves room for any int32 value.
    std::snprintf(index, sizeof index, "%6d  ", i);
    out << index << Meaning(model.Entry(i)) << "\n";
  }
  for (int slot = 0; slot < kPictureSlots; ++slot) {
    if (model.SlotInUse(slot)) out << DescribePicture(slot, model.Picture(slot)) << "\n";
  }
}

// Writes one JSON object with no spaces: "flags" has a value for every slot, while "pictures"
// lists only the slots in use.
void DumpJson(const VXM48_SIGN& model, std::ostream& out) {
  out << "{\"count\":" << model.Count() << ",\"entries\":[";
  for (std::int32_t i = 0; i < model.Count(); ++i) {
    const MessageEntry& entry = model.Entry(i);
    char content[16];
    // Each content byte is printed as two hexadecimal digits, so bytes 0x33 0x30 0x30 0x31 give
    // "33303031"; the 8 digits and the terminator fit the 16-byte buffer.
    std::snprintf(content, sizeof content, "%02X%02X%02X%02X", entry.content[0], entry.content[1], entry.content[2],
                  entry.content[3]);
    // int{} makes the stream print the kind as a number even if its type is a character type; the
    // comma is written before every entry but the first.
    out << (i ? "," : "") << "{\"kind\":" << int{entry.kind} << ",\"content\":\"" << content << "\"}";
  }
  out << "],\"flags\":[";
  for (int slot = 0; slot < kPictureSlots; ++slot) out << (slot ? "," : "") << model.PictureFlag(slot);
  out << "],\"pictures\":[";
  // A separate flag decides the comma here, because skipped slots mean the first picture written
  // need not be slot 0.
  bool first = true;
  for (int slot = 0; slot < kPictureSlots; ++slot) {
    if (!model.SlotInUse(slot)) continue;
    const PictureGeometry g = GeometryOf(model.Picture(slot));
    out << (first ? "" : ",") << "{\"slot\":" << slot << ",\"letter\":\"" << SlotLetter(slot)
        << "\",\"height\":" << g.height << ",\"width\":" << g.width << "}";
    first = false;
  }
  out << "]}\n";
}

// Needs exactly one positional argument; a wrong count is a usage error, a load failure is a plain
// failure, and --json picks the JSON output over the text.
int RunDump(const ParsedArgs& args, std::ostream& out, std::ostream& err) {
  if (args.positional.size() != 1) {
    err << "signctl dump: expected one FILE.msg\nusage: signctl " << kDumpCommand.usage << "\n";
    return kExitUsage;
  }
  auto model = std::make_unique<VXM48_SIGN>();
  if (Status loaded = TryLoadMessageFile(*model, args.positional[0]); !loaded) {
    err << "signctl dump: " << loaded.Reason() << "\n";
    return kExitFailure;
  }
  if (args.Flag("--json")) {
    DumpJson(*model, out);
  } else {
    DumpText(*model, args.positional[0], out);
  }
  return kExitOk;
}

}  // namespace

// Registers "dump" with its usage and help, no options that take values, the --json flag, and
// RunDump as its handler.
const SubCommand kDumpCommand{
    "dump",
    "dump [--json] FILE.msg",
    "Lists each entry of a message file with its meaning (codes show their catalogue\n"
    "name and line position), then the pictures in use, one line each: label, height and\n"
    "width (\"a: 16 x 160\"), with \"(sent as 94 rows)\" for a picture whose rows a send clips.\n"
    "--json prints one object with count, entries (kind and the four content bytes in\n"
    "hexadecimal), flags and pictures.\n",
    {},
    {"--json"},
    RunDump,
};
