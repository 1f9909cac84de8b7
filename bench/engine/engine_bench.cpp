// Keystrokes, paging and jumps of the editor engine on a message of 65,536 entries.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "preview/preview.h"
#include "writer/engine/edit_sign.h"

namespace {

class NullHost : public EditHost {
 public:
  void DrawCaret(std::int32_t, std::int32_t, CaretColour) override {}
  void PostCaretMoved() override {}
  void PostModeChanged() override {}
  void ShowMessage(std::string_view) override {}
  void ShowView(const EditView&) override {}
};

// Lines of text with colour and action codes, about 45 entries a line.
std::vector<MessageEntry> TextEntries(std::int32_t count) {
  std::vector<MessageEntry> entries;
  entries.reserve(count);
  for (std::int32_t i = 0; static_cast<std::int32_t>(entries.size()) < count; ++i) {
    const int column = i % 45;
    if (column == 44) {
      entries.push_back(MakeLineBreakEntry());
    } else if (column % 11 == 0) {
      entries.push_back(MakeCodeEntry(column == 0 ? 1013 : 3000 + column % 4));
    } else {
      entries.push_back(MakeCharacterEntry(static_cast<std::uint8_t>('A' + column % 26)));
    }
  }
  return entries;
}

struct Bench {
  explicit Bench(std::int32_t count) {
    settings.SignHeight = 16;
    settings.SignWidth = 96;
    engine = std::make_unique<EditSign>(host, EditShared{settings, planes, clipboard}, "/nonexistent");
    clipboard.Assign(TextEntries(count));
    engine->PasteEntries();
    engine->CursorToTop();
  }

  // Puts the cursor at position with its row on top of the view.
  void PlaceCursor(std::int32_t position) {
    const auto& starts = engine->RowStarts();
    const auto row = std::upper_bound(starts.begin(), starts.end(), position) - starts.begin() - 1;
    engine->PlaceCursor(starts[row], position - starts[row]);
  }

  Settings settings;
  PreviewPlanes planes;
  EntryClipboard clipboard;
  NullHost host;
  std::unique_ptr<EditSign> engine;
};

std::int32_t PositionOf(int where, std::int32_t count) { return where == 0 ? 0 : where == 1 ? count / 2 : count - 1; }

// One typed character in overwrite mode on a full message: TypeEntry with its
// ComputeCaret, Redraw and BuildPreview.
void TypeOverwrite(benchmark::State& state) {
  Bench bench(VXM48_SIGN::kCapacity);
  const std::int32_t position = PositionOf(static_cast<int>(state.range(0)), VXM48_SIGN::kCapacity);
  bench.PlaceCursor(position);
  bench.engine->HandleKeyMessage({KeyMessageKind::KeyDown, kKeyInsert});  // overwrite
  const std::int32_t offset = bench.engine->CursorOffset();
  for (auto _ : state) {
    bench.engine->TypeEntry(MakeCharacterEntry('x'));
    state.PauseTiming();  // placing the cursor redraws, which is not what is measured
    bench.engine->PlaceCursor(bench.engine->TopIndex(), offset);
    state.ResumeTiming();
  }
}
BENCHMARK(TypeOverwrite)->Arg(0)->Arg(1)->Arg(2)->ArgName("start0_middle1_end2")->Unit(benchmark::kMicrosecond);

// Two keystrokes: a character inserted into 65,535 entries (making 65,536), then Backspace.
void TypeInsertThenBackspace(benchmark::State& state) {
  Bench bench(VXM48_SIGN::kCapacity - 1);
  bench.PlaceCursor(PositionOf(static_cast<int>(state.range(0)), VXM48_SIGN::kCapacity - 1));
  const KeyMessage character{KeyMessageKind::Character, 'x'};
  const KeyMessage backspace{KeyMessageKind::Character, kCharBackspace};
  for (auto _ : state) {
    bench.engine->HandleKeyMessage(character);
    bench.engine->HandleKeyMessage(backspace);
  }
}
BENCHMARK(TypeInsertThenBackspace)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("start0_middle1_end2")
    ->Unit(benchmark::kMicrosecond);

// A typed character taken back and done again on a full message: what undo and redo cost.
void UndoAndRedoATypedCharacter(benchmark::State& state) {
  Bench bench(VXM48_SIGN::kCapacity - 1);
  bench.PlaceCursor(PositionOf(static_cast<int>(state.range(0)), VXM48_SIGN::kCapacity - 1));
  bench.engine->HandleKeyMessage({KeyMessageKind::Character, 'x'});
  for (auto _ : state) {
    bench.engine->Undo();
    bench.engine->Redo();
  }
}
BENCHMARK(UndoAndRedoATypedCharacter)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("start0_middle1_end2")
    ->Unit(benchmark::kMicrosecond);

void PageDownAtTheEnd(benchmark::State& state) {
  Bench bench(VXM48_SIGN::kCapacity);
  const auto& starts = bench.engine->RowStarts();
  const std::int32_t top = starts[starts.size() - 12];
  const KeyMessage pageDown{KeyMessageKind::KeyDown, kKeyPageDown};
  for (auto _ : state) {
    state.PauseTiming();  // placing the cursor redraws, which is not what is measured
    bench.engine->PlaceCursor(top, 1);
    state.ResumeTiming();
    bench.engine->HandleKeyMessage(pageDown);
  }
}
BENCHMARK(PageDownAtTheEnd)->Unit(benchmark::kMicrosecond);

void CursorToBottom(benchmark::State& state) {
  Bench bench(VXM48_SIGN::kCapacity);
  for (auto _ : state) {
    state.PauseTiming();  // placing the cursor redraws, which is not what is measured
    bench.engine->PlaceCursor(0, 0);
    state.ResumeTiming();
    bench.engine->CursorToBottom();
  }
}
BENCHMARK(CursorToBottom)->Unit(benchmark::kMicrosecond);

// The preview alone for the last row: its running styles are counted from entry 0.
void PreviewOfTheLastRow(benchmark::State& state) {
  Bench bench(VXM48_SIGN::kCapacity);
  const auto& starts = bench.engine->RowStarts();
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        BuildPreview(bench.engine->Model(), starts.back(), VXM48_SIGN::kCapacity, bench.settings, bench.planes));
  }
}
BENCHMARK(PreviewOfTheLastRow)->Unit(benchmark::kMicrosecond);

}  // namespace
