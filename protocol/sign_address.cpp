// Reading address lists and matching addresses as the signs do.
#include "protocol/sign_address.h"

#include <cstdio>
#include <string>

namespace {

constexpr std::size_t kAddressLength = 3;

// Only spaces are trimmed; tabs and other blanks stay part of the piece.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

// Pieces between commas are trimmed and cut into three-character addresses; a shorter tail is
// dropped. For "Z00Z01, A2" this gives "Z00" and "Z01"; "A2" is too short and yields nothing, and
// an empty piece yields nothing either.
std::vector<std::string_view> AddressesOf(std::string_view list) {
  std::vector<std::string_view> addresses;
  while (!list.empty()) {
    const auto comma = list.find(',');
    const std::string_view piece = Trimmed(list.substr(0, comma));
    list.remove_prefix(comma == std::string_view::npos ? list.size() : comma + 1);
    for (std::size_t at = 0; at + kAddressLength <= piece.size(); at += kAddressLength) {
      addresses.push_back(piece.substr(at, kAddressLength));
    }
  }
  return addresses;
}

bool AddressReaches(std::string_view address, std::string_view signAddress) {
  // The broadcast address reaches every sign, whatever its length.
  if (address == kBroadcastAddress) return true;
  if (address.size() != signAddress.size()) return false;
  for (std::size_t i = 0; i < address.size(); ++i) {
    // Only a '?' in the sent address matches any character; a '?' in signAddress must be matched
    // exactly. "Z?1" reaches "Z01" and "Z91" but not "Z10".
    if (address[i] != '?' && address[i] != signAddress[i]) return false;
  }
  return true;
}

bool AddressesOverlap(std::string_view first, std::string_view second) {
  if (first == kBroadcastAddress || second == kBroadcastAddress) return true;
  if (first.size() != second.size()) return false;
  for (std::size_t i = 0; i < first.size(); ++i) {
    // Here a '?' on either side matches; "Z?1" and "Z0?" overlap because both reach "Z01".
    if (first[i] != '?' && second[i] != '?' && first[i] != second[i]) return false;
  }
  return true;
}

Status CheckAddressList(std::string_view list) {
  for (std::size_t at = 0; at < list.size(); ++at) {
    const auto byte = static_cast<unsigned char>(list[at]);
    // Places count from 1, and only the first offending character is reported.
    const std::string place = "Character " + std::to_string(at + 1) + " of the address list";
    if (byte == ']') {
      return Failure{place +
                     " is ']', which the sign reads as the start of a command: it would take another "
                     "command than the one sent."};
    }
    // Control bytes are those below 0x20 and 0x7F; bytes above 0x7F pass.
    if (byte < 0x20 || byte == 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02X", byte);
      return Failure{place + " is the control byte " + hex +
                     ", which has no place in an address: the sign would misread the command."};
    }
  }
  return {};
}
