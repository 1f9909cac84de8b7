// Parsing the options shared by several sub-commands.
#include "tools/signctl/common_options.h"

#include "protocol/transmission_run.h"

// A missing option gives 0. nullopt means only that the error has already been written to err, so
// the caller should stop.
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
  // Exactly two characters are required before parsing. "F" and "0FF" fail even though their
  // values fit, while "ff" gives 255.
  const auto value = text->size() == 2 ? ParseInteger(*text, 0, 255, 16) : std::nullopt;
  if (!value) {
    err << "signctl " << command << ": --sign-id takes two hexadecimal digits 00..FF, not '" << *text << "'\n";
    return std::nullopt;
  }
  return static_cast<int>(*value);
}

std::optional<int> AnswerTimeoutOption(const ParsedArgs& args, std::string_view command, std::ostream& err) {
  const auto text = args.Option("--timeout");
  // A missing option gives the default answer timeout of RunTiming.
  if (!text) return RunTiming{}.answerTimeoutMs;
  // The accepted range runs from 1 to 600000 ms, that is, at most ten minutes.
  if (const auto ms = ParseInteger(*text, 1, 600'000)) return static_cast<int>(*ms);
  err << "signctl " << command << ": --timeout takes milliseconds from 1 to 600000, not '" << *text << "'\n";
  return std::nullopt;
}
