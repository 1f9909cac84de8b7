// Drawing the bitmaps that ship beside the programs: code markers, the line-break mark, the lamps and the splash.
#pragma once

#include <QImage>
#include <QString>
#include <string_view>

inline constexpr int kMarkerSize = 31;

inline QString QStringOf(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The 31 x 31 marker of a catalogue code.
QImage DrawCodeMarker(int code);
// The line-break mark, 8 dots wide.
QImage DrawLineBreakMark();

enum class LampColour { Gray, Red, Green };
QImage DrawLamp(LampColour colour);

// Panel Scheduler's splash picture, 305 x 209: its name lit on a dot-matrix sign.
QImage DrawSplash();
