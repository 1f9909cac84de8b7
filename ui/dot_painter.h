// The one painter of sign dots, for the editor's preview, signctl's pictures, the preview sheets and the picture view.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <span>

#include "preview/preview_geometry.h"

class QPainter;

// Red, green, yellow (amber) and grey (an unlit dot).
QColor ColourOfDot(DotColour colour);
// Each dot at its box moved by shift: circles smoothed, squares and single pixels filled.
void PaintDots(QPainter& painter, std::span<const PreviewDot> dots, QPoint shift = {});

// The sign's dots as the editor window paints them, on a black panel just large enough for the sign and margin
// pixels around it.
QImage PaintSignPanel(const PreviewPlanes& planes, int signHeight, int signWidth, int margin);
