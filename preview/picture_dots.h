// The dots of a stored picture as the picture view draws them: scaled up to fit its area.
#pragma once

#include <vector>

#include "model/picture_record.h"
#include "preview/preview_geometry.h"

// The largest pitch up to 8 at which width x height dots fit the area (at least 1),
// so that a small picture is large enough to see and a wide one still fits.
DotGeometry PictureDotGeometry(int width, int height, int areaWidth, int areaHeight);

// The lit dots of the record from (0, 0), one pitch apart, in row order: red,
// green or yellow; unlit dots are left to the view's black ground.
std::vector<PreviewDot> PictureDots(const PictureRecord& record, const DotGeometry& geometry);
