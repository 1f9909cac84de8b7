// The LED preview of one row of a message, with the rows laid out as the editor lays them out.
#pragma once

#include <cstdint>

#include "model/settings.h"
#include "model/vxm48_sign.h"
#include "preview/preview_planes.h"

struct RowPreview {
  std::int32_t rows = 0;   // the message's row count
  bool built = false;      // the row exists and planes hold its dots
  int unknownEntries = 0;  // entries of an unknown kind in the row; the caller reports each
};

// Builds planes from row of model for the sign size and language of settings.
RowPreview BuildRowPreview(const VXM48_SIGN& model, std::int32_t row, const Settings& settings, PreviewPlanes& planes);
