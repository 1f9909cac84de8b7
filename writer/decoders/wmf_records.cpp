// The records of a Windows metafile: where they start, whether they set a window, and a copy that plays in a given
// window.
#include "writer/decoders/wmf_records.h"

#include <algorithm>

#include "model/byte_io.h"
#include "writer/decoders/metafile_frame.h"

namespace {

constexpr std::size_t kPlaceableHeaderBytes = 22;
constexpr std::size_t kStandardHeaderBytes = 18;
constexpr std::size_t kSizeAt = 6;        // in the standard header: the file's size in 16-bit words
constexpr std::size_t kMaxRecordAt = 12;  // and its largest record's
constexpr std::uint16_t kEndRecord = 0x0000;
constexpr std::uint16_t kSetMapMode = 0x0103;
constexpr std::uint16_t kSetWindowOrg = 0x020B;
constexpr std::uint16_t kSetWindowExt = 0x020C;
constexpr std::uint16_t kSetViewportExt = 0x020E;
constexpr std::uint16_t kAnisotropic = 8;

std::uint32_t Word32At(std::span<const std::uint8_t> file, std::size_t at) {
  return static_cast<std::uint32_t>(ReadInt32LE(file.subspan(at).first<4>()));
}
std::uint16_t Word16At(std::span<const std::uint8_t> file, std::size_t at) {
  return static_cast<std::uint16_t>(ReadInt16LE(file.subspan(at).first<2>()));
}

void Append16(std::vector<std::uint8_t>& out, int value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

// One record: its size in words, its function, then its parameters.
void AppendRecord(std::vector<std::uint8_t>& out, std::uint16_t function, std::initializer_list<int> parameters) {
  AppendInt32LE(out, static_cast<std::int32_t>(3 + parameters.size()));
  Append16(out, function);
  for (const int parameter : parameters) Append16(out, parameter);
}

// Calls visit(offset, function) for each record in the file's order; stops as ReadWmfRecords says.
template <typename Visit>
void ForEachRecord(std::span<const std::uint8_t> file, std::size_t first, const Visit& visit) {
  std::size_t at = first;
  while (at + 6 <= file.size()) {
    const std::uint32_t words = Word32At(file, at);
    const std::uint16_t function = Word16At(file, at + 4);
    if (words < 3 || words > (file.size() - at) / 2) return;
    visit(at, function);
    if (function == kEndRecord) return;
    at += std::size_t{words} * 2;
  }
}

}  // namespace

Result<WmfRecords> ReadWmfRecords(std::span<const std::uint8_t> file) {
  WmfRecords records;
  records.first = (IsPlaceable(file) ? kPlaceableHeaderBytes : 0) + kStandardHeaderBytes;
  if (file.size() < records.first) return Failure{"the metafile ends within its header"};
  ForEachRecord(file, records.first, [&](std::size_t, std::uint16_t function) {
    if (function == kSetWindowOrg || function == kSetWindowExt) records.setsWindow = true;
  });
  return records;
}

std::vector<std::uint8_t> WithWindowFirst(std::span<const std::uint8_t> file, const WmfRecords& records,
                                          const WmfWindow& window, int viewportWidth, int viewportHeight) {
  std::vector<std::uint8_t> prelude;
  AppendRecord(prelude, kSetMapMode, {kAnisotropic});
  AppendRecord(prelude, kSetWindowOrg, {window.top, window.left});  // y before x, as the records store them
  AppendRecord(prelude, kSetWindowExt, {window.height, window.width});
  AppendRecord(prelude, kSetViewportExt, {viewportHeight, viewportWidth});

  std::vector<std::uint8_t> out(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(records.first));
  out.insert(out.end(), prelude.begin(), prelude.end());
  out.insert(out.end(), file.begin() + static_cast<std::ptrdiff_t>(records.first), file.end());
  ForEachRecord(out, records.first + prelude.size(), [&](std::size_t at, std::uint16_t function) {
    if (function == kSetMapMode && at + 8 <= out.size()) {
      out[at + 6] = kAnisotropic;
      out[at + 7] = 0;
    }
  });
  // The standard header counts the file's words and its largest record.
  const std::size_t header = records.first - kStandardHeaderBytes;
  const std::uint32_t size = Word32At(out, header + kSizeAt) + static_cast<std::uint32_t>(prelude.size() / 2);
  const std::uint32_t largest = std::max<std::uint32_t>(Word32At(out, header + kMaxRecordAt), 5);
  StoreInt32LE(out.begin() + static_cast<std::ptrdiff_t>(header + kSizeAt), static_cast<std::int32_t>(size));
  StoreInt32LE(out.begin() + static_cast<std::ptrdiff_t>(header + kMaxRecordAt), static_cast<std::int32_t>(largest));
  return out;
}
