// From decoded pixels to a dot picture: the top-left crop, the colour reduction and the record bytes.
#pragma once

#include <string>
#include <string_view>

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

// Near colours, the picture dialog's option: each pixel takes the nearest of off, red, green and
// amber by distance in RGB, off standing for both exact white and exact black; a pixel within
// offThreshold of white or black is off even when a lit colour is nearer. Off and the rule of
// exact background and halves above apply.
struct NearColours {
  static constexpr int kMostThreshold = 200;  // below 255, so that pure red, green and amber always light
  bool on = false;
  int offThreshold = 64;
};

// The top-left min(width, cols) x min(height, lines) pixels, without scaling.
RgbImage TopLeft(const RgbImage& image, PictureFrame frame);
// Each background pixel white (or black with backgroundBlack) and every other pixel red,
// green, yellow or black by its dot; with near colours, by the nearest colour instead.
RgbImage Reduce(const RgbImage& cropped, bool backgroundBlack, const NearColours& near = {});
// The preview: the two above.
RgbImage CropAndReduce(const RgbImage& image, PictureFrame frame, bool backgroundBlack, const NearColours& near = {});
// What the picture dialog and signctl make say of a picture whose frame lights no dot: a drawing
// that failed, or black-on-white art, which the colour rule turns dark. It is stored all the same.
inline constexpr std::string_view kNoLitDotNote = "the picture has no lit dot at this frame";
// Whether any pixel of a preview lights a dot.
bool LightsAnyDot(const RgbImage& preview);

// Every exactly white pixel becomes black and every exactly black one white.
void SwapBackground(RgbImage& preview);

// The record of a preview: "P", height, width (256 stored as 0), then each row's
// groups of eight columns as a red and a green byte. Columns past the width are
// off; an image without rows or columns stores 0 x 0.
PictureRecord RecordOfPreview(const RgbImage& preview);

// The picture code of a slot as the four digits of its code entry: "6000".."6025".
std::string PictureCodeText(int slot);
