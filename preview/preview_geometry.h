// Where the preview's dots and panel go on the editor window: pure geometry for the window's paint handlers.
#pragma once

#include <vector>

#include "preview/preview_planes.h"
#include "preview/window_rect.h"

// The preview's dots are centred on this line and, across, on the window's centre moved by kPreviewDotShiftX.
inline constexpr int kPreviewDotCentreY = 363;
inline constexpr int kPreviewDotShiftX = -7;

// The black panel behind the preview's dots, and its sunken edge.
constexpr WindowRect PreviewPanelArea(int windowWidth) { return {3, 331, windowWidth - 8, 395}; }
constexpr WindowRect PreviewEdgeArea(int windowWidth) { return {2, 330, windowWidth - 8, 396}; }
// Everything the preview timer repaints.
constexpr WindowRect PreviewRepaintArea(int windowWidth) { return {0, 328, windowWidth - 1, 397}; }

enum class DotShape { Pixel, Square, Circle };

// Dot pitch and size for a sign size; dots of 4 or more are circles, 2 or 3 squares, 1 a pixel.
struct DotGeometry {
  int pitch;
  int size;
  DotShape shape;
};
DotGeometry PreviewDotGeometry(int signHeight, int signWidth);

// One dot to paint: the top left corner of its size x size box in window coordinates.
struct PreviewDot {
  int x;
  int y;
  int size;
  DotShape shape;
  DotColour colour;
};

// Window position of the dot at row, column of the sign.
PreviewDot PreviewDotAt(const PreviewPlanes& planes, int row, int column, int signHeight, int signWidth,
                        int windowWidth);

// Every dot of the sign in row order; dots past the planes (a sign larger than
// 64 x 512) have no data and are left out. A sign of 0 x 0 gives none.
std::vector<PreviewDot> PreviewDots(const PreviewPlanes& planes, int signHeight, int signWidth, int windowWidth);

// The black panel behind the dots and its sunken edge: the edge's top and
// left lines are black, its bottom and right lines white.
struct PreviewPanelGeometry {
  WindowRect panel;
  WindowRect edge;
};
PreviewPanelGeometry PreviewPanel(int windowWidth);
