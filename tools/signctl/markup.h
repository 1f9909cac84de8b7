// signctl's message markup: UTF-8 text with {NNNN} codes, {{ for '{' and newlines.
#pragma once

#include <string_view>
#include <vector>

#include "model/message_entry.h"
#include "model/result.h"

// The entries the markup stands for in the code page of language. A character
// the code page cannot hold, a control character or a malformed '{' fails with
// a reason that names it and its position (counted in characters from 1).
Result<std::vector<MessageEntry>> EntriesFromMarkup(std::string_view markup, int language);
