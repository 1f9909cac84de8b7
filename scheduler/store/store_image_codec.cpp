// Explicit byte encoding of the store image, in the order and widths of group.dat.
#include "scheduler/store/store_image_codec.h"

#include <algorithm>

#include "model/byte_io.h"

namespace {

// Writes fields one after another into a buffer of the image's size.
class ImageWriter {
 public:
  explicit ImageWriter(std::vector<std::uint8_t>& out) : at_(out.begin()) {}
  template <std::size_t N>
  void Bytes(const std::array<std::uint8_t, N>& field) {
    at_ = std::copy(field.begin(), field.end(), at_);
  }
  void Int(std::int32_t value) { at_ = StoreInt32LE(at_, value); }

 private:
  std::vector<std::uint8_t>::iterator at_;
};

// Reads fields one after another from the image's bytes.
class ImageReader {
 public:
  explicit ImageReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  template <std::size_t N>
  void Bytes(std::array<std::uint8_t, N>& field) {
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(at_), N, field.begin());
    at_ += N;
  }
  void Int(std::int32_t& value) {
    value = ReadInt32LE(bytes_.subspan(at_).first<4>());
    at_ += 4;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

// One field list for both directions, so that reading and writing cannot drift apart.
template <typename Io, typename Image>
void VisitImage(Io& io, Image& image) {
  for (auto& record : image.reserved) io.Bytes(record);
  for (auto& site : image.sites) {
    io.Bytes(site.name);
    io.Int(site.reserved);
    io.Bytes(site.addressList);
    io.Int(site.dimLevel);
    io.Int(site.dimOnTime);
    io.Int(site.dimOffTime);
    for (auto& message : site.messages) {
      io.Bytes(message.fileName);
      io.Int(message.dayMask);
      io.Int(message.startTime);
      io.Int(message.reserved);
      io.Int(message.stopTime);
    }
    io.Int(site.messageCount);
    io.Int(site.port);
  }
  for (auto& group : image.groups) {
    io.Bytes(group.name);
    for (auto& member : group.members) io.Int(member);
    io.Int(group.memberCount);
  }
  io.Int(image.groupCount);
  io.Int(image.siteCount);
  io.Int(image.defaultPort);
  io.Int(image.language);
}

}  // namespace

std::vector<std::uint8_t> EncodeStoreImage(const StoreImage& image) {
  std::vector<std::uint8_t> out(kStoreBytes);
  ImageWriter writer(out);
  VisitImage(writer, image);
  return out;
}

void DecodeStoreImage(std::span<const std::uint8_t, kStoreBytes> bytes, StoreImage& image) {
  ImageReader reader(bytes);
  VisitImage(reader, image);
}
