// Writing and reading .msg files, byte by byte, little-endian.
#include "model/message_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "model/byte_io.h"
#include "model/file_io.h"

// Writes straight into the model's count, entries, flags and pictures. It does no bounds checks of
// its own and relies on ParseMessage having checked every length first.
class MessageFileAccess {
 public:
  // Expects entryBytes to hold count five-byte entries, flagBytes 26 four-byte flags, and
  // recordBytes one record for each slot whose flag is kSlotInUse, in slot order.
  static void Store(VXM48_SIGN& model, std::int32_t count, std::span<const std::uint8_t> entryBytes,
                    std::span<const std::uint8_t> flagBytes, std::span<const std::uint8_t> recordBytes) {
    model.count_ = count;
    for (std::int32_t i = 0; i < count; ++i) {
      const std::uint8_t* e = entryBytes.data() + kEntryBytes * static_cast<std::size_t>(i);
      model.entries_[i] = MessageEntry{e[0], {e[1], e[2], e[3], e[4]}};
    }
    std::size_t next = 0;
    // Records are packed without gaps, and only slots flagged kSlotInUse take one. Any other flag
    // value is kept as read, and that slot's picture bytes stay as they were before.
    for (int slot = 0; slot < kPictureSlots; ++slot) {
      model.pictureFlags_[slot] = ReadInt32LE(flagBytes.subspan(4 * static_cast<std::size_t>(slot)).first<4>());
      if (model.pictureFlags_[slot] == kSlotInUse) {
        std::copy_n(recordBytes.begin() + static_cast<std::ptrdiff_t>(next), kPictureRecordBytes,
                    model.pictures_[slot].begin());
        next += kPictureRecordBytes;
      }
    }
  }
};

std::vector<std::uint8_t> SerializeMessage(const VXM48_SIGN& model) {
  int used = 0;
  // In-use slots are counted first so the output can be sized exactly. For example, 3 entries and
  // 2 pictures give 114 + 15 + 9216 = 9345 bytes.
  for (int slot = 0; slot < kPictureSlots; ++slot) used += model.SlotInUse(slot) ? 1 : 0;
  std::vector<std::uint8_t> out(kMessageFixedBytes + kEntryBytes * static_cast<std::size_t>(model.Count()) +
                                kPictureRecordBytes * static_cast<std::size_t>(used));
  auto at = std::copy(std::begin(kMessageMagic), std::end(kMessageMagic), out.begin());
  at = StoreInt32LE(at, model.Count());
  for (const MessageEntry& entry : model.Entries()) {
    *at++ = entry.kind;
    at = std::copy(entry.content.begin(), entry.content.end(), at);
  }
  *at++ = kMessageSeparator;
  // Every flag is written as stored, but records follow only for kSlotInUse slots, which is the
  // layout ParseMessage reads back.
  for (int slot = 0; slot < kPictureSlots; ++slot) at = StoreInt32LE(at, model.PictureFlag(slot));
  for (int slot = 0; slot < kPictureSlots; ++slot) {
    if (model.SlotInUse(slot)) at = std::copy(model.Picture(slot).begin(), model.Picture(slot).end(), at);
  }
  return out;
}

// Each length check comes before the read it guards, and the model is touched only by the final
// Store. So every failure leaves the model unchanged.
Status ParseMessage(std::span<const std::uint8_t> bytes, VXM48_SIGN& model) {
  if (bytes.size() < sizeof kMessageMagic ||
      !std::equal(std::begin(kMessageMagic), std::end(kMessageMagic), bytes.begin())) {
    return Failure{"not a message file (it does not start with \"VXM48\")"};
  }
  std::size_t at = sizeof kMessageMagic;
  if (bytes.size() < at + 4) return Failure{"the file ends before the entry count"};
  const std::int32_t count = ReadInt32LE(bytes.subspan(at).first<4>());
  at += 4;
  // Negative and over-capacity counts are rejected before the multiplication, so entryBytes
  // neither overflows nor exceeds the entry array.
  if (count < 0 || count > VXM48_SIGN::kCapacity) {
    return Failure{"entry count " + std::to_string(count) + " is outside 0.." + std::to_string(VXM48_SIGN::kCapacity)};
  }
  const std::size_t entryBytes = kEntryBytes * static_cast<std::size_t>(count);
  if (bytes.size() < at + entryBytes) return Failure{"the file ends inside the entries"};
  const auto entries = bytes.subspan(at, entryBytes);
  at += entryBytes;

  if (bytes.size() < at + 1) return Failure{"the file ends before the picture separator"};
  if (bytes[at] != kMessageSeparator) {
    char text[64];
    std::snprintf(text, sizeof text, "picture separator is 0x%02X, not 0x50", bytes[at]);
    return Failure{text};
  }
  ++at;
  const std::size_t flagBytes = 4 * kPictureSlots;
  if (bytes.size() < at + flagBytes) return Failure{"the file ends inside the picture flags"};
  const auto flags = bytes.subspan(at, flagBytes);
  at += flagBytes;

  std::size_t recordBytes = 0;
  // Only in-use slots add a record. Each one is checked before it is added, so the message names
  // the first slot whose record is cut short, for example 'c' for slot 2.
  for (int slot = 0; slot < kPictureSlots; ++slot) {
    if (ReadInt32LE(flags.subspan(4 * static_cast<std::size_t>(slot)).first<4>()) != kSlotInUse) continue;
    if (bytes.size() < at + recordBytes + kPictureRecordBytes) {
      return Failure{std::string("the file ends inside the picture of slot ") + SlotLetter(slot)};
    }
    recordBytes += kPictureRecordBytes;
  }
  // Bytes after the last record are ignored.
  MessageFileAccess::Store(model, count, entries, flags, bytes.subspan(at, recordBytes));
  return {};
}

Status TrySaveMessageFile(const VXM48_SIGN& model, const std::filesystem::path& path) {
  const auto bytes = SerializeMessage(model);
  return WriteFileAtomically(path, bytes);
}

Status TryLoadMessageFile(VXM48_SIGN& model, const std::filesystem::path& path) {
  auto bytes = ReadWholeFile(path, kMessageMaxBytes + 1024 * 1024);
  if (!bytes) return Failure{bytes.Reason()};
  // Parse failures get the path prefixed to them; read failures keep their own reason.
  if (Status parsed = ParseMessage(*bytes, model); !parsed) return Failure{path.string() + ": " + parsed.Reason()};
  return {};
}

// These bool forms drop the failure reason.
bool SaveMessageFile(const VXM48_SIGN& model, const std::filesystem::path& path) {
  return TrySaveMessageFile(model, path).Ok();
}

bool LoadMessageFile(VXM48_SIGN& model, const std::filesystem::path& path) {
  return TryLoadMessageFile(model, path).Ok();
}
