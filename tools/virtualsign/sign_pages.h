// A received message as the face shows it: its rows gathered into pages, each with its display action and pace.
#pragma once

#include <cstdint>
#include <vector>

#include "model/settings.h"
#include "model/vxm48_sign.h"
#include "preview/preview.h"

// Entries first..end-1 of one row and the dots of height it takes on a page:
// 8 for the 7-row fonts (their blank eighth row included), 16 for the 16-row
// fonts and double-byte characters, a picture's rows.
struct PageRow {
  std::int32_t first = 0;
  std::int32_t end = 0;
  int height = 0;
};

struct SignPage {
  std::vector<PageRow> rows;
  int actionCode = 0;  // the display action or animation in force; 0 when none was given
  int speed = 0;       // 1..5; 0 when none was given
  bool noHold = false;
};

// Rows are the editor's rows, also ended by a new line code. A page takes rows
// while the face's height holds them (always at least one); a new page code
// ends it, and so does a display action or animation code once it shows
// something, since a page has one action. Action and speed run on from page to
// page; "no hold" belongs to its page. Rows that show nothing take no room.
std::vector<SignPage> SplitIntoPages(const VXM48_SIGN& model, const Settings& face, const SignExtras& extras);

// The dots of a page. A page of one row is exactly the preview of that row at
// the face's size; the rows of a fuller page are drawn as the preview draws
// each at its own height and stacked, the stack centred on the face's height.
void RenderPage(const VXM48_SIGN& model, const SignPage& page, const Settings& face, const SignExtras& extras,
                PreviewPlanes& out);
