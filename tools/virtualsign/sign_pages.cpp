// Splitting received messages into pages and drawing them through the preview.
#include "tools/virtualsign/sign_pages.h"

#include <algorithm>

#include "model/code_catalogue.h"
#include "preview/preview_style.h"
#include "preview/row_layout.h"
#include "preview/sign_fonts.h"

namespace {

// Row heights in dots as a page counts them: a row of small-font text takes 8, a row of large-font
// text or of double-byte characters on a Chinese face takes 16.
constexpr int kSmallRowHeight = 8;
constexpr int kLargeRowHeight = 16;

int FontHeight(std::uint8_t style) { return IsLargeFont(FontOfStyle(style)) ? kLargeRowHeight : kSmallRowHeight; }

// The height a row takes, 0 when it shows nothing.
int RowHeight(const VXM48_SIGN& model, std::int32_t first, std::int32_t end, bool chinese, const SignExtras& extras) {
  // The style in force where the row starts; each code entry then moves it on through NextStyle,
  // so a character takes the height of the font set by the codes before it in the row.
  std::uint8_t style = StyleAt(model, first);
  int height = 0;
  for (std::int32_t i = first; i < end; ++i) {
    const MessageEntry& entry = model.Entry(i);
    if (entry.Is(EntryKind::Character)) {
      height = std::max(height, FontHeight(style));
    } else if (entry.Is(EntryKind::DoubleByte)) {
      // On a Chinese-language face every double-byte character takes a 16-dot row whatever the
      // font; otherwise it follows the current font like a one-byte character.
      height = std::max(height, chinese ? kLargeRowHeight : FontHeight(style));
    } else if (entry.Is(EntryKind::Code)) {
      style = NextStyle(style, entry);
      const int code = CodeNumberOf(entry).value_or(0);
      // Picture codes map to slots from kFirstPictureCode, so code kFirstPictureCode + 2 is slot
      // 2; an entry without a code number counts as code 0 and falls outside the slots.
      const int slot = code - kFirstPictureCode;
      if (extras.pictures && slot >= 0 && slot < kPictureSlots) {
        // A picture taller than the planes counts only as kPlaneRows.
        height = std::max(height, std::min(GeometryOf(model.Picture(slot)).rows, kPlaneRows));
      } else if (extras.fieldText && !extras.fieldText(code).empty()) {
        height = std::max(height, FontHeight(style));
      }
    }
  }
  // A row of codes that show nothing stays at 0, and AddRow then gives it no room on the page.
  return height;
}

// Walks the layout's rows once; page_ and used_ hold the page being filled, while action_ and
// speed_ carry over into the pages that follow.
class PageSplitter {
 public:
  PageSplitter(const VXM48_SIGN& model, const Settings& face, const SignExtras& extras)
      : model_(model), face_(face), extras_(extras), chinese_(IsChineseLanguage(face.Language)) {}

  std::vector<SignPage> Split() {
    RowLayout layout;
    layout.Rebuild(model_, chinese_);
    for (std::int32_t row = 0; row < layout.Rows(); ++row) {
      const std::int32_t end = layout.RowEnd(row, model_.Count());
      // segment is the start of the part of this row not yet given to a page; the codes below can
      // cut a row into several parts.
      std::int32_t segment = layout.Starts()[static_cast<std::size_t>(row)];
      for (std::int32_t i = segment; i < end; ++i) {
        const int code = CodeNumberOf(model_.Entry(i)).value_or(0);
        if (PositionedCodeOf(code)) {
          // One action per page: shown dots before this code end the page.
          if (!page_.rows.empty() || RowHeight(model_, segment, i, chinese_, extras_) > 0) {
            AddRow(segment, i);
            EndPage();
            segment = i;
          }
          action_ = code;
        } else if (code == kNewLineCode || code == kNewPageCode) {
          // The new line or new page code ends its own row part, so the next part starts just
          // after it.
          AddRow(segment, i + 1);
          if (code == kNewPageCode) EndPage();
          segment = i + 1;
        } else if (code >= kFirstSpeedCode && code <= kLastSpeedCode) {
          // The first speed code gives speed 1, the next 2, and so on.
          speed_ = code - kFirstSpeedCode + 1;
        } else if (code == kNoHoldCode) {
          noHold_ = true;
        }
      }
      // Whatever of the row follows its last cut.
      AddRow(segment, end);
    }
    // Flushes the last page; EndPage drops it if it has no rows.
    EndPage();
    return std::move(pages_);
  }

 private:
  void AddRow(std::int32_t first, std::int32_t end) {
    const int height = RowHeight(model_, first, end, chinese_, extras_);
    if (height == 0) return;
    // A row that does not fit starts a new page, but a page with no rows takes any row, even one
    // taller than the face, so every row that shows something lands on some page.
    if (!page_.rows.empty() && used_ + height > face_.SignHeight) EndPage();
    page_.rows.push_back({first, end, height});
    used_ += height;
    // Set on each row added, so a page keeps the action and speed in force at its last row.
    page_.actionCode = action_;
    page_.speed = speed_;
  }

  void EndPage() {
    if (!page_.rows.empty()) {
      page_.noHold = noHold_;
      pages_.push_back(std::move(page_));
    }
    // noHold_ is cleared here, so "no hold" reaches only the page it was read on.
    page_ = {};
    used_ = 0;
    noHold_ = false;
  }

  const VXM48_SIGN& model_;
  const Settings& face_;
  const SignExtras& extras_;
  bool chinese_;
  std::vector<SignPage> pages_;
  SignPage page_;
  int used_ = 0;
  int action_ = 0;
  int speed_ = 0;
  bool noHold_ = false;
};

}  // namespace

std::vector<SignPage> SplitIntoPages(const VXM48_SIGN& model, const Settings& face, const SignExtras& extras) {
  // A fresh splitter on each call, since the splitter keeps per-page state as it walks.
  return PageSplitter(model, face, extras).Split();
}

void RenderPage(const VXM48_SIGN& model, const SignPage& page, const Settings& face, const SignExtras& extras,
                PreviewPlanes& out) {
  if (page.rows.size() == 1) {
    (void)BuildPreview(model, page.rows[0].first, page.rows[0].end, face, out, extras);
    return;
  }
  // Cleared first so the face above and below the stacked rows stays dark.
  out = PreviewPlanes{};
  int stacked = 0;
  for (const PageRow& row : page.rows) stacked += row.height;
  // For example two 8-dot rows on a 32-dot face stack to 16 and start at row 8; a stack taller
  // than the face starts at 0.
  int top = std::max((face.SignHeight - stacked) / 2, 0);
  PreviewPlanes rowPlanes;
  for (const PageRow& row : page.rows) {
    Settings rowSign = face;
    rowSign.SignHeight = row.height;
    (void)BuildPreview(model, row.first, row.end, rowSign, rowPlanes, extras);
    // Rows that would fall past kPlaneRows are cut off.
    for (int r = 0; r < row.height && top + r < kPlaneRows; ++r) {
      out.RedPlane[top + r] = rowPlanes.RedPlane[r];
      out.GreenPlane[top + r] = rowPlanes.GreenPlane[r];
    }
    top += row.height;
  }
}
