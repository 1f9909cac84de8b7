// A prompt for form tests: records every prompt and returns planned answers in order.
#pragma once

#include <deque>
#include <string>
#include <variant>
#include <vector>

#include "ui/prompt.h"

struct RecordedPrompt {
  enum class Kind { Message, Choice, Input, OpenFile, SaveFile } kind;
  std::string caption;
  std::string text;  // message or question text, input label or file filter
  PromptButtons buttons = PromptButtons::Ok;
  FileDialogRequest file;            // file dialogs: the whole request
  std::vector<std::string> choices;  // a question's own buttons
};

class ScriptedPrompt : public Prompt {
 public:
  // Planned answers, used first in first out. A prompt without a planned answer
  // gets the cancelling answer (Cancel, No, none; Ok for a box that has only OK).
  void PlanAnswer(PromptAnswer answer) { answers_.push_back(answer); }
  void PlanInput(std::optional<std::string> text) { inputs_.push_back(std::move(text)); }
  void PlanFile(std::optional<std::filesystem::path> path) { files_.push_back(std::move(path)); }
  // The button of the next question with buttons of its own, by its text; unplanned, the last button.
  void PlanChoice(std::string button) { choices_.push_back(std::move(button)); }

  const std::vector<RecordedPrompt>& Recorded() const { return recorded_; }
  // The texts of all message boxes and questions, in order.
  std::vector<std::string> MessageTexts() const;
  void Forget() { recorded_.clear(); }

  PromptAnswer Message(const std::string& caption, const std::string& text, PromptButtons buttons,
                       PromptIcon icon) override;
  std::size_t Choose(const std::string& caption, const std::string& text,
                     const std::vector<std::string>& buttons) override;
  std::optional<std::string> Input(const std::string& caption, const std::string& label,
                                   const std::string& initial) override;
  std::optional<std::filesystem::path> OpenFile(const FileDialogRequest& request) override;
  std::optional<std::filesystem::path> SaveFile(const FileDialogRequest& request) override;

 private:
  std::optional<std::filesystem::path> NextFile(RecordedPrompt::Kind kind, const FileDialogRequest& request);

  std::deque<PromptAnswer> answers_;
  std::deque<std::optional<std::string>> inputs_;
  std::deque<std::optional<std::filesystem::path>> files_;
  std::deque<std::string> choices_;
  std::vector<RecordedPrompt> recorded_;
};
