// The picture dialog's near-colours choice, kept in the user's own settings (never in setup.ini, whose layout is
// fixed).
#pragma once

#include "writer/engine/picture_conversion.h"

// What the user chose last; off with the default threshold when nothing was kept.
NearColours LoadNearColours();
void SaveNearColours(const NearColours& near);
