// The prompt interface on Qt's message boxes, input dialog and file dialogs.
#pragma once

#include <string>
#include <string_view>

#include "ui/prompt.h"

class QWidget;

// The extension of a filter's first pattern ("VXM48  Files(*.msg);;ALL  Files(*)" gives "msg"); empty for none.
// Save dialogs add it to a typed name that has no extension.
std::string DefaultSuffixOf(std::string_view filter);

class QtPrompt : public Prompt {
 public:
  // Dialogs are parented to the active window when there is one, else to fallback.
  explicit QtPrompt(QWidget* fallbackParent = nullptr) : fallbackParent_(fallbackParent) {}
  // The main window, once there is one: boxes shown before it is active still belong to it.
  void SetFallbackParent(QWidget* parent) { fallbackParent_ = parent; }

  PromptAnswer Message(const std::string& caption, const std::string& text, PromptButtons buttons,
                       PromptIcon icon) override;
  std::size_t Choose(const std::string& caption, const std::string& text,
                     const std::vector<std::string>& buttons) override;
  std::optional<std::string> Input(const std::string& caption, const std::string& label,
                                   const std::string& initial) override;
  std::optional<std::filesystem::path> OpenFile(const FileDialogRequest& request) override;
  std::optional<std::filesystem::path> SaveFile(const FileDialogRequest& request) override;

 private:
  QWidget* Parent() const;
  QWidget* fallbackParent_;
};
