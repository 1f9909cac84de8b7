// SHA-256 through Nettle: a standard digest, collision-resistant even against crafted files, and fast.
#include "scheduler/transmit/fingerprint.h"

#include <nettle/sha2.h>

// The Nettle context is kept out of the header and held through a pointer, which is what lets the
// hasher be moved.
struct FingerprintHasher::Context {
  sha256_ctx sha;
};

FingerprintHasher::FingerprintHasher() : context_(std::make_unique<Context>()) { sha256_init(&context_->sha); }
FingerprintHasher::~FingerprintHasher() = default;
FingerprintHasher::FingerprintHasher(FingerprintHasher&&) noexcept = default;
FingerprintHasher& FingerprintHasher::operator=(FingerprintHasher&&) noexcept = default;

FingerprintHasher& FingerprintHasher::Add(std::span<const std::uint8_t> piece) {
  // The piece's length goes in as eight bytes, least significant first: a 300-byte piece gives 2C
  // 01 00 00 00 00 00 00.
  std::array<std::uint8_t, 8> length{};
  for (std::size_t index = 0; index < length.size(); ++index) {
    length[index] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(piece.size()) >> (8 * index));
  }
  // The length comes before the content, so the pieces "ab", "c" hash differently from "a", "bc".
  sha256_update(&context_->sha, length.size(), length.data());
  sha256_update(&context_->sha, piece.size(), piece.data());
  return *this;
}

FingerprintHasher& FingerprintHasher::Add(std::string_view piece) {
  return Add({reinterpret_cast<const std::uint8_t*>(piece.data()), piece.size()});
}

Fingerprint FingerprintHasher::Digest() const {
  sha256_ctx copy = context_->sha;  // digesting resets the context; the pieces so far stay for more
  Fingerprint digest{};
  sha256_digest(&copy, digest.size(), digest.data());
  return digest;
}

// No length prefix is added here, so this is the plain SHA-256 of the bytes. It differs from a
// FingerprintHasher given the same bytes through Add.
Fingerprint FingerprintOf(std::span<const std::uint8_t> bytes) {
  sha256_ctx sha;
  sha256_init(&sha);
  sha256_update(&sha, bytes.size(), bytes.data());
  Fingerprint digest{};
  sha256_digest(&sha, digest.size(), digest.data());
  return digest;
}

std::string FingerprintText(const Fingerprint& fingerprint) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string text;
  text.reserve(fingerprint.size() * 2);
  for (const std::uint8_t byte : fingerprint) {
    // The high nibble comes first, so the byte 0x3A becomes "3a".
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0F];
  }
  return text;
}
