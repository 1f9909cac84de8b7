// Every message box, confirmation, input box and file dialog goes through this
// interface, so that forms stay testable with a scripted implementation.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// SendCancel: a "Send" button and Cancel, for a question whose yes starts a transmission.
enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel, SendCancel };
enum class PromptAnswer { Ok, Cancel, Yes, No, Send };
enum class PromptIcon { None, Information, Warning, Error, Question };

// A file dialog's filter in Qt form, e.g. "VXM48  Files(*.msg);;ALL  Files(*)".
struct FileDialogRequest {
  std::string caption;
  std::string filter;
  std::filesystem::path folder;   // where the dialog starts; empty for the current folder
  bool confirmOverwrite = false;  // save dialogs only
};

class Prompt {
 public:
  virtual ~Prompt() = default;

  // A message box; texts are UTF-8. Closing the box counts as Cancel (or No, or Ok
  // where that is the only choice).
  virtual PromptAnswer Message(const std::string& caption, const std::string& text, PromptButtons buttons,
                               PromptIcon icon) = 0;
  // A question whose buttons carry their own texts; the index of the button chosen. Closing the box
  // (and Enter) chooses the last button, which is therefore the one that changes nothing.
  virtual std::size_t Choose(const std::string& caption, const std::string& text,
                             const std::vector<std::string>& buttons) = 0;
  // An input box; none when cancelled.
  virtual std::optional<std::string> Input(const std::string& caption, const std::string& label,
                                           const std::string& initial) = 0;
  virtual std::optional<std::filesystem::path> OpenFile(const FileDialogRequest& request) = 0;
  virtual std::optional<std::filesystem::path> SaveFile(const FileDialogRequest& request) = 0;

  // A plain box with one OK button and no title, the most common case.
  void Show(const std::string& text) { Message("", text, PromptButtons::Ok, PromptIcon::None); }
  // Boxes with one OK button and their icon and caption.
  void Warn(const std::string& text) { Message("Warning", text, PromptButtons::Ok, PromptIcon::Warning); }
  void Inform(const std::string& text) { Message("Information", text, PromptButtons::Ok, PromptIcon::Information); }
  // A question with OK and Cancel; true for OK.
  bool Confirm(const std::string& text) {
    return Message("Confirm", text, PromptButtons::OkCancel, PromptIcon::Question) == PromptAnswer::Ok;
  }
};
