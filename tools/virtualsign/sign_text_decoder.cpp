// Decoding received text through the encoder's own command table.
#include "tools/virtualsign/sign_text_decoder.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "model/code_catalogue.h"
#include "model/settings.h"
#include "protocol/code_page.h"
#include "protocol/encoder.h"

namespace {

constexpr std::string_view kLineBreakCommand = "],";
constexpr std::string_view kPictureCall = "]?P";

// Every command the encoder writes for a code, longest first so that "]; n3"
// wins over "]; " followed by characters. Panel Scheduler's prefixes for FILL
// and MIDDLE are Panel Writer's exchanged, so reading with Panel Writer's only
// mixes up those two line positions, which the face does not use.
const std::vector<std::pair<std::string, int>>& CommandTable() {
  static const std::vector<std::pair<std::string, int>> table = [] {
    std::vector<std::pair<std::string, int>> commands;
    for (const CodeRange& range : kCodeRanges) {
      if (range.family == CodeFamily::Picture) continue;  // read by label below
      for (int code = range.first; code <= range.last; ++code) {
        commands.emplace_back(CodeCommand(code, PrefixVariant::Writer, nullptr), code);
      }
    }
    std::stable_sort(commands.begin(), commands.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    return commands;
  }();
  return table;
}

class TextReader {
 public:
  TextReader(int language, const std::map<char, SignPicture>& pictures, DecodedText& out)
      : chinese_(IsChineseLanguage(language)), pictures_(pictures), out_(out) {}

  void Read(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size() && !out_.truncated) i += ReadOne(bytes.substr(i));
  }

 private:
  // Reads one entry's bytes from the front of rest; how many it took.
  std::size_t ReadOne(std::string_view rest) {
    const auto byte = static_cast<std::uint8_t>(rest[0]);
    if (byte == ']') {
      if (rest.substr(0, kLineBreakCommand.size()) == kLineBreakCommand) {
        Append(MakeLineBreakEntry());
        return kLineBreakCommand.size();
      }
      if (rest.size() > kPictureCall.size() && rest.substr(0, kPictureCall.size()) == kPictureCall) {
        AppendPicture(rest[kPictureCall.size()]);
        return kPictureCall.size() + 1;
      }
      for (const auto& [command, code] : CommandTable()) {
        if (rest.substr(0, command.size()) == command) {
          Append(MakeCodeEntry(code));
          return command.size();
        }
      }
      // A ']' that starts no command was a character of the text.
    }
    if (byte >= 0x80 && chinese_) {
      if (rest.size() < 2) return 1;  // a lead byte cut off at the end shows nothing
      Append(MakeDoubleByteEntry(byte, static_cast<std::uint8_t>(rest[1])));
      return 2;
    }
    Append(MakeCharacterEntry(chinese_ ? byte : WindowsByte(byte)));
    return 1;
  }

  // A rewritten byte goes back to the Windows-1252 byte it was made from, so the
  // preview's remap makes the same sign character again; 0 is an unmapped character.
  static std::uint8_t WindowsByte(std::uint8_t byte) {
    if (byte < 0x80 && byte != 0) return byte;
    return WindowsByteOfSignCharacter(byte).value_or(byte);
  }

  void AppendPicture(char label) {
    const auto slot = SlotOf(label);
    if (!slot) {
      if (out_.missingPictures.find(label) == std::string::npos) out_.missingPictures += label;
      return;
    }
    Append(MakeCodeEntry(PictureCodeOfSlot(*slot)));
  }

  // The slot of a label: the one it got at its first call, else the next free one holding the sign's picture.
  std::optional<int> SlotOf(char label) {
    for (int slot = 0; slot < slotsUsed_; ++slot) {
      if (slotLabels_[slot] == label) return slot;
    }
    const auto picture = pictures_.find(label);
    if (picture == pictures_.end() || slotsUsed_ == kPictureSlots) return std::nullopt;
    const int slot = slotsUsed_++;
    slotLabels_[slot] = label;
    out_.model->Picture(slot) = RecordOfSignPicture(picture->second);
    out_.model->SetPictureFlag(slot, kSlotInUse);
    return slot;
  }

  void Append(const MessageEntry& entry) {
    if (!out_.model->AppendEntry(entry)) out_.truncated = true;
  }

  bool chinese_;
  const std::map<char, SignPicture>& pictures_;
  DecodedText& out_;
  std::array<char, kPictureSlots> slotLabels_{};
  int slotsUsed_ = 0;
};

}  // namespace

PictureRecord RecordOfSignPicture(const SignPicture& picture) {
  PictureRecord record{};
  // Rows whose groups would not fit the record are left out, as a stored picture's would be.
  const int groups = std::clamp(picture.groups, 0, 32);
  const int rowBytes = 2 * std::max(groups, 1);
  const int rows =
      std::clamp(picture.height, 0, static_cast<int>((kPictureRecordBytes - kPictureHeaderBytes) / rowBytes));
  record[0] = kPictureMarker;
  record[1] = static_cast<std::uint8_t>(rows);
  record[2] = static_cast<std::uint8_t>(8 * groups);  // 256 dots wrap to 0, which the header reads as 256
  const PictureGeometry g = GeometryOf(record);
  for (int row = 0; row < g.rows; ++row) {
    for (int group = 0; group < g.groups; ++group) {
      const std::size_t from = static_cast<std::size_t>(row) * static_cast<std::size_t>(picture.groups) + group;
      const std::size_t at = DotOffset(g, row, group);
      if (from < picture.red.size()) record[at] = static_cast<std::uint8_t>(picture.red[from]);
      if (from < picture.green.size()) record[at + 1] = static_cast<std::uint8_t>(picture.green[from]);
    }
  }
  return record;
}

DecodedText DecodeTextFile(std::string_view bytes, int language, const std::map<char, SignPicture>& pictures) {
  DecodedText decoded;
  decoded.model = std::make_unique<VXM48_SIGN>();
  TextReader(language, pictures, decoded).Read(bytes);
  return decoded;
}
