// Paints the editor engine's view data and the LED preview onto an editor window.
#pragma once

#include "preview/preview_planes.h"
#include "writer/engine/edit_view.h"

class MarkerCache;
class QPainter;

// The view's cells at window (4, 4): selection in the highlight colour, text in
// DejaVu Sans Mono at 13 px, code markers and the line-break mark from their files.
void PaintEditView(QPainter& painter, const EditView& view, MarkerCache& markers, int language);

// The black preview panel with its sunken edge.
void PaintPreviewPanel(QPainter& painter, int windowWidth);
// The planes as dots for the sign size; a 0 x 0 sign paints nothing.
void PaintPreviewDots(QPainter& painter, const PreviewPlanes& planes, int signHeight, int signWidth, int windowWidth);
