// Writes the GB2312 and Big5 16 x 16 glyph tables of the preview as C++ source, from GNU Unifont through iconv.
#include <iconv.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using Glyph = std::array<std::uint8_t, 32>;

// One table: its iconv code page, size and the code bytes of each glyph index.
struct GlyphTable {
  const char* name;      // C++ name of the generated array
  const char* codePage;  // iconv name
  int glyphs;
  int leadFirst;
  int trailsPerLead;
};

constexpr GlyphTable kGb2312{"kGb2312Glyphs", "GB2312", 8178, 0xA1, 94};
constexpr GlyphTable kBig5{"kBig5Glyphs", "BIG5", 8192, 0xA1, 157};

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A unifont line "XXXX:HEX": 32 hex digits for an 8-dot glyph, 64 for a 16-dot one.
// An 8-dot glyph is centred in the 16-dot cell.
std::optional<std::pair<std::uint32_t, Glyph>> ParseHexLine(const std::string& line) {
  const auto colon = line.find(':');
  if (colon == std::string::npos || colon == 0) return std::nullopt;
  std::uint32_t codePoint = 0;
  for (std::size_t i = 0; i < colon; ++i) {
    const int digit = HexValue(line[i]);
    if (digit < 0) return std::nullopt;
    codePoint = codePoint * 16 + static_cast<std::uint32_t>(digit);
  }
  std::string digits = line.substr(colon + 1);
  while (!digits.empty() && (digits.back() == '\r' || digits.back() == ' ')) digits.pop_back();
  if (digits.size() != 32 && digits.size() != 64) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < digits.size(); i += 2) {
    const int high = HexValue(digits[i]), low = HexValue(digits[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
  }
  const bool wide = bytes.size() == 32;  // two bytes per row; an 8-dot glyph has one
  Glyph glyph{};
  for (int row = 0; row < 16; ++row) {
    if (wide) {
      glyph[2 * row] = bytes[2 * row];
      glyph[2 * row + 1] = bytes[2 * row + 1];
    } else {
      const unsigned centred = unsigned{bytes[row]} << 4;
      glyph[2 * row] = static_cast<std::uint8_t>(centred >> 8);
      glyph[2 * row + 1] = static_cast<std::uint8_t>(centred & 0xFF);
    }
  }
  return std::pair{codePoint, glyph};
}

// The single code point of a two-byte character, or none when the code page has no such character.
std::optional<std::uint32_t> CodePointOf(iconv_t converter, int lead, int trail) {
  char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
  unsigned char out[8] = {};
  char* inPtr = in;
  char* outPtr = reinterpret_cast<char*>(out);
  std::size_t inLeft = sizeof in, outLeft = sizeof out;
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  if (iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) return std::nullopt;
  if (inLeft != 0 || outLeft != sizeof out - 4) return std::nullopt;
  return std::uint32_t{out[0]} | std::uint32_t{out[1]} << 8 | std::uint32_t{out[2]} << 16 | std::uint32_t{out[3]} << 24;
}

// Lead and trail byte of glyph index in a table; Big5 trails run 0x40..0x7E, then 0xA1..0xFE.
std::pair<int, int> CodeOfIndex(const GlyphTable& table, int index) {
  const int lead = table.leadFirst + index / table.trailsPerLead;
  const int offset = index % table.trailsPerLead;
  if (table.trailsPerLead == 94) return {lead, 0xA1 + offset};
  return {lead, offset < 63 ? 0x40 + offset : 0xA1 + (offset - 63)};
}

// Writes one table as an array definition; returns how many glyphs have dots, or none on failure.
std::optional<int> WriteTable(std::ostream& out, const GlyphTable& table,
                              const std::unordered_map<std::uint32_t, Glyph>& font) {
  iconv_t converter = iconv_open("UTF-32LE", table.codePage);
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    std::cerr << "glyph_table_generator: iconv cannot convert from " << table.codePage << '\n';
    return std::nullopt;
  }
  int drawn = 0;
  out << "\nconst std::array<std::uint8_t, " << table.glyphs * 32 << "> " << table.name << "{\n";
  for (int index = 0; index < table.glyphs; ++index) {
    const auto [lead, trail] = CodeOfIndex(table, index);
    Glyph glyph{};
    const auto codePoint = CodePointOf(converter, lead, trail);
    if (codePoint) {
      if (const auto found = font.find(*codePoint); found != font.end()) glyph = found->second;
    }
    bool lit = false;
    for (std::uint8_t byte : glyph) {
      out << static_cast<int>(byte) << ',';
      lit = lit || byte != 0;
    }
    if (lit) ++drawn;
    char comment[40];
    std::snprintf(comment, sizeof comment, "  // %02X%02X", lead, trail);
    out << comment;
    if (codePoint) {
      std::snprintf(comment, sizeof comment, " U+%04X", static_cast<unsigned>(*codePoint));
      out << comment;
    }
    out << '\n';
  }
  out << "};\n";
  iconv_close(converter);
  return drawn;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: glyph_table_generator UNIFONT.hex OUTPUT.cpp\n";
    return 2;
  }
  std::ifstream hex(argv[1]);
  if (!hex) {
    std::cerr << "glyph_table_generator: cannot read " << argv[1] << '\n';
    return 1;
  }
  std::unordered_map<std::uint32_t, Glyph> font;
  for (std::string line; std::getline(hex, line);) {
    if (auto parsed = ParseHexLine(line)) font.insert(*parsed);
  }
  if (font.empty()) {
    std::cerr << "glyph_table_generator: no glyphs in " << argv[1] << '\n';
    return 1;
  }

  const std::string outputPath = argv[2];
  const std::string temporaryPath = outputPath + ".tmp";
  std::ofstream out(temporaryPath, std::ios::trunc);
  out << "// Generated by glyph_table_generator from GNU Unifont; do not edit.\n"
         "#include \"preview/double_byte_glyphs.h\"\n";
  const auto gb2312 = WriteTable(out, kGb2312, font);
  const auto big5 = WriteTable(out, kBig5, font);
  out.close();
  if (!gb2312 || !big5 || !out) {
    std::cerr << "glyph_table_generator: cannot write " << outputPath << '\n';
    std::remove(temporaryPath.c_str());
    return 1;
  }
  // No glyph at all means the converters or the font are broken; an empty table would go unnoticed.
  if (*gb2312 == 0 || *big5 == 0) {
    std::cerr << "glyph_table_generator: a table came out blank\n";
    std::remove(temporaryPath.c_str());
    return 1;
  }
  if (std::rename(temporaryPath.c_str(), outputPath.c_str()) != 0) {
    std::cerr << "glyph_table_generator: cannot rename " << temporaryPath << '\n';
    return 1;
  }
  std::cout << "glyph tables: GB2312 " << *gb2312 << " of " << kGb2312.glyphs << " glyphs, Big5 " << *big5 << " of "
            << kBig5.glyphs << '\n';
  return 0;
}
