// Parsing the options shared by several sub-commands.
#include "tools/signctl/common_options.h"

std::optional<int> LanguageOption(const ParsedArgs& args, std::string_view command, std::ostream& err) {
  const auto text = args.Option("--language");
  if (!text) return 0;
  const auto value = ParseInteger(*text, 0, 7);
  if (!value) {
    err << "signctl " << command << ": --language takes a number from 0 to 7, not '" << *text << "'\n";
    return std::nullopt;
  }
  return static_cast<int>(*value);
}

std::optional<int> SignIdOption(const ParsedArgs& args, std::string_view command, std::ostream& err) {
  const auto text = args.Option("--sign-id");
  if (!text) return 0;
  const auto value = text->size() == 2 ? ParseInteger(*text, 0, 255, 16) : std::nullopt;
  if (!value) {
    err << "signctl " << command << ": --sign-id takes two hexadecimal digits 00..FF, not '" << *text << "'\n";
    return std::nullopt;
  }
  return static_cast<int>(*value);
}
