// Where everything sits on an editor window, in window coordinates: one table for the window, the engine and the tests.
#pragma once

#include "preview/preview_geometry.h"
#include "preview/window_rect.h"

// The smallest editor window; the places below are those of a window of this size.
inline constexpr int kEditorClientWidth = 674;
inline constexpr int kEditorClientHeight = 424;

// The engine's ten rows of 640 dots, 32 dots each.
inline constexpr WindowRect kViewArea{4, 4, 643, 323};
// The engine's drawing surface, one dot wider and taller than the rows: the cells of the bottom row are 33 dots high.
inline constexpr WindowRect kViewBitmapArea{4, 4, 652, 324};
// The view's sunken frame.
inline constexpr WindowRect kViewFrame{2, 2, 654, 326};
// Over this the pointer is a text beam and a right click opens the popup menu.
inline constexpr WindowRect kPointerArea{4, 4, 656, 324};
// A drag follows the pointer while it stays in here.
inline constexpr WindowRect kDragArea{4, 4, 664, 324};
// The vertical scroll bar beside the view, 18 x 323.
inline constexpr WindowRect kScrollBarArea{654, 3, 671, 325};

// The status line: a sunken box and three texts on one line.
constexpr WindowRect StatusFrameArea(int windowWidth) { return {2, 400, windowWidth - 8, 420}; }
inline constexpr int kStatusTextTop = 404;
inline constexpr int kLineColumnTextLeft = 10;
inline constexpr int kTotalsTextLeft = 125;
inline constexpr int kModeTextLeft = 560;

// A larger window gives its view every dot more across and whole rows more down; the scroll bar
// stays beside the view, and the preview and the status line keep their shapes under it.
struct EditorLayout {
  int viewWidth = kViewArea.Width();  // dots in a row
  int viewRows = kViewArea.Height() / 32;

  // How much lower the preview and the status line stand than in the smallest window.
  constexpr int ShiftDown() const { return kViewArea.top + 32 * viewRows - 1 - kViewArea.bottom; }
  constexpr WindowRect View() const {
    return {kViewArea.left, kViewArea.top, kViewArea.left + viewWidth - 1, kViewArea.top + 32 * viewRows - 1};
  }
  constexpr WindowRect ViewBitmap() const { return Grown(kViewBitmapArea); }
  constexpr WindowRect Frame() const { return Grown(kViewFrame); }
  constexpr WindowRect Pointer() const { return Grown(kPointerArea); }
  constexpr WindowRect Drag() const { return Grown(kDragArea); }
  constexpr WindowRect ScrollBar() const {
    const WindowRect grown = Grown(kScrollBarArea);
    return {grown.left + WidthGain(), grown.top, grown.right, grown.bottom};
  }

 private:
  constexpr int WidthGain() const { return viewWidth - kViewArea.Width(); }
  // A rectangle of the smallest window whose right and bottom edges follow the view's.
  constexpr WindowRect Grown(const WindowRect& area) const {
    return {area.left, area.top, area.right + WidthGain(), area.bottom + ShiftDown()};
  }
};

// The layout of an editor window with a client area of width x height.
constexpr EditorLayout LayoutOfClient(int width, int height) {
  EditorLayout layout;
  layout.viewWidth += width > kEditorClientWidth ? width - kEditorClientWidth : 0;
  layout.viewRows += height > kEditorClientHeight ? (height - kEditorClientHeight) / 32 : 0;
  return layout;
}
static_assert(LayoutOfClient(kEditorClientWidth, kEditorClientHeight).View() == kViewArea);
static_assert(LayoutOfClient(kEditorClientWidth, kEditorClientHeight).ScrollBar() == kScrollBarArea);
static_assert(LayoutOfClient(kEditorClientWidth + 100, kEditorClientHeight + 70).View() == WindowRect{4, 4, 743, 387});
