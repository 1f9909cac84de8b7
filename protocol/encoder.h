// The encoder: a message becomes the sign's command stream with checkpoints.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/result.h"
#include "model/vxm48_sign.h"

// Line-position prefixes differ between the two programs: Panel Scheduler
// exchanges those of FILL and MIDDLE.
enum class PrefixVariant { Writer, Scheduler };

struct EncodeTarget {
  std::string address;  // sign address of every command, e.g. "Z00"
  std::uint8_t fileLabel = 'Z';
  PrefixVariant prefixes = PrefixVariant::Writer;
  // Label of a picture slot, asked in stream order at each picture code and then
  // for each picture block; Panel Scheduler numbers pictures on first use.
  std::function<std::uint8_t(int slot)> pictureLabel;
  bool closingCommand = true;  // the sequence command "E.  Z" ends Panel Writer's file
};

// Panel Writer's target for the Sign ID list index 0..255: address "Z" + two hex digits.
EncodeTarget WriterTarget(int signIdIndex);
// Panel Scheduler's target for a site's address text, a file label and the picture labels.
EncodeTarget SchedulerTarget(std::string address, std::uint8_t fileLabel,
                             std::function<std::uint8_t(int slot)> pictureLabel);

// Rows of a picture block carry their count as one byte + 0x20; more rows than
// this would make that byte a control byte (or the checkpoint), so no more are sent.
inline constexpr int kMaxSentPictureRows = 0x7E - 0x20;

std::vector<std::uint8_t> EncodeMessage(const VXM48_SIGN& model, const EncodeTarget& target);

// Whether the sign can take the message as composed. The sign reads every ']' as the
// start of a command and the protocol has no escape for it, so a character ']' would
// arrive as another message: such a message is refused before anything is sent.
Status CheckSendable(const VXM48_SIGN& model);
// The entry of the first character ']', if any; and the refusal's text for a place named as the
// reader knows it ("Character 3", or the row and column an editor shows).
std::optional<std::int32_t> FirstCommandMark(const VXM48_SIGN& model);
std::string CommandMarkReason(std::string_view place);

// What every send encodes: the message with its pictures recounted first, so that
// a slot no picture code calls is not sent and every called slot is.
std::vector<std::uint8_t> EncodeForSend(const VXM48_SIGN& model, const EncodeTarget& target);

// "a: 16 x 160" (label, height, width), with " (sent as 94 rows)" when rows are clipped.
std::string DescribePicture(int slot, const PictureRecord& record);
// The descriptions of the pictures a send carries whose rows it clips.
std::vector<std::string> ClippedPictures(const VXM48_SIGN& model);

// The command text of one code number in a variant; the four digits when the
// number lies in no range.
std::string CodeCommand(int code, PrefixVariant prefixes, const std::function<std::uint8_t(int slot)>& pictureLabel);
