// The editor's undo and redo history.
#include "writer/engine/undo_history.h"

namespace {

// Bookkeeping of a step besides its entries and records.
constexpr std::size_t kStepOverhead = sizeof(UndoStep);
constexpr std::size_t kChangeOverhead = sizeof(EntryChange);

bool Joins(EditGroup newest, EditGroup next) {
  if (newest == EditGroup::Picture) return next == EditGroup::Single;
  return newest == next && newest != EditGroup::Single;
}

}  // namespace

void UndoHistory::Begin(EditGroup group, CursorMark at) {
  open_ = true;
  stepMade_ = false;
  group_ = group;
  begunAt_ = at;
}

UndoStep& UndoHistory::CurrentStep() {
  if (stepMade_) return steps_.back();
  stepMade_ = true;
  if (!sealed_ && applied_ == steps_.size() && applied_ > 0) {
    UndoStep& newest = steps_.back();
    if (Joins(newest.group, group_) && newest.after == begunAt_) {
      // A picture's code closes the picture's step: nothing joins it afterwards.
      if (newest.group == EditGroup::Picture) newest.group = EditGroup::Single;
      return newest;
    }
  }
  // A new edit drops the steps that were undone, and with them a saved state among them.
  while (steps_.size() > applied_) {
    bytes_ -= steps_.back().bytes;
    steps_.pop_back();
  }
  if (saved_ && *saved_ > applied_) saved_.reset();
  UndoStep& step = steps_.emplace_back();
  step.group = group_;
  step.before = step.after = begunAt_;
  step.bytes = kStepOverhead;
  bytes_ += kStepOverhead;
  ++applied_;
  return step;
}

void UndoHistory::RecordEntries(std::int32_t at, std::span<const MessageEntry> removed,
                                std::span<const MessageEntry> inserted) {
  if (!open_ || (removed.empty() && inserted.empty())) return;
  UndoStep& step = CurrentStep();
  // Typing at the end of what the newest change inserted extends that change,
  // so that a typed run costs one entry per keystroke.
  if (!step.entries.empty() && removed.empty()) {
    EntryChange& last = step.entries.back();
    if (at == last.at + static_cast<std::int32_t>(last.inserted.size())) {
      last.inserted.insert(last.inserted.end(), inserted.begin(), inserted.end());
      const std::size_t added = sizeof(MessageEntry) * inserted.size();
      step.bytes += added;
      bytes_ += added;
      return;
    }
  }
  EntryChange& change = step.entries.emplace_back();
  change.at = at;
  change.removed.assign(removed.begin(), removed.end());
  change.inserted.assign(inserted.begin(), inserted.end());
  const std::size_t added = kChangeOverhead + sizeof(MessageEntry) * (removed.size() + inserted.size());
  step.bytes += added;
  bytes_ += added;
}

void UndoHistory::RecordPicture(const PictureChange& change) {
  if (!open_) return;
  UndoStep& step = CurrentStep();
  step.pictures.push_back(change);
  step.bytes += sizeof(PictureChange);
  bytes_ += sizeof(PictureChange);
}

void UndoHistory::End(CursorMark at) {
  if (!open_) return;
  open_ = false;
  if (!stepMade_) return;  // nothing changed: no step
  steps_.back().after = at;
  sealed_ = false;
  Trim();
}

void UndoHistory::Trim() {
  while (steps_.size() > 1 && (steps_.size() > kMaxSteps || bytes_ > kMaxBytes)) {
    bytes_ -= steps_.front().bytes;
    steps_.pop_front();
    --applied_;
    if (saved_) saved_ = *saved_ > 0 ? std::optional<std::size_t>(*saved_ - 1) : std::nullopt;
  }
}

const UndoStep* UndoHistory::TakeUndo() {
  if (open_ || !CanUndo()) return nullptr;
  sealed_ = true;
  return &steps_[--applied_];
}

const UndoStep* UndoHistory::TakeRedo() {
  if (open_ || !CanRedo()) return nullptr;
  sealed_ = true;
  return &steps_[applied_++];
}

void UndoHistory::MarkSaved() {
  saved_ = applied_;
  sealed_ = true;
}

void UndoHistory::Clear() {
  steps_.clear();
  applied_ = 0;
  saved_ = 0;
  bytes_ = 0;
  open_ = false;
  stepMade_ = false;
  sealed_ = true;
}
