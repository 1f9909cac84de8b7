// signctl's message markup: UTF-8 text with {NNNN} codes, {pic:PATH} pictures, {{ for '{' and newlines.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/message_entry.h"
#include "model/result.h"

// Stores the picture file at path and gives its slot, or why it cannot.
using PicturePlacer = std::function<Result<int>(const std::string& path)>;

// The entries the markup stands for in the code page of language. A character
// the code page cannot hold, a control character or a malformed '{' fails with
// a reason that names it and its position (counted in characters from 1). Each
// {pic:PATH} goes to placePicture, in order, and becomes its slot's picture
// code; its failure is the markup's, and without a placer pictures are refused.
Result<std::vector<MessageEntry>> EntriesFromMarkup(std::string_view markup, int language,
                                                    const PicturePlacer& placePicture = {});
