// Recording prompts and answering them from a plan.
#include "tests/support/scripted_prompt.h"

#include <algorithm>

std::vector<std::string> ScriptedPrompt::MessageTexts() const {
  std::vector<std::string> texts;
  for (const RecordedPrompt& p : recorded_) {
    // Only message and choice prompts count, in the order asked; input and file prompts are left
    // out.
    if (p.kind == RecordedPrompt::Kind::Message || p.kind == RecordedPrompt::Kind::Choice) texts.push_back(p.text);
  }
  return texts;
}

PromptAnswer ScriptedPrompt::Message(const std::string& caption, const std::string& text, PromptButtons buttons,
                                     PromptIcon /*icon*/) {
  recorded_.push_back({RecordedPrompt::Kind::Message, caption, text, buttons, {}, {}});
  // Planned answers are used in order, whatever the buttons. Without a plan, an Ok box answers Ok,
  // YesNo answers No, and any other buttons answer Cancel.
  if (!answers_.empty()) {
    const PromptAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  if (buttons == PromptButtons::Ok) return PromptAnswer::Ok;
  return buttons == PromptButtons::YesNo ? PromptAnswer::No : PromptAnswer::Cancel;
}

std::size_t ScriptedPrompt::Choose(const std::string& caption, const std::string& text,
                                   const std::vector<std::string>& buttons) {
  recorded_.push_back({RecordedPrompt::Kind::Choice, caption, text, PromptButtons::Ok, {}, buttons});
  // The default is the last button. A planned name is used up even when it matches no button: with
  // buttons {"Save", "Discard", "Cancel"}, the plan "Discard" gives 1, and no plan gives 2.
  std::size_t chosen = buttons.size() - 1;
  if (!choices_.empty()) {
    const auto planned = std::find(buttons.begin(), buttons.end(), choices_.front());
    choices_.pop_front();
    // A plan that names no button of the question chooses nothing that changes anything.
    if (planned != buttons.end()) chosen = static_cast<std::size_t>(planned - buttons.begin());
  }
  return chosen;
}

std::optional<std::string> ScriptedPrompt::Input(const std::string& caption, const std::string& label,
                                                 const std::string& /*initial*/) {
  recorded_.push_back({RecordedPrompt::Kind::Input, caption, label, PromptButtons::Ok, {}, {}});
  // With no planned input the prompt returns nullopt; the initial text is ignored either way.
  if (inputs_.empty()) return std::nullopt;
  auto text = inputs_.front();
  inputs_.pop_front();
  return text;
}

std::optional<std::filesystem::path> ScriptedPrompt::NextFile(RecordedPrompt::Kind kind,
                                                              const FileDialogRequest& request) {
  // Open and save dialogs share one queue of paths. The kind tells them apart in the record, and
  // the filter is kept in the text field.
  recorded_.push_back({kind, request.caption, request.filter, PromptButtons::Ok, request, {}});
  if (files_.empty()) return std::nullopt;
  auto path = files_.front();
  files_.pop_front();
  return path;
}

std::optional<std::filesystem::path> ScriptedPrompt::OpenFile(const FileDialogRequest& request) {
  return NextFile(RecordedPrompt::Kind::OpenFile, request);
}

std::optional<std::filesystem::path> ScriptedPrompt::SaveFile(const FileDialogRequest& request) {
  return NextFile(RecordedPrompt::Kind::SaveFile, request);
}
