// Translating entries, codes and pictures into sign commands.
#include "protocol/encoder.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "model/code_catalogue.h"
#include "protocol/command_file.h"

namespace {

// Every control function of the sign is this character and one more.
constexpr std::uint8_t kControlMark = ']';
// Every block opens with "]!", the sign's address and "]\"" and ends with "]$]$"; "]," is the line
// break inside a message.
constexpr std::string_view kStartMark = "]!";
constexpr std::string_view kBodyMark = "]\"";
constexpr std::string_view kBlockEnd = "]$]$";
constexpr std::string_view kLineBreak = "],";

// Writer and Scheduler swap the prefixes of kFill and kMiddle: kFill gives "];0" for Writer and
// "]; " for Scheduler, kMiddle the reverse; any other value falls back to "]; ".
std::string_view PositionPrefix(LinePosition position, PrefixVariant prefixes) {
  switch (position) {
    case kFill:
      return prefixes == PrefixVariant::Writer ? "];0" : "]; ";
    case kMiddle:
      return prefixes == PrefixVariant::Writer ? "]; " : "];0";
    case kTop:
      return "];\"";
    case kBottom:
      return "];&";
  }
  return "]; ";
}

void Append(std::vector<std::uint8_t>& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

void AppendHeader(std::vector<std::uint8_t>& out, const std::string& address) {
  Append(out, kStartMark);
  Append(out, address);
  Append(out, kBodyMark);
}

// Bytes of an entry, up to its first zero byte.
void AppendContent(std::vector<std::uint8_t>& out, const MessageEntry& entry, std::size_t bytes) {
  // Stops at the byte count or at the first zero byte, whichever comes first, so a character entry
  // with a zero byte adds nothing.
  for (std::size_t i = 0; i < bytes && entry.content[i] != 0; ++i) out.push_back(entry.content[i]);
}

void AppendEntry(std::vector<std::uint8_t>& out, const MessageEntry& entry, const EncodeTarget& target) {
  switch (static_cast<EntryKind>(entry.kind)) {
    case EntryKind::Character:
      AppendContent(out, entry, 1);
      break;
    case EntryKind::DoubleByte:
      AppendContent(out, entry, 2);
      break;
    case EntryKind::Code:
      if (const auto code = CodeNumberOf(entry)) {
        Append(out, CodeCommand(*code, target.prefixes, target.pictureLabel));
      } else {
        AppendContent(out, entry, 4);
      }
      break;
    case EntryKind::LineBreak:
      Append(out, kLineBreak);
      break;
    default:
      break;  // only a damaged file holds other kinds
  }
}

// Each dot byte goes out as two characters 0x30 + nibble, high nibble first.
void AppendNibbles(std::vector<std::uint8_t>& out, std::uint8_t byte) {
  // Byte 0xA7 gives 0x3A (':') and 0x37 ('7'); every output character lies in 0x30..0x3F.
  out.push_back(static_cast<std::uint8_t>(0x30 + (byte >> 4)));
  out.push_back(static_cast<std::uint8_t>(0x30 + (byte & 0x0F)));
}

// Pictures taller than kMaxSentPictureRows are cut to that many rows when sent.
int SentRows(const PictureGeometry& g) { return std::min(g.rows, kMaxSentPictureRows); }

void AppendPictureBlock(std::vector<std::uint8_t>& out, const PictureRecord& record, std::uint8_t label,
                        const std::string& address) {
  const PictureGeometry g = GeometryOf(record);
  const int rows = SentRows(g);
  AppendHeader(out, address);
  out.push_back('S');
  out.push_back(label);
  // Row and group counts go out as single bytes offset by 0x20, so 16 rows become 0x30.
  out.push_back(static_cast<std::uint8_t>(rows + 0x20));
  out.push_back(static_cast<std::uint8_t>(g.groups + 0x20));
  // Plane 0 of every row and group is sent in full before plane 1, each byte read at DotOffset
  // plus the plane number, so the block carries 2 x rows x groups dot bytes, each as two
  // characters.
  for (int plane = 0; plane < 2; ++plane) {
    for (int row = 0; row < rows; ++row) {
      for (int group = 0; group < g.groups; ++group) AppendNibbles(out, record[DotOffset(g, row, group) + plane]);
    }
  }
  Append(out, kBlockEnd);
  out.push_back(kCheckpointByte);
}

}  // namespace

EncodeTarget WriterTarget(int signIdIndex) {
  char address[8];
  // The low byte of the index as two upper-case hex digits after 'Z': index 10 gives "Z0A", index
  // 300 (0x12C) gives "Z2C".
  std::snprintf(address, sizeof address, "Z%02X", signIdIndex & 0xFF);
  EncodeTarget target;
  target.address = address;
  // The file label, prefixes and closing command keep their EncodeTarget defaults.
  target.pictureLabel = [](int slot) { return static_cast<std::uint8_t>(SlotLetter(slot)); };
  return target;
}

EncodeTarget SchedulerTarget(std::string address, std::uint8_t fileLabel,
                             std::function<std::uint8_t(int slot)> pictureLabel) {
  EncodeTarget target;
  target.address = std::move(address);
  target.fileLabel = fileLabel;
  target.prefixes = PrefixVariant::Scheduler;
  target.pictureLabel = std::move(pictureLabel);
  // Scheduler streams end without the closing "E" block.
  target.closingCommand = false;
  return target;
}

std::string CodeCommand(int code, PrefixVariant prefixes, const std::function<std::uint8_t(int slot)>& pictureLabel) {
  const CodeRange* range = RangeOfCode(code);
  // A code outside every range is sent as four-digit decimal text, e.g. 7 as "0007".
  if (range == nullptr) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04d", code);
    return digits;
  }
  // The index counts from the start of the code's range and picks the entry in that family's
  // table.
  const auto index = static_cast<std::size_t>(code - range->first);
  switch (range->family) {
    case CodeFamily::Action:
    case CodeFamily::Animation: {
      const auto positioned = *PositionedCodeOf(code);
      return std::string(PositionPrefix(positioned.position, prefixes)) + std::string(positioned.item->mode);
    }
    case CodeFamily::Font:
      return std::string(kFonts[index].command);
    case CodeFamily::Colour:
      return std::string(kColours[index].command);
    case CodeFamily::Option:
      return std::string(kOptions[index].command);
    case CodeFamily::Picture:
      // The label comes from target for the slot number, so Writer and Scheduler can name the same
      // slot differently.
      return std::string("]?P") + static_cast<char>(pictureLabel(static_cast<int>(index)));
    case CodeFamily::StringFile:
      return std::string("]0") + StringFileLabel(code);
  }
  return {};
}

std::vector<std::uint8_t> EncodeMessage(const VXM48_SIGN& model, const EncodeTarget& target) {
  std::vector<std::uint8_t> out;
  out.reserve(64 + 4 * static_cast<std::size_t>(model.Count()));

  // The message block is the header, 'A', the file label, the entries, the block end and the
  // checkpoint byte; picture blocks follow in slot order, one for each slot in use.
  AppendHeader(out, target.address);
  out.push_back('A');
  out.push_back(target.fileLabel);
  for (const MessageEntry& entry : model.Entries()) AppendEntry(out, entry, target);
  Append(out, kBlockEnd);
  out.push_back(kCheckpointByte);

  for (int slot = 0; slot < kPictureSlots; ++slot) {
    if (model.SlotInUse(slot)) AppendPictureBlock(out, model.Picture(slot), target.pictureLabel(slot), target.address);
  }

  // The closing block ends with "]$]$" but carries no checkpoint byte.
  if (target.closingCommand) {
    AppendHeader(out, target.address);
    Append(out, "E.  ");
    out.push_back(target.fileLabel);
    Append(out, kBlockEnd);
  }
  return out;
}

std::optional<std::int32_t> FirstCommandMark(const VXM48_SIGN& model) {
  const auto entries = model.Entries();
  // Only Character entries are checked, so a ']' inside a DoubleByte or Code entry is not matched.
  const auto bracket = std::find_if(entries.begin(), entries.end(), [](const MessageEntry& entry) {
    return entry.Is(EntryKind::Character) && entry.content[0] == kControlMark;
  });
  if (bracket == entries.end()) return std::nullopt;
  return static_cast<std::int32_t>(bracket - entries.begin());
}

std::string CommandMarkReason(std::string_view place) {
  return std::string(place) +
         " of the message is ']', which the sign reads as the start of a command; the sign cannot show it.";
}

Status CheckSendable(const VXM48_SIGN& model) {
  const std::optional<std::int32_t> bracket = FirstCommandMark(model);
  if (!bracket) return {};
  // The zero-based index is shown counted from one: index 4 becomes "Character 5".
  return Failure{CommandMarkReason("Character " + std::to_string(*bracket + 1))};
}

std::vector<std::uint8_t> EncodeForSend(const VXM48_SIGN& model, const EncodeTarget& target) {
  // A copy, so that a send never changes the message it was given.
  auto recounted = std::make_unique<VXM48_SIGN>(model);
  // EncodeMessage sees only the recounted copy.
  recounted->RecountPictures();
  return EncodeMessage(*recounted, target);
}

std::string DescribePicture(int slot, const PictureRecord& record) {
  const PictureGeometry g = GeometryOf(record);
  std::string text =
      std::string(1, SlotLetter(slot)) + ": " + std::to_string(g.height) + " x " + std::to_string(g.width);
  // The note is added only when fewer rows are sent than the picture's height.
  if (SentRows(g) < g.height) text += " (sent as " + std::to_string(SentRows(g)) + " rows)";
  return text;
}

std::vector<std::string> ClippedPictures(const VXM48_SIGN& model) {
  std::vector<std::string> clipped;
  // Only the slots the message calls are checked, not every slot in use.
  const auto called = model.CalledPictureSlots();
  for (int slot = 0; slot < kPictureSlots; ++slot) {
    if (!called[slot]) continue;
    const PictureGeometry g = GeometryOf(model.Picture(slot));
    if (SentRows(g) < g.height) clipped.push_back(DescribePicture(slot, model.Picture(slot)));
  }
  return clipped;
}
