// Converting text between UTF-8 and the code page of a language setting.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/result.h"

// iconv name of the code page: WINDOWS-1252 for 0..3, GB2312 for 4, BIG5 above.
const char* CodePageOfLanguage(int language);

// One character (one UTF-8 sequence) in the language's code page: one byte, or
// two for a double-byte character. Fails when the code page cannot hold it.
Result<std::string> EncodeCharacter(std::string_view utf8Character, int language);

// UTF-8 text in the language's code page, one converter for the whole text;
// each character the code page cannot hold becomes `unencodable` (empty: left out).
std::string EncodeText(std::string_view utf8, int language, std::string_view unencodable);

// UTF-8 text in the language's code page, or the first character the code page cannot hold.
Result<std::string> EncodeTextExactly(std::string_view utf8, int language);

// Bytes in the language's code page as UTF-8; bytes that do not decode become U+FFFD.
std::string DecodeToUtf8(std::string_view bytes, int language);

// Length of the UTF-8 sequence starting at text[at] (1 for a stray byte).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);
