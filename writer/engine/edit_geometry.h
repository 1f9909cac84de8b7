// Geometry of the editor view and the width of each entry in its layout.
#pragma once

#include <cstdint>

#include "model/message_entry.h"
#include "writer/engine/window_layout.h"

inline constexpr int kViewLeft = kViewArea.left;      // window x of view x 0
inline constexpr int kViewTop = kViewArea.top;        // window y of the top of view row 0
inline constexpr int kViewWidth = kViewArea.Width();  // dots; an entry passing this edge wraps
inline constexpr int kRowHeight = 32;
inline constexpr int kViewRows = kViewArea.Height() / kRowHeight;
inline constexpr int kCellHeight = 33;

inline constexpr int kCharacterWidth = 8;
inline constexpr int kWideCharacterWidth = 16;
inline constexpr int kCodeWidth = 32;
inline constexpr int kLineBreakMarkWidth = 8;
inline constexpr int kTextDown = 8;  // text and the line-break mark stand 8 dots below the row top

// Layout width of an entry. Entries of an unknown kind (damaged files only)
// show as a placeholder of a character's width.
inline int EntryWidth(const MessageEntry& entry, bool chinese) {
  switch (entry.kind) {
    case static_cast<std::uint8_t>(EntryKind::Character):
      return kCharacterWidth;
    case static_cast<std::uint8_t>(EntryKind::DoubleByte):
      return chinese ? kWideCharacterWidth : kCharacterWidth;
    case static_cast<std::uint8_t>(EntryKind::Code):
      return kCodeWidth;
    case static_cast<std::uint8_t>(EntryKind::LineBreak):
      return 0;
    default:
      return kCharacterWidth;
  }
}

inline bool IsKnownKind(const MessageEntry& entry) {
  return entry.kind <= static_cast<std::uint8_t>(EntryKind::LineBreak);
}
