// Row layout of the editor view, walked from the first entry of the message.
#include "writer/engine/preview/message_rows.h"

#include "model/settings.h"

namespace {

constexpr int kViewWidth = 640;
constexpr int kCharacterWidth = 8;
constexpr int kDoubleByteWidth = 16;
constexpr int kCodeWidth = 32;

int EntryWidth(const MessageEntry& entry, bool chinese) {
  switch (static_cast<EntryKind>(entry.kind)) {
    case EntryKind::Character:
      return kCharacterWidth;
    case EntryKind::DoubleByte:
      return chinese ? kDoubleByteWidth : kCharacterWidth;
    case EntryKind::Code:
      return kCodeWidth;
    case EntryKind::LineBreak:
      break;
  }
  return 0;  // line breaks and entries of an unknown kind take no room
}

// Calls visit(first, end) for each row in order until it returns false.
template <typename Visit>
void WalkRows(const VXM48_SIGN& model, std::int32_t language, Visit visit) {
  const bool chinese = IsChineseLanguage(language);
  std::int32_t first = 0;
  int x = 0;
  for (std::int32_t i = 0; i < model.Count(); ++i) {
    const MessageEntry& entry = model.Entry(i);
    const int width = EntryWidth(entry, chinese);
    if (x + width > kViewWidth && i > first) {
      if (!visit(first, i)) return;
      first = i;
      x = 0;
    }
    x += width;
    if (entry.Is(EntryKind::LineBreak)) {
      if (!visit(first, i + 1)) return;
      first = i + 1;
      x = 0;
    }
  }
  visit(first, model.Count());
}

}  // namespace

std::optional<MessageRow> LayOutMessageRow(const VXM48_SIGN& model, std::int32_t language, std::int32_t row) {
  std::optional<MessageRow> found;
  std::int32_t index = 0;
  WalkRows(model, language, [&](std::int32_t first, std::int32_t end) {
    if (index++ < row) return true;
    found = MessageRow{first, end};
    return false;
  });
  return row >= 0 ? found : std::nullopt;
}

std::int32_t MessageRowCount(const VXM48_SIGN& model, std::int32_t language) {
  std::int32_t rows = 0;
  WalkRows(model, language, [&](std::int32_t, std::int32_t) {
    ++rows;
    return true;
  });
  return rows;
}
