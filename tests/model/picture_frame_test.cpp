// The picture frame clamp: lines first, then whole groups of columns until the dots fit a record.
#include "model/picture_frame.h"

#include <gtest/gtest.h>

#include "model/picture_record.h"

namespace {

TEST(PictureFrame, ClampKeepsListSizesAndFitsTypedOnesIntoARecord) {
  struct Case {
    const char* name;
    PictureFrame typed, want;
  };
  // The clamp caps lines at 0 to 94 and columns at 0 to 256, then removes whole 8-column groups
  // until the dots fit. For example, 94 lines fit only 24 groups, which is 192 columns.
  const Case cases[] = {
      {"list sizes stay", {64, 256}, {64, 256}},         {"zero stays", {0, 0}, {0, 0}},
      {"zero lines keeps columns", {0, 300}, {0, 256}},  {"negative becomes zero", {-5, -1}, {0, 0}},
      {"lines capped at 94", {200, 32}, {94, 32}},       {"94 lines hold 24 groups", {94, 256}, {94, 192}},
      {"71 lines hold 32 groups", {71, 256}, {71, 256}}, {"72 lines hold 31 groups", {72, 256}, {72, 248}},
      {"columns capped at 256", {8, 1000}, {8, 256}},    {"odd columns within room stay", {16, 161}, {16, 161}},
  };
  for (const Case& c : cases) {
    const PictureFrame got = ClampPictureFrame(c.typed);
    EXPECT_EQ(got, c.want) << c.name;
    // Columns are counted in groups of 8, rounded up. For example, 161 columns make 21 groups,
    // which takes 16 * 21 * 2 = 672 bytes, well within a record, so 161 stays.
    const int groups = (got.cols + 7) / 8;
    // Each line takes 2 bytes per group. 72 lines of 32 groups need 4608 bytes, the whole record
    // with nothing left for the header, so one group goes and 248 columns remain.
    EXPECT_LE(kPictureHeaderBytes + 2 * got.lines * groups, kPictureRecordBytes) << c.name;
  }
}

}  // namespace
