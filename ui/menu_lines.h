// Short constructors that keep a program's menu layouts readable, over its command ids and menu sets. They are
// function objects, so that a program's layouts can take them under short names of their own.
#pragma once

#include "ui/command_table.h"

template <typename Id, std::size_t Sets>
struct MenuLines {
  using Line = MenuLine<Id, Sets>;
  using Texts = SetTexts<Sets>;

  static constexpr auto Title = [](Texts captions) { return Line{MenuLineKind::Title, 0, {}, captions}; };
  static constexpr auto HiddenTitle = [](Texts captions) {
    return Line{MenuLineKind::Title, 0, {}, captions, kEverySet, 0, false};
  };
  static constexpr auto Submenu = [](Texts captions) { return Line{MenuLineKind::Submenu, 1, {}, captions}; };
  static constexpr auto Separator = [] { return Line{MenuLineKind::Separator}; };
  static constexpr auto Idle = [](Texts captions) { return Line{MenuLineKind::Idle, 1, {}, captions}; };
  static constexpr auto Run = [](Id command, int argument = 0) {
    return Line{MenuLineKind::Command, 1, {command, argument}};
  };
  static constexpr auto SubRun = [](Id command, int argument = 0) {
    return Line{MenuLineKind::Command, 2, {command, argument}};
  };
  // The line checked in these sets, where it is the current choice and does nothing.
  static constexpr auto CheckedIn = [](MenuSetMask sets, Line line) {
    line.checkedIn = sets;
    return line;
  };
  // The line only in these sets.
  static constexpr auto Only = [](MenuSetMask sets, Line line) {
    line.sets = sets;
    return line;
  };
  // A command worded otherwise in this menu, in the sets given.
  static constexpr auto Worded = [](Texts captions, Line line) {
    line.captions = captions;
    return line;
  };
};
