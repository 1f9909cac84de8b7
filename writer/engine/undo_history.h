// The editor's undo and redo history: what each edit replaced, in bounded memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <vector>

#include "model/message_entry.h"
#include "model/picture_record.h"

// Which edits join the step before them: a run of typed characters is one
// step, so is a run of erasing keys, and a picture's record joins the code
// placed right after it; every other edit is a step of its own.
enum class EditGroup { Typing, Erasing, Picture, Single };

// The cursor as TopIndex and CursorOffset.
struct CursorMark {
  std::int32_t top = 0;
  std::int32_t offset = 0;
  friend bool operator==(const CursorMark&, const CursorMark&) = default;
};

// At index `at`, `inserted` took the place of `removed`.
struct EntryChange {
  std::int32_t at = 0;
  std::vector<MessageEntry> removed;
  std::vector<MessageEntry> inserted;
};

struct PictureChange {
  int slot = 0;
  std::int32_t flagBefore = 0;
  std::int32_t flagAfter = 0;
  PictureRecord before{};
  PictureRecord after{};
};

struct UndoStep {
  EditGroup group = EditGroup::Single;
  CursorMark before;
  CursorMark after;
  std::vector<EntryChange> entries;
  std::vector<PictureChange> pictures;
  std::size_t bytes = 0;  // what the step holds, for the memory bound
};

class UndoHistory {
 public:
  static constexpr std::size_t kMaxSteps = 1000;
  static constexpr std::size_t kMaxBytes = 16u << 20;

  // An edit begins at cursor `at`: it joins the newest step when the groups
  // allow, nothing sealed it and the cursor stands where that step left it.
  void Begin(EditGroup group, CursorMark at);
  // Changes of the edit begun last; nothing is recorded outside Begin..End.
  void RecordEntries(std::int32_t at, std::span<const MessageEntry> removed, std::span<const MessageEntry> inserted);
  void RecordPicture(const PictureChange& change);
  // The edit ended with the cursor at `at`; an edit that changed nothing leaves no step.
  void End(CursorMark at);
  // The next edit starts a step of its own (the cursor moved, a file was saved).
  void Seal() { sealed_ = true; }

  bool Recording() const { return open_; }
  bool CanUndo() const { return applied_ > 0; }
  bool CanRedo() const { return applied_ < steps_.size(); }
  // The step to take back (then counted as undone), or to do again.
  const UndoStep* TakeUndo();
  const UndoStep* TakeRedo();

  // The message now is the one that was saved (or loaded).
  void MarkSaved();
  bool AtSavedState() const { return saved_ == applied_; }
  // Forgets every step, as after loading a file; the message then counts as saved.
  void Clear();

  std::size_t Steps() const { return steps_.size(); }
  std::size_t Bytes() const { return bytes_; }

 private:
  // The step the open edit records into, made at its first change.
  UndoStep& CurrentStep();
  void Trim();

  std::deque<UndoStep> steps_;
  std::size_t applied_ = 0;              // steps_[0..applied_) are done, the rest undone
  std::optional<std::size_t> saved_{0};  // applied_ at the last save; none when that state was dropped
  std::size_t bytes_ = 0;
  bool open_ = false;
  bool stepMade_ = false;  // the open edit has a step (joined or new)
  EditGroup group_ = EditGroup::Single;
  CursorMark begunAt_;
  bool sealed_ = true;
};
