// JSON string escaping and hexadecimal dumps.
#include "model/json_text.h"

#include <cstdio>

namespace {

// Escapes quotes, backslashes and bytes below 0x20; bytes from 0x7F up are escaped too unless keepHigh.
std::string Quote(std::string_view bytes, bool keepHigh) {
  std::string out = "\"";
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || (byte >= 0x7F && !keepHigh)) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04X", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace

std::string JsonString(std::string_view bytes) { return Quote(bytes, false); }

std::string JsonUtf8String(std::string_view utf8) { return Quote(utf8, true); }

std::string HexOf(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(2 * bytes.size());
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0x0F];
  }
  return out;
}
