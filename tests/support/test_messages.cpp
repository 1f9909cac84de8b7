// Building messages with pictures for transport tests.
#include "tests/support/test_messages.h"

#include "model/message_entry.h"
#include "model/picture_record.h"

// The byte wraps modulo 256. Slot 1, row 2, group 3 gives 37 + 10 + 3 = 50; slot 7, row 0, group 0
// gives 259, which wraps to 3.
std::uint8_t PatternRed(int slot, int row, int group) { return static_cast<std::uint8_t>(slot * 37 + row * 5 + group); }
std::uint8_t PatternGreen(int slot, int row, int group) {
  // Green is the complement of red, so red 50 gives green 205 and the two planes never match.
  return static_cast<std::uint8_t>(0xFF - PatternRed(slot, row, group));
}

std::unique_ptr<VXM48_SIGN> MessageWithPictures(std::string_view text, const std::vector<int>& pictureSlots, int height,
                                                int width) {
  auto model = std::make_unique<VXM48_SIGN>();
  for (const char c : text) model->AppendEntry(MakeCharacterEntry(static_cast<std::uint8_t>(c)));
  for (const int slot : pictureSlots) {
    model->AppendEntry(MakeCodeEntry(PictureCodeOfSlot(slot)));
    PictureRecord& record = model->Picture(slot);
    // The marker, height and width are written before GeometryOf reads them, because the rows,
    // groups and dot offsets are derived from these bytes.
    record[0] = kPictureMarker;
    record[1] = static_cast<std::uint8_t>(height);
    record[2] = static_cast<std::uint8_t>(width);
    const PictureGeometry geometry = GeometryOf(record);
    for (int row = 0; row < geometry.rows; ++row) {
      for (int group = 0; group < geometry.groups; ++group) {
        const std::size_t at = DotOffset(geometry, row, group);
        record[at] = PatternRed(slot, row, group);
        // Each dot offset holds the red byte, followed by the green byte.
        record[at + 1] = PatternGreen(slot, row, group);
      }
    }
  }
  // The count is taken once all pictures are filled in, so it matches the entries appended above.
  model->RecountPictures();
  return model;
}
