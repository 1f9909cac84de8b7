// The pictures of Panel Writer's toolbar buttons and of its About box.
#pragma once

#include <QImage>
#include <span>
#include <string_view>

inline constexpr int kToolbarIconSize = 24;

// One icon file under system/toolbar and what it shows.
struct ToolbarIcon {
  std::string_view fileName;
  void (*draw)(class QPainter& painter);
};

// Every toolbar icon, one per button picture the toolbar names.
std::span<const ToolbarIcon> ToolbarIcons();
// A 24 x 24 icon drawn on a transparent ground.
QImage DrawToolbarIcon(const ToolbarIcon& icon);

// The About box's picture: the program's name lit on a small sign of dots.
QImage DrawAboutPicture();
