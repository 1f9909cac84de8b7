// Short constructors that keep Panel Writer's menu layouts readable.
#pragma once

#include "ui/menu_lines.h"
#include "writer/shell/menus/writer_commands.h"

namespace menu_lines {

using Lines = MenuLines<MenuCommand, kWriterMenuSets>;

inline constexpr auto Title = Lines::Title;
inline constexpr auto HiddenTitle = Lines::HiddenTitle;
inline constexpr auto Submenu = Lines::Submenu;
inline constexpr auto Separator = Lines::Separator;
inline constexpr auto Idle = Lines::Idle;
inline constexpr auto Run = Lines::Run;
inline constexpr auto SubRun = Lines::SubRun;
inline constexpr auto Only = Lines::Only;
inline constexpr auto Worded = Lines::Worded;

// A language's item, checked in the set of its own language.
constexpr WriterMenuLine Language(int language) {
  return Lines::CheckedIn(SetBit(EditorSetOfLanguage(language)), Run(MenuCommand::SetLanguage, language));
}

}  // namespace menu_lines
