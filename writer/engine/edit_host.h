// What the editor engine needs from its editor window (the window and test doubles implement it).
#pragma once

#include <cstdint>
#include <string_view>

#include "writer/engine/edit_view.h"

enum class CaretColour { Black, White };

// Window message numbers the engine posts.
inline constexpr int kCaretMovedMessage = 1524;
inline constexpr int kModeChangedMessage = 1224;

// Failure texts, exactly as the user sees them (a load reports each once, with a count on a second line).
inline constexpr std::string_view kDrawKindMessage = "No such vxm-48 font type!";
inline constexpr std::string_view kMarkerRangeMessage = "no match spec-type !";
// The picture dialog's text when all 26 picture slots are in use.
inline constexpr std::string_view kPicturesFullMessage = " Images more than 26 files   ";

class EditHost {
 public:
  virtual ~EditHost() = default;

  // Draws the caret line of the row whose top is at window (x, y) and refreshes the status values.
  virtual void DrawCaret(std::int32_t x, std::int32_t y, CaretColour colour) = 0;
  // Posts the caret-moved message (1524) to the current editor window: it runs after the
  // current operation, draws the caret black at the engine's caret and refreshes status and scroll bar.
  virtual void PostCaretMoved() = 0;
  // Posts the mode-changed message (1224): the window shows the insert or overwrite indicator.
  virtual void PostModeChanged() = 0;
  // Shows one of the failure texts above in a message box.
  virtual void ShowMessage(std::string_view text) = 0;
  // The view was redrawn: paint it at window (4, 4).
  virtual void ShowView(const EditView& view) = 0;
};
