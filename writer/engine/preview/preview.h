// The LED preview: the cursor's row as the sign lights it, in two bit planes.
#pragma once

#include <cstdint>

#include "model/settings.h"
#include "model/vxm48_sign.h"
#include "writer/engine/preview/preview_planes.h"

// Rebuilds planes from the entries rowFirst..rowEnd-1 of model (the cursor's
// row as the editor lays it out), with running styles counted from entry 0,
// for the sign size and language of settings. Returns how many entries of an
// unknown kind the row held; the caller reports each of them.
int BuildPreview(const VXM48_SIGN& model, std::int32_t rowFirst, std::int32_t rowEnd, const Settings& settings,
                 PreviewPlanes& planes);
