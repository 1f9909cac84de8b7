// The row rule of a message: how wide each entry stands in a row, and how wide a row is.
#pragma once

#include <cstdint>

#include "model/message_entry.h"

// Dots in a row of the editor's smallest view; an entry passing this edge starts the next row.
inline constexpr int kRowWidth = 640;

inline constexpr int kCharacterWidth = 8;
inline constexpr int kWideCharacterWidth = 16;
inline constexpr int kCodeWidth = 32;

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
