// From decoded pixels to a dot picture: the top-left crop, the colour reduction and the record bytes.
#pragma once

#include <string>

#include "model/picture_frame.h"
#include "model/picture_record.h"
#include "writer/engine/rgb_image.h"

// A pixel that is exactly white or exactly black is background and never lights a dot.
inline bool IsBackground(Rgb pixel) { return pixel == kWhite || pixel == kBlack; }

// What a pixel lights: red from red 128 or more, green from green 128 or more; blue is ignored.
struct DotBits {
  bool red = false;
  bool green = false;
};
DotBits DotOf(Rgb pixel);

// The preview: the top-left min(width, cols) x min(height, lines) pixels, without
// scaling, each background pixel white (or black with backgroundBlack) and every
// other pixel red, green, yellow or black by its dot.
RgbImage CropAndReduce(const RgbImage& image, PictureFrame frame, bool backgroundBlack);
// Every exactly white pixel becomes black and every exactly black one white.
void SwapBackground(RgbImage& preview);

// The record of a preview: "P", height, width (256 stored as 0), then each row's
// groups of eight columns as a red and a green byte. Columns past the width are
// off; an image without rows or columns stores 0 x 0.
PictureRecord RecordOfPreview(const RgbImage& preview);

// The picture code of a slot as the four digits of its code entry: "6000".."6025".
std::string PictureCodeText(int slot);
