// Geometry of the editor view and the width of each entry in its layout.
#pragma once

#include <cstdint>

#include "model/message_entry.h"

inline constexpr int kViewLeft = 4;     // window x of view x 0
inline constexpr int kViewTop = 4;      // window y of the top of view row 0
inline constexpr int kViewWidth = 640;  // dots; an entry passing this edge wraps
inline constexpr int kRowHeight = 32;
inline constexpr int kViewRows = 10;
inline constexpr int kCellHeight = 33;
inline constexpr int kBottomCaretY = kViewTop + kRowHeight * (kViewRows - 1);  // 292

inline constexpr int kCharacterWidth = 8;
inline constexpr int kWideCharacterWidth = 16;
inline constexpr int kCodeWidth = 32;
inline constexpr int kLineBreakMarkWidth = 8;
inline constexpr int kTextDown = 8;  // text and the line-break mark stand 8 dots below the row top

// Layout width of an entry. Entries of an unknown kind (damaged files only)
// take no room, so that the layout never stalls on them.
inline int EntryWidth(const MessageEntry& entry, bool chinese) {
  switch (entry.kind) {
    case static_cast<std::uint8_t>(EntryKind::Character):
      return kCharacterWidth;
    case static_cast<std::uint8_t>(EntryKind::DoubleByte):
      return chinese ? kWideCharacterWidth : kCharacterWidth;
    case static_cast<std::uint8_t>(EntryKind::Code):
      return kCodeWidth;
    default:
      return 0;
  }
}

inline bool IsKnownKind(const MessageEntry& entry) {
  return entry.kind <= static_cast<std::uint8_t>(EntryKind::LineBreak);
}
