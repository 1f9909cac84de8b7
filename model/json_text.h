// Small JSON helpers for the tools: the virtual sign's log and state files, signctl's listings.
#pragma once

#include <string>
#include <string_view>

// A JSON string literal of bytes; bytes outside printable ASCII become \u00XX
// (each byte read as the Latin-1 character of its value).
std::string JsonString(std::string_view bytes);
// A JSON string literal of UTF-8 text: quotes, backslashes and control characters are escaped, the rest kept.
std::string JsonUtf8String(std::string_view utf8);

// Bytes as uppercase hexadecimal digit pairs.
std::string HexOf(std::string_view bytes);
