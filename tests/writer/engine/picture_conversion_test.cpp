// The picture core: colour reduction, top-left crop, record bytes, background swap and slot choice.
#include "writer/engine/picture_conversion.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/engine_harness.h"
#include "writer/engine/picture_placing.h"

namespace {

// Pure colours that feed every table below; kBlack and kWhite come from the harness.
constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kYellow{255, 255, 0};

// Red and green byte of group g in row r of a record.
std::pair<int, int> Group(const PictureRecord& record, int row, int group) {
  const PictureGeometry g = GeometryOf(record);
  // DotOffset points at a group's red byte, and its green byte sits directly after it. One group
  // covers eight columns, with the leftmost column in bit 0x80.
  const std::size_t at = DotOffset(g, row, group);
  return {record[at], record[at + 1]};
}

// In the exact rule, only pure white and pure black count as background. Any other pixel lights
// red when its red channel is 128 or more and green when its green channel is 128 or more; blue is
// ignored. So {1,0,0} is an off dot, previewed black, while {0,0,0} previews as the white
// background.
TEST(PictureConversion, ColourReductionTable) {
  struct Case {
    const char* name;
    Rgb pixel;
    bool red, green;
    Rgb preview;  // with a white background
  };
  const Case cases[] = {
      {"red", kRed, true, false, kRed},
      {"green", kGreen, false, true, kGreen},
      {"yellow", kYellow, true, true, kYellow},
      {"light grey is amber", {192, 192, 192}, true, true, kYellow},
      {"254 grey is amber", {254, 254, 254}, true, true, kYellow},
      {"blue is off", {0, 0, 255}, false, false, kBlack},
      {"dark grey is off", {64, 64, 64}, false, false, kBlack},
      {"1,0,0 is an off dot", {1, 0, 0}, false, false, kBlack},
      {"red 128 lights", {128, 0, 0}, true, false, kRed},
      {"red 127 does not", {127, 200, 0}, false, true, kGreen},
      {"white is background", kWhite, false, false, kWhite},
      {"black is background", kBlack, false, false, kWhite},
  };
  for (const Case& c : cases) {
    const DotBits dot = DotOf(c.pixel);
    EXPECT_EQ(dot.red, c.red) << c.name;
    EXPECT_EQ(dot.green, c.green) << c.name;
    const RgbImage preview = CropAndReduce(RgbImage(1, 1, c.pixel), {16, 160}, false);
    EXPECT_EQ(preview.At(0, 0), c.preview) << c.name;
    const PictureRecord record = RecordOfPreview(preview);
    // Bytes 3 and 4 are the red and green bytes of row 0, group 0. A 1x1 picture can set only the
    // top bit 0x80 of each.
    EXPECT_EQ(record[3], c.red ? 0x80 : 0) << c.name;
    EXPECT_EQ(record[4], c.green ? 0x80 : 0) << c.name;
  }
}

// With NearColours on, each pixel takes whichever of off, red, green or amber it lies nearest, and
// off wins a tie. A larger offThreshold widens the off choice, so {140,0,0} is red at 0 but off at
// 150, while pure red stays red even at kMostThreshold.
TEST(PictureConversion, NearColoursTakeTheNearestOfOffRedGreenAndAmber) {
  struct Case {
    const char* name;
    Rgb pixel;
    int offThreshold;
    Rgb preview;  // with a white background
  };
  const Case cases[] = {
      {"off-white paper is off", {245, 240, 230}, 0, kWhite},
      {"pale pink is nearer white than red", {255, 192, 192}, 0, kWhite},
      {"light grey, amber by the exact rule, is off", {192, 192, 192}, 0, kWhite},
      {"an anti-aliased red edge is red", {230, 30, 30}, 0, kRed},
      {"orange is nearer amber than red", {255, 170, 0}, 0, kYellow},
      {"dull green is green", {40, 170, 60}, 0, kGreen},
      {"blue is off", {0, 0, 255}, 0, kWhite},
      {"mid grey is off: off wins a tie", {128, 128, 128}, 0, kWhite},
      {"dark red is red without a threshold", {140, 0, 0}, 0, kRed},
      {"and off within it", {140, 0, 0}, 150, kWhite},
      {"a lit colour itself stays lit at any threshold", {255, 0, 0}, NearColours::kMostThreshold, kRed},
      {"exact white is off", kWhite, 0, kWhite},
      {"exact black is off", kBlack, 0, kWhite},
  };
  for (const Case& c : cases) {
    const NearColours near{true, c.offThreshold};
    const RgbImage preview = CropAndReduce(RgbImage(1, 1, c.pixel), {16, 160}, false, near);
    EXPECT_EQ(preview.At(0, 0), c.preview) << c.name;
    // An off pixel is previewed in the background colour, white or black. Lit colours are the same
    // on either background.
    const RgbImage onBlack = CropAndReduce(RgbImage(1, 1, c.pixel), {16, 160}, true, near);
    EXPECT_EQ(onBlack.At(0, 0), c.preview == kWhite ? kBlack : c.preview) << c.name;
    // The record reads the preview as the exact rule does.
    const DotBits dot = DotOf(preview.At(0, 0));
    // RecordOfPreview applies the exact DotOf rule to the preview, so near matching reaches the
    // stored bits only through the colour it writes into the preview.
    const PictureRecord record = RecordOfPreview(preview);
    EXPECT_EQ(record[3], dot.red ? 0x80 : 0) << c.name;
    EXPECT_EQ(record[4], dot.green ? 0x80 : 0) << c.name;
  }
}

// LightsAnyDot is true only if the cropped preview holds a lit dot. A frame is {lines, columns}:
// the red pixel at (39,19) lies outside 16 lines by 32 columns but inside 24 by 64. A zero frame
// crops everything away.
TEST(PictureConversion, APreviewLightsADotOnlyWhereTheRuleLightsOne) {
  struct Case {
    const char* name;
    RgbImage image;
    PictureFrame frame;
    bool lit;
  };
  RgbImage blackOnWhite(40, 20, kWhite);
  for (int x = 0; x < 40; ++x) blackOnWhite.Set(x, 10, kBlack);
  RgbImage redBeyondTheFrame(40, 20, kWhite);
  redBeyondTheFrame.Set(39, 19, kRed);
  const Case cases[] = {
      {"black on white art", blackOnWhite, {16, 160}, false},
      {"dark blue and grey", RgbImage(8, 8, {20, 20, 200}), {16, 160}, false},
      {"a red dot outside the frame", redBeyondTheFrame, {16, 32}, false},
      {"the same dot inside a larger frame", redBeyondTheFrame, {24, 64}, true},
      {"one green pixel", RgbImage(1, 1, kGreen), {8, 32}, true},
      {"a frame of nothing", RgbImage(8, 8, kRed), {0, 0}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LightsAnyDot(CropAndReduce(c.image, c.frame, false)), c.lit) << c.name;
    EXPECT_EQ(LightsAnyDot(CropAndReduce(c.image, c.frame, true)), c.lit) << c.name << ", background black";
  }
}

TEST(PictureConversion, ALargeImageIsCroppedFromItsTopLeftCornerWithoutScaling) {
  RgbImage image(200, 100, kWhite);
  // Red inside the frame's last column and row, green just outside it.
  for (int y = 0; y < 100; ++y) {
    // Inside the 160x16 frame, column 159 and row 15 are red and the rest is white. Everything
    // beyond the frame is green, so any green bit in the record would show that the crop or a
    // scale reached past the frame.
    for (int x = 0; x < 200; ++x) image.Set(x, y, x < 160 && y < 16 ? (x == 159 || y == 15 ? kRed : kWhite) : kGreen);
  }
  const PictureRecord record = RecordOfPreview(CropAndReduce(image, {16, 160}, false));
  EXPECT_EQ(record[0], 'P');
  // The header is 'P', then the line count, then the column count, taken from the frame because
  // the image is larger.
  EXPECT_EQ(record[1], 16);
  EXPECT_EQ(record[2], 160);
  const PictureGeometry g = GeometryOf(record);
  EXPECT_EQ(g.groups, 20);
  EXPECT_EQ(Group(record, 0, 0), std::make_pair(0, 0));
  // Column 159 is the last of group 19 (columns 152 to 159), so only its low bit 0x01 is set. Row
  // 15 is red all along, so group 7 there is 0xFF.
  EXPECT_EQ(Group(record, 0, 19), std::make_pair(0x01, 0));  // column 159 only
  EXPECT_EQ(Group(record, 15, 7), std::make_pair(0xFF, 0));
  // 640 dot bytes per plane pair: everything after them stays zero.
  EXPECT_TRUE(std::all_of(record.begin() + 3 + 640, record.end(), [](std::uint8_t b) { return b == 0; }));
}

TEST(PictureConversion, ColumnsPastTheWidthInTheLastGroupAreOff) {
  // A frame larger than the image stores the image's own size: 10 lines by 20 columns.
  const PictureRecord record = RecordOfPreview(CropAndReduce(RgbImage(20, 10, kYellow), {16, 160}, false));
  EXPECT_EQ(record[1], 10);
  EXPECT_EQ(record[2], 20);
  // 20 columns need three groups: 8 + 8 + 4.
  EXPECT_EQ(GeometryOf(record).groups, 3);
  for (int row = 0; row < 10; ++row) {
    EXPECT_EQ(Group(record, row, 1), std::make_pair(0xFF, 0xFF));
    // The last group holds columns 16 to 19 in its top four bits. Yellow lights both planes, so
    // each byte is 0xF0.
    EXPECT_EQ(Group(record, row, 2), std::make_pair(0xF0, 0xF0)) << row;
  }
  // 10 rows times 3 groups times 2 bytes is 60, so this is the first byte past the dots.
  EXPECT_EQ(record[3 + 10 * 3 * 2], 0);
}

TEST(PictureConversion, BackgroundBlackAndItsSwapChangeNoStoredDot) {
  RgbImage image(24, 8);
  // Pixel (x, y) takes colours[(x + y) % 8], so (3,0) is white and (0,0) is red.
  const Rgb colours[] = {kRed, kGreen, kYellow, kWhite, kBlack, {0, 0, 255}, {192, 192, 192}, {254, 254, 254}};
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 24; ++x) image.Set(x, y, colours[(x + y) % 8]);
  }
  // A black background changes only how background pixels are drawn. Both previews store the same
  // record, and so does the preview after SwapBackground turns its background white.
  const PictureRecord white = RecordOfPreview(CropAndReduce(image, {8, 32}, false));
  RgbImage blackPreview = CropAndReduce(image, {8, 32}, true);
  EXPECT_EQ(blackPreview.At(3, 0), kBlack);  // white pixel shown on the black background
  EXPECT_EQ(RecordOfPreview(blackPreview), white);
  SwapBackground(blackPreview);
  EXPECT_EQ(blackPreview.At(3, 0), kWhite);
  EXPECT_EQ(blackPreview.At(0, 0), kRed);
  EXPECT_EQ(RecordOfPreview(blackPreview), white);
}

// A width of 256 does not fit the column byte, which is stored as 0. GeometryOf still reports 256
// columns for this record, in 32 groups of eight.
TEST(PictureConversion, A256DotFrameStoresWidthByteZeroWithFullRows) {
  const PictureRecord record = RecordOfPreview(CropAndReduce(RgbImage(300, 4, kGreen), {16, 256}, false));
  EXPECT_EQ(record[1], 4);
  EXPECT_EQ(record[2], 0);
  const PictureGeometry g = GeometryOf(record);
  EXPECT_EQ(g.width, 256);
  EXPECT_EQ(g.groups, 32);
  // A green image fills the green byte of the last group of the last row and leaves its red byte
  // zero.
  EXPECT_EQ(Group(record, 3, 31), std::make_pair(0, 0xFF));
}

// A frame with no lines, no columns or neither stores 0 by 0, even when the other side of the
// frame is not zero.
TEST(PictureConversion, FramesWithoutLinesOrColumnsStoreZeroByZero) {
  const PictureFrame frames[] = {{0, 0}, {0, 160}, {16, 0}};
  for (const PictureFrame frame : frames) {
    const PictureRecord record = RecordOfPreview(CropAndReduce(RgbImage(20, 10, kRed), frame, false));
    EXPECT_EQ(record[0], 'P');
    EXPECT_EQ(record[1], 0) << frame.lines << "x" << frame.cols;
    EXPECT_EQ(record[2], 0) << frame.lines << "x" << frame.cols;
  }
}

TEST(PictureConversion, AnUnclampedPreviewNeverWritesPastTheRecord) {
  // Given a 400x300 preview that was never cropped, RecordOfPreview keeps only what fits. 192
  // columns make 24 groups, or 48 bytes a row, and 94 rows of them take 4512 dot bytes.
  const PictureRecord record = RecordOfPreview(RgbImage(400, 300, kRed));
  EXPECT_EQ(record[1], 94);
  EXPECT_EQ(record[2], 192);
}

TEST(PicturePlacing, FreedSlotsAreReusedLowestFirst) {
  EngineHarness harness;
  EditSign& engine = *harness.engine;
  const PictureRecord record = RecordOfPreview(RgbImage(8, 8, kRed));
  // PlacePicture stores the record in the lowest free slot and inserts that slot's {600n} code at
  // the cursor. Here it returns slot 0 and inserts {6000}.
  EXPECT_EQ(PlacePicture(engine, record), 0);
  EXPECT_EQ(harness.Text(), "{6000}");
  EXPECT_EQ(PlacePicture(engine, record), 1);
  EXPECT_EQ(PlacePicture(engine, record), 2);
  // Deleting a picture's code frees its slot. [Left] steps back over {6002}, and [BS] then removes
  // {6001}.
  harness.Type("[Left][BS]");  // deletes {6001}
  EXPECT_EQ(harness.Text(), "{6000}{6002}");
  // The freed slot 1 is taken before slot 3. Its code goes in at the cursor, between {6000} and
  // {6002}.
  EXPECT_EQ(PlacePicture(engine, record), 1);
  EXPECT_EQ(harness.Text(), "{6000}{6001}{6002}");
  EXPECT_EQ(engine.Model().Picture(1), record);
}

TEST(PicturePlacing, AllTwentySixSlotsInUseRefuseAndChangeNothing) {
  EngineHarness harness;
  EditSign& engine = *harness.engine;
  // kPictureSlots records fill the slots in order, 0 upward.
  for (int slot = 0; slot < kPictureSlots; ++slot) ASSERT_EQ(PlacePicture(engine, PictureRecord{}), slot);
  const std::string before = harness.Text();
  PictureRecord other{};
  other[1] = 9;
  // Once every slot is taken, PlacePicture returns nullopt. Because the refused record has byte 1
  // set to 9, the later check shows that no slot was overwritten and no code was inserted.
  EXPECT_EQ(PlacePicture(engine, other), std::nullopt);
  EXPECT_EQ(harness.Text(), before);
  for (int slot = 0; slot < kPictureSlots; ++slot) EXPECT_EQ(engine.Model().Picture(slot)[1], 0);

  auto model = std::make_unique<VXM48_SIGN>();
  // StorePicture works on a bare model with no editor text, and it fills and refuses slots the
  // same way.
  for (int slot = 0; slot < kPictureSlots; ++slot) ASSERT_EQ(StorePicture(*model, PictureRecord{}), slot);
  EXPECT_EQ(StorePicture(*model, other), std::nullopt);
  EXPECT_EQ(model->Picture(0)[1], 0);
}

}  // namespace
