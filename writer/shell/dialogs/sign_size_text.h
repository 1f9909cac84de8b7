// Reading a sign size typed into the size boxes ("16 Pixels", "100").
#pragma once

#include <optional>
#include <string>
#include <string_view>

inline constexpr int kMinSignHeight = 7;
inline constexpr int kMaxSignHeight = 60;
inline constexpr int kMinSignWidth = 32;
inline constexpr int kMaxSignWidth = 256;

// The decimal number at the start of text ("16 Pixels" gives 16); 0 without one.
int LeadingNumber(std::string_view text);

// Why a height and width cannot be used, or none when they can.
std::optional<std::string> SignSizeProblem(int height, int width);
