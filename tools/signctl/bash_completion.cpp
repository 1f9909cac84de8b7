// Writing signctl's bash completion script from the sub-command table.
#include "tools/signctl/bash_completion.h"

#include <string>
#include <string_view>

#include "tools/signctl/commands.h"

namespace {

// Options whose value names a file or a folder; the values of all others are typed.
constexpr std::string_view kFileOptions = "-o --comports";
// A value option is completed as a folder or a file only if it is listed here or in kFileOptions.
// Each list is matched word by word, because the script pads both the list and the previous word
// with spaces.
constexpr std::string_view kFolderOptions = "--home";

// Appends each word to text, with one space between words. Passing Joined(valueOptions) as the
// seed puts value options first, then flags: values {"-o"} and flags {"--json"} give "-o --json".
std::string Joined(const std::vector<std::string_view>& words, std::string text = {}) {
  for (const std::string_view word : words) {
    if (!text.empty()) text += ' ';
    text += word;
  }
  return text;
}

}  // namespace

void WriteBashCompletion(std::ostream& out) {
  std::string commands;
  // Each name ends with a space, so "--help --version" can follow directly in the word list.
  for (const SubCommand* command : AllSubCommands()) commands += std::string(command->name) + " ";
  out << "# bash completion for signctl, written by the build from signctl's command table.\n"
         "_signctl() {\n"
         "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
         "  COMPREPLY=()\n"
         "  if ((COMP_CWORD == 1)); then\n"
         "    mapfile -t COMPREPLY < <(compgen -W \""
      << commands
      << "--help --version\" -- \"$cur\")\n"
         "    return\n"
         "  fi\n"
         "  local options= values=\n"
         "  case ${COMP_WORDS[1]} in\n";
  for (const SubCommand* command : AllSubCommands()) {
    // The space before "--help" is added only when some option comes before it, so a command
    // without options gets just "--help".
    out << "    " << command->name << ") options=\"" << Joined(command->flagOptions, Joined(command->valueOptions))
        << (command->valueOptions.empty() && command->flagOptions.empty() ? "" : " ") << "--help\" values=\""
        << Joined(command->valueOptions) << "\" ;;\n";
  }
  // An unknown command gets no completion. After a value option, only folders or files are
  // offered. An option in neither list leaves COMPREPLY empty, because its value is typed.
  out << "    *) return ;;\n"
         "  esac\n"
         "  if [[ \" $values \" == *\" $prev \"* ]]; then\n"
         "    case \" "
      << kFolderOptions << " \" in *\" $prev \"*) mapfile -t COMPREPLY < <(compgen -d -- \"$cur\") ;; esac\n"
      << "    case \" " << kFileOptions
      << " \" in *\" $prev \"*) mapfile -t COMPREPLY < <(compgen -f -- \"$cur\") ;; esac\n"
         "    return\n"
         "  fi\n"
         "  if [[ $cur == -* ]]; then\n"
         "    mapfile -t COMPREPLY < <(compgen -W \"$options\" -- \"$cur\")\n"
         "  else\n"
         "    mapfile -t COMPREPLY < <(compgen -f -- \"$cur\")\n"
         "  fi\n"
         "}\n"
         "complete -o filenames -F _signctl signctl\n";
}
