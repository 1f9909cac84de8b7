// Every fixture format decodes to the known pattern; damaged and unknown files are refused with a reason.
#include "writer/decoders/picture_file.h"

#include <gtest/gtest.h>

#include <string>

#include "model/byte_io.h"
#include "model/file_io.h"
#include "tests/support/temp_folder.h"
#include "tools/generators/picture_pattern.h"
#include "writer/engine/picture_conversion.h"

namespace {

// Fixture pictures live in the "pictures" folder under PANEL_TEST_DATA. Every file name the tests
// pass in is resolved against this folder.
const std::filesystem::path kPictures = std::filesystem::path(PANEL_TEST_DATA) / "pictures";

// Where the decoded dots differ from the pattern's, as "x,y" of the first few.
std::string DotDifferences(const RgbImage& image) {
  std::string differences;
  int count = 0;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      const Rgb want = picture_pattern::At(x, y), got = image.At(x, y);
      const DotBits a = DotOf(want), b = DotOf(got);
      if (a.red != b.red || a.green != b.green || IsBackground(want) != IsBackground(got)) {
        if (++count <= 5) {
          differences += std::to_string(x) + "," + std::to_string(y) + " (" + std::to_string(got.r) + " " +
                         std::to_string(got.g) + " " + std::to_string(got.b) + ") ";
        }
      }
    }
  }
  return count == 0 ? "" : std::to_string(count) + " dots differ: " + differences;
}

class PictureFixture : public testing::TestWithParam<const char*> {};

TEST_P(PictureFixture, DecodesToTheKnownPatternAtItsNaturalSize) {
  // The file name comes from the parameter list below. That list includes both ".jpg" and ".jpeg",
  // and an upper-case ".PNG" that must decode the same way.
  const Result<RgbImage> image = DecodePictureFile(kPictures / GetParam());
  // ASSERT stops the test before a failed Result is dereferenced, and it prints the refusal
  // reason.
  ASSERT_TRUE(image) << image.Reason();
  EXPECT_EQ(image->Width(), picture_pattern::kWidth);
  EXPECT_EQ(image->Height(), picture_pattern::kHeight);
  EXPECT_EQ(DotDifferences(*image), "");
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, PictureFixture,
                         testing::Values("pattern.png", "pattern.bmp", "pattern.jpg", "pattern.jpeg", "pattern.emf",
                                         "pattern.wmf", "PATTERN-UPPER.PNG"),
                         [](const testing::TestParamInfo<const char*>& param) {
                           // gtest parameter names may hold only letters, digits and '_'. For
                           // example, "pattern.png" becomes "pattern_png" and "PATTERN-UPPER.PNG"
                           // becomes "PATTERN_UPPER_PNG". The cast to unsigned char keeps isalnum
                           // defined for bytes above 0x7F.
                           std::string name = param.param;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

TEST(PictureFile, UndecodableFilesAreRefusedWithAReason) {
  TempFolder folder;
  const std::vector<std::uint8_t> garbage{'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'};
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* reasonPart;
  };
  const Case cases[] = {
      {"text.png", garbage, ""},
      {"text.jpg", garbage, ""},
      {"text.bmp", garbage, ""},
      {"text.emf", garbage, "not an enhanced metafile"},
      {"text.wmf", garbage, ""},
      {"empty.wmf", {}, ""},
      {"picture.gif", garbage, "not '.gif'"},
      {"picture", garbage, "not ''"},
  };
  for (const Case& c : cases) {
    WriteBytes(folder / c.name, c.bytes);
    const Result<RgbImage> image = DecodePictureFile(folder / c.name);
    ASSERT_FALSE(image) << c.name;
    EXPECT_FALSE(image.Reason().empty()) << c.name;
    EXPECT_NE(image.Reason().find(c.reasonPart), std::string::npos) << c.name << ": " << image.Reason();
  }
  // A file that does not exist is refused as well; its reason is not checked.
  EXPECT_FALSE(DecodePictureFile(folder / "missing.png"));
}

TEST(PictureFile, ABitmapWhosePixelsWouldStartPastTheFileIsRefused) {
  TempFolder folder;
  const Result<std::vector<std::uint8_t>> bitmap = ReadWholeFile(kPictures / "pattern.bmp", 1 << 20);
  ASSERT_TRUE(bitmap);
  const auto size = static_cast<std::int32_t>(bitmap->size());
  struct Case {
    const char* name;
    std::int32_t offset;
    const char* reasonPart;  // empty: the picture decodes
  };
  // Offset 10 of a BMP file header holds where the pixel data starts. "as written" reads back the
  // fixture's own value, so it is the control case. The other three put the start exactly at the
  // end, one byte past it, and just below the largest int32.
  const Case cases[] = {
      {"as written", ReadInt32LE(std::span(*bitmap).subspan(10).first<4>()), ""},
      {"at the end of the file", size, "past the end of the file"},
      {"a byte past it", size + 1, "past the end of the file"},
      {"far past it", 0x7FFFFFF0, "past the end of the file"},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh copy, so the only difference from the fixture is the offset
    // field.
    std::vector<std::uint8_t> bytes = *bitmap;
    StoreInt32LE(bytes.begin() + 10, c.offset);
    WriteBytes(folder / "offset.bmp", bytes);
    const Result<RgbImage> image = DecodePictureFile(folder / "offset.bmp");
    // An empty reasonPart marks the case that must still decode.
    if (*c.reasonPart == 0) {
      EXPECT_TRUE(image) << c.name;
    } else {
      ASSERT_FALSE(image) << c.name;
      EXPECT_NE(image.Reason().find(c.reasonPart), std::string::npos) << c.name << ": " << image.Reason();
    }
  }
}

TEST(PictureFile, DamagedMetafilesAreRefusedWithoutHarm) {
  // Each fixture is damaged in its own way. The test requires only a refusal with a reason, and
  // running to the end without crashing.
  for (const char* name : {"damaged-frame.emf", "damaged-records.emf", "truncated.wmf", "huge-frame.wmf"}) {
    const Result<RgbImage> image = DecodePictureFile(kPictures / name);
    EXPECT_FALSE(image) << name;
    // The reason is checked only on refusal, so a wrong success reports one failure, not a second
    // one as well.
    if (!image) {
      EXPECT_FALSE(image.Reason().empty()) << name;
    }
  }
}

TEST(PictureFile, AFileTheFuzzerFoundSlowStillEndsWithinTheLimits) {
  // Seconds of libwmf's time on a few hundred damaged bytes: a picture or a reason, never a hang.
  const Result<RgbImage> image = DecodePictureFile(kPictures / "fuzz-slow.wmf");
  // Either outcome passes. On success the buffer must hold three bytes per pixel, so a 10 by 4
  // picture has 120 bytes.
  if (image) {
    EXPECT_EQ(image->Bytes().size(), 3u * image->Width() * image->Height());
  } else {
    EXPECT_FALSE(image.Reason().empty());
  }
}

}  // namespace
