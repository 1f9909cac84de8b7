// Entries as plain text in the language's code page, and back, for the system clipboard.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/message_entry.h"

// Characters give their byte (a zero byte gives nothing), double-byte characters
// their lead and trail byte, codes nothing, line breaks a line feed.
std::string TextOfEntries(std::span<const MessageEntry> entries);

// CR LF, LF and a lone CR each give one line break; other bytes below 0x20 are
// skipped. In a Chinese language a byte of 0x80 or above pairs with the next
// byte as one double-byte character; a lead byte that ends the text is dropped.
std::vector<MessageEntry> EntriesFromText(std::string_view text, bool chinese);
