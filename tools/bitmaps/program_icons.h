// The icons of Panel Writer and Panel Scheduler for desktop menus: a small sign of lit dots.
#pragma once

#include <QImage>
#include <array>
#include <span>
#include <string_view>

// One program's icon: its name in the icon theme and the eight rows of eight dots it lights.
struct ProgramIcon {
  std::string_view name;
  std::array<std::string_view, 8> rows;  // '#' lit, '.' dark
  QRgb lit;
};

// Panel Writer's and Panel Scheduler's icons.
std::span<const ProgramIcon> ProgramIcons();
// The sizes of the icon theme's folders (16x16 .. 256x256).
std::span<const int> ProgramIconSizes();
// An icon size x size pixels on a transparent ground.
QImage DrawProgramIcon(const ProgramIcon& icon, int size);
