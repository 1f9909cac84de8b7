// Reading typed sign sizes and telling when the sign size rule changed them.
#include "writer/shell/dialogs/sign_size_text.h"

#include <charconv>
#include <climits>

int LeadingNumber(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range) return text.front() == '-' ? 0 : INT_MAX;
  // A leading minus is not a size.
  if (error != std::errc() || value < 0) return 0;
  return value;
}

std::optional<std::string> SignSizeNotice(int height, int width, SignSize used) {
  if (used == SignSize{height, width}) return std::nullopt;
  return "Signs are " + std::to_string(kMinSignHeight) + " to " + std::to_string(kMaxSignHeight) + " dots high and " +
         std::to_string(kMinSignWidth) + " to " + std::to_string(kMaxSignWidth) + " dots wide: the sign is set to " +
         std::to_string(used.height) + " x " + std::to_string(used.width) + " dots.";
}
