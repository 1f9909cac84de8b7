// Entries as clipboard text and back, with every line-end form.
#include "writer/engine/entry_text.h"

#include <gtest/gtest.h>

#include "tests/support/engine_harness.h"

namespace {

// TextOfEntries drops control codes such as {3001}, zero bytes and entries of unknown kind. It
// writes each line break as a single LF and each double-byte entry as its lead byte followed by
// its trail byte, so "<C4E3>x" becomes the three bytes C4 E3 78.
TEST(EntryText, TextFormOfEntries) {
  struct Case {
    const char* name;
    std::vector<MessageEntry> entries;
    std::string text;
  };
  const Case cases[] = {
      {"codes give nothing, line breaks a line feed", Entries("A{3001}B\nC"), "AB\nC"},
      {"double-byte characters give both bytes", Entries("<C4E3>x"), "\xC4\xE3x"},
      {"a zero byte gives nothing", {MakeCharacterEntry(0), MakeCharacterEntry('Z')}, "Z"},
      {"unknown kinds give nothing", Entries("a|6|b"), "ab"},
      {"nothing", {}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TextOfEntries(c.entries), c.text) << c.name;
}

// Each CR LF pair, each lone CR and each lone LF makes one break, so "\n\r" counts as two breaks
// and "\r\n\r\n" as two. With chinese set, a high byte such as C4 or 81 joins the byte after it,
// even a low trail byte like 40, into one double-byte entry. A lead byte with nothing after it is
// dropped. Tabs and other control bytes below space are skipped, but DEL (7F) stays a character.
TEST(EntryText, EntriesFromText) {
  struct Case {
    const char* name;
    std::string text;
    bool chinese;
    std::string entries;
  };
  const Case cases[] = {
      {"CR LF", "X\r\nY", false, "X\nY"},
      {"LF", "X\nY", false, "X\nY"},
      {"lone CR", "X\rY", false, "X\nY"},
      {"LF CR is two breaks", "X\n\rY", false, "X\n\nY"},
      {"CR LF CR LF is two breaks", "X\r\n\r\nY", false, "X\n\nY"},
      {"tabs and other control bytes are skipped", "a\tb\x01", false, "ab"},
      {"Chinese pairs a high byte with the next", "\xC4\xE3", true, "<C4E3>"},
      {"English keeps them apart", "\xC4\xE3", false, "\xC4\xE3"},
      {"a Chinese trail byte may be low", "\x81\x40z", true, "<8140>z"},
      {"a lead byte ending the text is dropped", "ab\xC4", true, "ab"},
      {"DEL is a character", "\x7F", false, "\x7F"},
  };
  for (const Case& c : cases) EXPECT_EQ(Notation(EntriesFromText(c.text, c.chinese)), c.entries) << c.name;
}

}  // namespace
