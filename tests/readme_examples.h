// The README's shell examples as the test reads them: commands, what each is shown to print, and the rules
// by which the shown text stands for the printed text.
//
// In a ```sh block, a line "$ COMMAND" is a command, and the lines after it, up to the next command or the
// end of the block, are what it prints on standard output. A command ending in '&' runs in the background,
// and the line shown after it is the first line it prints. Shown and printed lines are compared without
// trailing blanks, and:
//   - a line "..." (indented or not) stands for any number of printed lines, none included;
//   - a line ending in " ..." stands for a printed line that begins with the text before it;
//   - the digits of a pseudo-terminal (/dev/pts/5) or of a TCP port (tcp://127.0.0.1:40417) stand for any
//     digits, and the value printed there replaces the one shown in the commands that follow.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ShownCommand {
  std::string text;  // without "$ " and without a trailing '&'
  bool background = false;
  std::vector<std::string> shown;  // the lines the README shows it printing
  int line = 0;                    // of the command in the README, from 1
};

// The commands of the ```sh blocks in the section headed exactly `heading` ("## A first message"), up to
// its first subsection or the next section.
std::vector<ShownCommand> SectionExamples(std::string_view readme, std::string_view heading);
// The commands of every ```sh block that holds a command containing `text`.
std::vector<ShownCommand> BlocksWith(std::string_view readme, std::string_view text);

// Values the README shows that stand for values printed in this run (shown -> printed).
using Substitutions = std::map<std::string, std::string>;

// None when the printed lines are what the shown lines stand for (and the varying values found are added
// to substitutions); else what differs, for the test's message.
std::optional<std::string> MatchShownOutput(const std::vector<std::string>& shown,
                                            const std::vector<std::string>& printed, Substitutions& substitutions);
// The command with every shown value replaced by the value printed in this run.
std::string Substituted(std::string command, const Substitutions& substitutions);
// Text split at line ends, without them.
std::vector<std::string> Lines(std::string_view text);
