// Reading typed sign sizes and telling which ones no sign has.
#include "writer/shell/dialogs/sign_size_text.h"

#include <charconv>

int LeadingNumber(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A leading minus or a number too large for the field is not a size.
  if (error != std::errc() || value < 0) return 0;
  return value;
}

std::optional<std::string> SignSizeProblem(int height, int width) {
  if (height < kMinSignHeight || height > kMaxSignHeight) {
    return "The height must be a number of pixels from " + std::to_string(kMinSignHeight) + " to " +
           std::to_string(kMaxSignHeight) + ".";
  }
  if (width < kMinSignWidth || width > kMaxSignWidth) {
    return "The width must be a number of pixels from " + std::to_string(kMinSignWidth) + " to " +
           std::to_string(kMaxSignWidth) + ".";
  }
  return std::nullopt;
}
