// The LED preview: the cursor's row as the sign lights it, in two bit planes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "model/settings.h"
#include "model/vxm48_sign.h"
#include "preview/preview_planes.h"

// Rebuilds planes from the entries rowFirst..rowEnd-1 of model (the cursor's
// row as the editor lays it out), with running styles counted from entry 0,
// for the sign size and language of settings. Returns how many entries of an
// unknown kind the row held; the caller reports each of them.
int BuildPreview(const VXM48_SIGN& model, std::int32_t rowFirst, std::int32_t rowEnd, const Settings& settings,
                 PreviewPlanes& planes);

// What a sign shows that the editor's preview leaves out. Empty, the row is drawn as the preview draws it.
struct SignExtras {
  // Picture codes draw their slot's picture in the row, top row at row 0, as
  // wide as the whole eight-dot groups the sign receives.
  bool pictures = false;
  // The characters a date, time or temperature code shows (given its code number),
  // drawn in the running style; empty for every other code.
  std::function<std::string(int code)> fieldText;
};

// The same row with the sign's extras.
int BuildPreview(const VXM48_SIGN& model, std::int32_t rowFirst, std::int32_t rowEnd, const Settings& settings,
                 PreviewPlanes& planes, const SignExtras& extras);
