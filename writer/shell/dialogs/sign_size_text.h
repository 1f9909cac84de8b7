// Reading a sign size typed into the size boxes ("16 Pixels", "100").
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/settings.h"

// The decimal number at the start of text ("16 Pixels" gives 16); 0 without one;
// a number too large for the field saturates, so that it counts as too large.
int LeadingNumber(std::string_view text);

// What to tell the operator when the typed size was not a size signs have and
// the sign size rule made it `used`; none when it was used as typed.
std::optional<std::string> SignSizeNotice(int height, int width, SignSize used);
