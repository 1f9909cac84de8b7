// Fingerprints of what is sent: SHA-256 digests, so that a stored fingerprint means the same bytes for good.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

using Fingerprint = std::array<std::uint8_t, 32>;

// Lower-case hexadecimal, 64 characters: how the history stores and shows a fingerprint.
std::string FingerprintText(const Fingerprint& fingerprint);

// A digest over pieces; each piece goes in with its length, so that no two lists of pieces can run
// into the same bytes.
class FingerprintHasher {
 public:
  FingerprintHasher();
  ~FingerprintHasher();
  FingerprintHasher(FingerprintHasher&&) noexcept;
  FingerprintHasher& operator=(FingerprintHasher&&) noexcept;

  FingerprintHasher& Add(std::span<const std::uint8_t> piece);
  FingerprintHasher& Add(std::string_view piece);
  // The digest of the pieces so far; more may be added afterwards.
  Fingerprint Digest() const;

 private:
  struct Context;
  std::unique_ptr<Context> context_;
};

// The digest of one run of bytes, as a single piece.
Fingerprint FingerprintOf(std::span<const std::uint8_t> bytes);
