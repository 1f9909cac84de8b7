// Placing a converted picture: the first free slot takes its record, and its code goes where it is shown.
#pragma once

#include <optional>

#include "model/picture_record.h"

class EditSign;
class VXM48_SIGN;

// Writes the record into the lowest free slot and marks it in use; none when all
// 26 slots are in use, and then nothing changes.
std::optional<int> StorePicture(VXM48_SIGN& model, const PictureRecord& record);

// The same for an editor: the record goes into the lowest free slot and the
// slot's picture code is inserted at the cursor; none when all 26 are in use.
std::optional<int> PlacePicture(EditSign& engine, const PictureRecord& record);
