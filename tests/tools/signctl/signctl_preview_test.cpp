// signctl preview runs in-process: text and PNG output, rows, sizes and errors.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "model/message_file.h"
#include "tests/support/preview_test_support.h"
#include "tests/support/signctl_outcome.h"
#include "tests/support/temp_folder.h"

namespace {

// The save is checked with EXPECT, so a failure is reported, but the path is returned and the
// calling test goes on.
std::string Save(const TempFolder& folder, const VXM48_SIGN& model) {
  const auto path = (folder / "m.msg").string();
  EXPECT_TRUE(TrySaveMessageFile(model, path));
  return path;
}

// getline splits at each '\n', so a trailing newline adds no empty last line, and a last line
// without a newline is still kept.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// First and last column holding a letter other than '.', over all lines; {-1, -1} for a dark panel.
std::pair<int, int> LitColumns(const std::vector<std::string>& lines, char letter) {
  // first keeps the smallest column and last the largest, across all lines. Each stays -1 when no
  // line holds the letter.
  int first = -1, last = -1;
  for (const std::string& line : lines) {
    for (int i = 0; i < static_cast<int>(line.size()); ++i) {
      if (line[i] != letter) continue;
      if (first < 0 || i < first) first = i;
      last = std::max(last, i);
    }
  }
  return {first, last};
}

TEST(SignctlPreview, TextShowsHeightLinesOfWidthDotLetters) {
  TempFolder folder;
  // The message has three rows split by line breaks: row 0 is "x", row 1 is a code and "AB", and
  // row 2 is another code and "A". The cases expect row 1 in 'G' letters and row 2 in 'Y' letters.
  const auto path =
      Save(folder, *MakeMessage({"x", MakeLineBreakEntry(), 3001, "AB", MakeLineBreakEntry(), 3002, "A"}));
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int height, width;
    char letter;
    int firstRow, lastRow;  // rows with lit dots
    int firstColumn, lastColumn;
  };
  // The row and column limits form a box around the text that every lit dot must fall inside. They
  // are not exact positions. For example, "AB" on a 60-wide sign must stay within columns 24 to
  // 35.
  const Case cases[] = {
      {"row 1 green on 7 x 60", {"--row", "1", "--height", "7", "--width", "60"}, 7, 60, 'G', 0, 6, 24, 35},
      {"row 1 on 16 x 60 sits at rows 5..11",
       {"--row", "1", "--height", "16", "--width", "60"},
       16,
       60,
       'G',
       5,
       11,
       24,
       35},
      {"row 2 yellow", {"--row", "2", "--height", "7", "--width", "61"}, 7, 61, 'Y', 0, 6, 27, 32},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"preview", path, "--text"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Outcome run = Signctl(args);
    ASSERT_EQ(run.status, 0) << c.name << ": " << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(static_cast<int>(lines.size()), c.height) << c.name;
    int firstRow = -1, lastRow = -1;
    for (int r = 0; r < c.height; ++r) {
      EXPECT_EQ(static_cast<int>(lines[r].size()), c.width) << c.name;
      // Each line may hold only '.' and the expected letter, so a dot of any other colour fails
      // the case.
      EXPECT_EQ(lines[r].find_first_not_of(std::string(".") + c.letter), std::string::npos)
          << c.name << ": " << lines[r];
      if (lines[r].find(c.letter) == std::string::npos) continue;
      if (firstRow < 0) firstRow = r;
      lastRow = r;
    }
    EXPECT_LE(c.firstRow, firstRow) << c.name;
    EXPECT_GE(c.lastRow, lastRow) << c.name;
    // At least one row must be lit, or the box checks above would pass on a dark panel.
    EXPECT_GE(firstRow, 0) << c.name;
    const auto [first, last] = LitColumns(lines, c.letter);
    EXPECT_GE(first, c.firstColumn) << c.name;
    EXPECT_LE(last, c.lastColumn) << c.name;
  }
}

TEST(SignctlPreview, DefaultsToRowZeroOnTheSignOfTheSizeRule) {
  TempFolder folder;
  const auto path = Save(folder, *MakeMessage({3000, "A"}));
  const Outcome run = Signctl({"preview", path, "--text"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 7u);  // no setup.ini beside the tests: 0 x 0 becomes 7 x 60
  EXPECT_EQ(lines[0].size(), 60u);
  // Row 0 starts with code 3000, and the default output is expected in 'R' letters.
  EXPECT_NE(run.out.find('R'), std::string::npos);
}

TEST(SignctlPreview, SizesNoSignHasBecomeTheNearest) {
  TempFolder folder;
  const auto path = Save(folder, *MakeMessage({3000, "A"}));
  struct Case {
    std::string height, width;
    std::size_t rows, columns;
  };
  // Sizes outside the range go to the nearest allowed size. Huge values become 60 high and 256
  // wide, and 0 and -5 become 7 x 60. The run still exits with 0 and says on standard error what
  // it shows.
  const Case cases[] = {{"2147483647", "2147483647", 60, 256}, {"1000", "100000", 60, 256}, {"0", "-5", 7, 60}};
  for (const Case& c : cases) {
    const Outcome run = Signctl({"preview", path, "--text", "--height", c.height, "--width", c.width});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), c.rows) << c.height;
    EXPECT_EQ(lines[0].size(), c.columns) << c.width;
    EXPECT_NE(run.err.find("signs are 7 to 60 dots high and 32 to 256 dots wide; showing " + std::to_string(c.rows) +
                           " x " + std::to_string(c.columns)),
              std::string::npos)
        << run.err;
  }
}

TEST(SignctlPreview, CodesOnlyRowIsDark) {
  TempFolder folder;
  // A row of only codes draws no dots, so the output is seven lines of 60 dots each.
  const auto path = Save(folder, *MakeMessage({3001, 2006, 1013}));
  const Outcome run = Signctl({"preview", path, "--text", "--height", "7", "--width", "60"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::string dark;
  for (int i = 0; i < 7; ++i) dark += std::string(60, '.') + "\n";
  EXPECT_EQ(run.out, dark);
}

TEST(SignctlPreview, ChineseLanguageDrawsDoubleByteCharacters) {
  TempFolder folder;
  const auto path = Save(folder, *MakeMessage({MakeDoubleByteEntry(0xB0, 0xA1)}));
  // Language 4 reads the entry as one double-byte character. Its lit dots must stay within columns
  // 22 to 37 of the 60.
  const Outcome chinese = Signctl({"preview", path, "--text", "--height", "16", "--width", "60", "--language", "4"});
  ASSERT_EQ(chinese.status, 0) << chinese.err;
  const auto [first, last] = LitColumns(Lines(chinese.out), 'R');
  EXPECT_GE(first, 22);
  EXPECT_LE(last, 37);
  EXPECT_GE(first, 0);
}

TEST(SignctlPreview, PngHoldsTheDotsAtTheirPitch) {
  TempFolder folder;
  const auto path = Save(folder, *MakeMessage({"AB"}));
  const auto png = folder / "p.png";
  const Outcome run = Signctl({"preview", path, "--height", "7", "--width", "60", "-o", png.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  // The first 24 bytes cover the PNG signature and the IHDR width and height, which sit at bytes
  // 16 and 20.
  const std::vector<std::uint8_t> bytes = ReadBytes(png);
  ASSERT_GT(bytes.size(), 24u);
  const std::vector<std::uint8_t> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(std::equal(signature.begin(), signature.end(), bytes.begin()));
  // Each value is read as a big-endian 32-bit number, the order PNG uses for IHDR.
  auto be32 = [&](std::size_t at) {
    return bytes[at] << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3];
  };
  // Pitch 6, dot 5 and a margin of 8 on each side.
  EXPECT_EQ(be32(16), 6 * 59 + 5 + 16);
  // The width is 59 gaps of 6 plus one dot of 5 plus two margins of 8, so 375. The height for 7
  // rows is 6 × 6 + 5 + 16 = 57.
  EXPECT_EQ(be32(20), 6 * 6 + 5 + 16);
}

TEST(SignctlPreview, ErrorsSayWhatIsWrong) {
  TempFolder folder;
  // This message has two rows, "ab" and "c", so "--row 2" is past its last row. That is a fault of
  // the file and gives status 1, while bad option values give status 2. In every case nothing is
  // written to standard output.
  const auto path = Save(folder, *MakeMessage({"ab", MakeLineBreakEntry(), "c"}));
  const auto missing = (folder / "none.msg").string();
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {{"preview", path}, 2, "expected FILE.msg and one of -o OUT.png or --text"},
      {{"preview", path, "--text", "-o", "x.png"}, 2, "expected FILE.msg and one of -o OUT.png or --text"},
      {{"preview", path, "--text", "--row", "2"}, 1, "has 2 rows, so there is no row 2"},
      {{"preview", path, "--text", "--row", "-1"}, 2, "--row takes a row number from 0, not '-1'"},
      {{"preview", path, "--text", "--height", "ten"}, 2, "--height takes a number of dots, not 'ten'"},
      {{"preview", path, "--text", "--width", "99999999999"}, 2, "--width takes a number of dots, not '99999999999'"},
      {{"preview", path, "--text", "--language", "9"}, 2, "--language takes a number from 0 to 7"},
      {{"preview", missing, "--text"}, 1, "none.msg"},
  };
  for (const Case& c : cases) {
    const Outcome run = Signctl(c.args);
    EXPECT_EQ(run.status, c.status) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << c.message;
  }
}

}  // namespace
