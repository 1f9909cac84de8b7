// Short constructors that keep Panel Writer's menu layouts readable.
#pragma once

#include "writer/shell/menus/writer_commands.h"

namespace menu_lines {

using Texts = SetTexts<kWriterMenuSets>;

constexpr WriterMenuLine Title(Texts captions) { return {MenuLineKind::Title, 0, {}, captions}; }
constexpr WriterMenuLine HiddenTitle(Texts captions) {
  return {MenuLineKind::Title, 0, {}, captions, kEverySet, 0, false};
}
constexpr WriterMenuLine Submenu(Texts captions) { return {MenuLineKind::Submenu, 1, {}, captions}; }
constexpr WriterMenuLine Separator() { return {MenuLineKind::Separator}; }
constexpr WriterMenuLine Idle(Texts captions) { return {MenuLineKind::Idle, 1, {}, captions}; }
constexpr WriterMenuLine Run(MenuCommand command, int argument = 0) {
  return {MenuLineKind::Command, 1, {command, argument}};
}
constexpr WriterMenuLine SubRun(MenuCommand command, int argument = 0) {
  return {MenuLineKind::Command, 2, {command, argument}};
}
// A language's item, checked in the set of its own language.
constexpr WriterMenuLine Language(int language) {
  WriterMenuLine line = Run(MenuCommand::SetLanguage, language);
  line.checkedIn = SetBit(EditorSetOfLanguage(language));
  return line;
}
// The line only in these sets.
constexpr WriterMenuLine Only(MenuSetMask sets, WriterMenuLine line) {
  line.sets = sets;
  return line;
}
// A command worded otherwise in this menu, in the sets given.
constexpr WriterMenuLine Worded(Texts captions, WriterMenuLine line) {
  line.captions = captions;
  return line;
}

}  // namespace menu_lines
