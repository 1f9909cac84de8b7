// Reading the README's shell examples and matching what they show against what the programs print.
#include "tests/readme_examples.h"

namespace {

// Drops trailing spaces, tabs and carriage returns; a line made only of those becomes empty.
std::string_view WithoutTrailingBlanks(std::string_view text) {
  const auto end = text.find_last_not_of(" \t\r");
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

std::string TrimmedEnd(std::string_view text) { return std::string(WithoutTrailingBlanks(text)); }

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The commands of the ```sh blocks among lines [first, last), each block's commands as one group.
std::vector<std::vector<ShownCommand>> Blocks(const std::vector<std::string>& lines, std::size_t first,
                                              std::size_t last) {
  // Lines outside a ```sh fence are skipped; inside one, a "$ " line is a command with its 1-based
  // line number, and any other line is output shown for the latest command, dropped if no command
  // came yet. A fence left open runs to last.
  std::vector<std::vector<ShownCommand>> blocks;
  bool inBlock = false;
  for (std::size_t index = first; index < last; ++index) {
    const std::string line = TrimmedEnd(lines[index]);
    if (!inBlock) {
      if (line == "```sh") {
        inBlock = true;
        blocks.emplace_back();
      }
      continue;
    }
    if (line == "```") {
      inBlock = false;
    } else if (StartsWith(line, "$ ")) {
      ShownCommand command{line.substr(2), false, {}, static_cast<int>(index) + 1};
      // A trailing '&' marks a background command and is cut off with the blanks before it, so "$
      // serve &" gives the text "serve".
      if (command.text.ends_with('&')) {
        command.background = true;
        command.text = TrimmedEnd(command.text.substr(0, command.text.size() - 1));
      }
      blocks.back().push_back(std::move(command));
    } else if (!blocks.back().empty()) {
      blocks.back().back().shown.push_back(line);
    }
  }
  return blocks;
}

bool IsElision(std::string_view line) {
  // Leading spaces are allowed, so "  ..." is an elision as well.
  const auto start = line.find_first_not_of(' ');
  return start != std::string_view::npos && line.substr(start) == "...";
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A varying value of a shown line: where it starts ("/dev/pts/", "tcp://") and where its digits start.
struct Varying {
  std::size_t start, digits;
};

// The varying values of a shown line: the digits after "/dev/pts/" and after the ':' of "tcp://HOST:".
std::vector<Varying> VaryingValues(std::string_view line) {
  std::vector<Varying> values;
  for (std::size_t at = 0; at < line.size(); ++at) {
    std::size_t digits = std::string_view::npos;
    if (line.substr(at).starts_with("/dev/pts/")) {
      digits = at + 9;
    } else if (line.substr(at).starts_with("tcp://")) {
      const std::size_t colon = line.find_first_of(": /", at + 6);
      if (colon != std::string_view::npos && line[colon] == ':') digits = colon + 1;
    }
    if (digits < line.size() && IsDigit(line[digits])) {
      values.push_back({at, digits});
      at = digits;
    }
  }
  return values;
}

// Whether printed is what one shown line stands for; the varying values found are added to found.
bool LineMatches(std::string_view shown, std::string_view printed, Substitutions& found) {
  // Example: shown "/dev/pts/3 up" against printed "/dev/pts/17 up" compares "/dev/pts/", takes
  // "17" for "3", records "/dev/pts/3" as "/dev/pts/17", then compares " up". A shown line ending
  // " ..." needs only a matching start. Values go to a local set first, so a failed match adds
  // nothing to found.
  shown = WithoutTrailingBlanks(shown);
  printed = WithoutTrailingBlanks(printed);
  const bool restOfLine = shown.ends_with(" ...");
  if (restOfLine) shown.remove_suffix(4);
  Substitutions values;
  std::size_t s = 0, p = 0;
  for (const auto [start, digits] : VaryingValues(shown)) {
    if (printed.substr(p, digits - s) != shown.substr(s, digits - s)) return false;
    p += digits - s;
    s = digits;
    std::size_t shownEnd = s, printedEnd = p;
    while (shownEnd < shown.size() && IsDigit(shown[shownEnd])) ++shownEnd;
    while (printedEnd < printed.size() && IsDigit(printed[printedEnd])) ++printedEnd;
    // The printed line must hold at least one digit where the shown one varies.
    if (printedEnd == p) return false;
    values[std::string(shown.substr(start, shownEnd - start))] =
        std::string(shown.substr(start, s - start)) + std::string(printed.substr(p, printedEnd - p));
    s = shownEnd;
    p = printedEnd;
  }
  const std::string_view rest = shown.substr(s);
  if (restOfLine ? !printed.substr(p).starts_with(rest) : printed.substr(p) != rest) return false;
  found.merge(values);
  return true;
}

// Whether printed[p..] is what shown[s..] stands for; an elision tries every number of lines.
bool Matches(const std::vector<std::string>& shown, std::size_t s, const std::vector<std::string>& printed,
             std::size_t p, Substitutions& found) {
  // Shown and printed lines must run out together.
  if (s == shown.size()) return p == printed.size();
  if (IsElision(shown[s])) {
    // An elision tries zero skipped lines first, then one more each time, each on a copy of found,
    // so a failed try leaves found unchanged.
    for (std::size_t skip = p; skip <= printed.size(); ++skip) {
      Substitutions attempt = found;
      if (Matches(shown, s + 1, printed, skip, attempt)) {
        found = std::move(attempt);
        return true;
      }
    }
    return false;
  }
  return p < printed.size() && LineMatches(shown[s], printed[p], found) && Matches(shown, s + 1, printed, p + 1, found);
}

std::string Listed(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "  | " + line + "\n";
  return text;
}

}  // namespace

// Splits on '\n' and trims each line's end; a final newline adds no empty line, and empty text
// gives no lines.
std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const auto end = text.find('\n');
    lines.push_back(TrimmedEnd(text.substr(0, end)));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// The section runs from the exact heading line to the next "## " or "### " heading; a missing
// heading gives no commands.
std::vector<ShownCommand> SectionExamples(std::string_view readme, std::string_view heading) {
  const std::vector<std::string> lines = Lines(readme);
  std::size_t first = 0;
  while (first < lines.size() && lines[first] != heading) ++first;
  if (first == lines.size()) return {};
  std::size_t last = first + 1;
  while (last < lines.size() && !StartsWith(lines[last], "## ") && !StartsWith(lines[last], "### ")) ++last;
  std::vector<ShownCommand> commands;
  for (auto& block : Blocks(lines, first + 1, last)) {
    for (auto& command : block) commands.push_back(std::move(command));
  }
  return commands;
}

// A block is taken whole when any one of its commands contains text.
std::vector<ShownCommand> BlocksWith(std::string_view readme, std::string_view text) {
  const std::vector<std::string> lines = Lines(readme);
  std::vector<ShownCommand> commands;
  for (auto& block : Blocks(lines, 0, lines.size())) {
    bool holds = false;
    for (const ShownCommand& command : block) holds = holds || command.text.find(text) != std::string::npos;
    if (!holds) continue;
    for (auto& command : block) commands.push_back(std::move(command));
  }
  return commands;
}

// On a match the values found overwrite older ones in substitutions and nothing is returned;
// otherwise the message lists both outputs.
std::optional<std::string> MatchShownOutput(const std::vector<std::string>& shown,
                                            const std::vector<std::string>& printed, Substitutions& substitutions) {
  Substitutions found;
  if (Matches(shown, 0, printed, 0, found)) {
    for (auto& [value, now] : found) substitutions[value] = now;
    return std::nullopt;
  }
  return "the README shows\n" + Listed(shown) + "but the program printed\n" + Listed(printed);
}

// Each shown value is replaced by what was printed; the search resumes after the inserted text, so
// "/dev/pts/1" turned into "/dev/pts/17" is not matched again inside its own result.
std::string Substituted(std::string command, const Substitutions& substitutions) {
  for (const auto& [shown, printed] : substitutions) {
    for (auto at = command.find(shown); at != std::string::npos; at = command.find(shown, at + printed.size())) {
      command.replace(at, shown.size(), printed);
    }
  }
  return command;
}
