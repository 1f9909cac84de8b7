// Placing a converted picture into a message or an editor.
#include "writer/engine/picture_placing.h"

#include "model/vxm48_sign.h"
#include "writer/engine/edit_sign.h"
#include "writer/engine/picture_conversion.h"

// Marks the slot in use so a later search skips it; unlike PlacePicture, it inserts no code.
std::optional<int> StorePicture(VXM48_SIGN& model, const PictureRecord& record) {
  const std::optional<int> slot = model.FindFreePictureSlot();
  if (!slot) return std::nullopt;
  model.Picture(*slot) = record;
  model.SetPictureFlag(*slot, kSlotInUse);
  return slot;
}

// Stores the record through the engine and then inserts the slot's four-digit picture code; with
// no free slot, neither happens.
std::optional<int> PlacePicture(EditSign& engine, const PictureRecord& record) {
  const std::optional<int> slot = engine.Model().FindFreePictureSlot();
  if (!slot) return std::nullopt;
  engine.SetPicture(*slot, record);
  engine.InsertCode(PictureCodeText(*slot));
  return slot;
}
