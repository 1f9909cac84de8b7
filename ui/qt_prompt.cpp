// Qt dialogs behind the prompt interface.
#include "ui/qt_prompt.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

#include "ui/qt_text.h"

namespace {

QMessageBox::StandardButtons ButtonsOf(PromptButtons buttons) {
  switch (buttons) {
    case PromptButtons::Ok:
      return QMessageBox::Ok;
    case PromptButtons::OkCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case PromptButtons::YesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case PromptButtons::YesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case PromptButtons::SendCancel:
      // Only Cancel is a standard button here; Message adds the Send button itself.
      return QMessageBox::Cancel;  // Send is added by name
  }
  // Reached only by a value outside the enumeration, which gets a plain OK box.
  return QMessageBox::Ok;
}

QMessageBox::Icon IconOf(PromptIcon icon) {
  switch (icon) {
    case PromptIcon::Information:
      return QMessageBox::Information;
    case PromptIcon::Warning:
      return QMessageBox::Warning;
    case PromptIcon::Error:
      return QMessageBox::Critical;
    case PromptIcon::Question:
      return QMessageBox::Question;
    case PromptIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

// Example: "VXM48  Files(*.msg);;ALL  Files(*)" finds "*." at the first pattern, stops at the ")",
// and gives "msg"; a pattern with a wildcard after the dot, such as "*.*", or a filter with no
// "*." gives an empty string.
std::string DefaultSuffixOf(std::string_view filter) {
  const std::size_t star = filter.find("*.");
  if (star == std::string_view::npos) return {};
  const std::size_t end = filter.find_first_of(" ;)", star);
  // With no stop character the rest of the filter is taken.
  const std::string_view suffix = filter.substr(star + 2, end == std::string_view::npos ? end : end - star - 2);
  return suffix.find_first_of("*?[") == std::string_view::npos ? std::string(suffix) : std::string();
}

QWidget* QtPrompt::Parent() const {
  QWidget* active = QApplication::activeWindow();
  // The active window comes first, so a box appears over whichever of the program's windows is in
  // front.
  return active != nullptr ? active : fallbackParent_;
}

PromptAnswer QtPrompt::Message(const std::string& caption, const std::string& text, PromptButtons buttons,
                               PromptIcon icon) {
  QMessageBox box(IconOf(icon), QStringOf(caption.empty() ? std::string(" ") : caption), QStringOf(text),
                  ButtonsOf(buttons), Parent());
  const QPushButton* send =
      buttons == PromptButtons::SendCancel ? box.addButton("Send", QMessageBox::AcceptRole) : nullptr;
  const int chosen = box.exec();
  // With a custom button exec's result says nothing about which was pressed, so the clicked button
  // is compared; Cancel, Escape and closing all count as Cancel.
  if (send != nullptr) return box.clickedButton() == send ? PromptAnswer::Send : PromptAnswer::Cancel;
  // For standard buttons exec returns the button pressed.
  switch (chosen) {
    case QMessageBox::Yes:
      return PromptAnswer::Yes;
    case QMessageBox::No:
      return PromptAnswer::No;
    case QMessageBox::Ok:
      return PromptAnswer::Ok;
    default:
      break;
  }
  // Closing the box: the safe answer for each choice.
  if (buttons == PromptButtons::Ok) return PromptAnswer::Ok;
  if (buttons == PromptButtons::YesNo) return PromptAnswer::No;
  // OkCancel and YesNoCancel both end here.
  return PromptAnswer::Cancel;
}

std::size_t QtPrompt::Choose(const std::string& caption, const std::string& text,
                             const std::vector<std::string>& buttons) {
  QMessageBox box(QMessageBox::Question, QStringOf(caption.empty() ? std::string(" ") : caption), QStringOf(text),
                  QMessageBox::NoButton, Parent());
  std::vector<QPushButton*> added;
  for (std::size_t index = 0; index < buttons.size(); ++index) {
    const bool last = index + 1 == buttons.size();
    // Only the last button takes the reject role, so closing the box picks it, as the interface
    // promises.
    added.push_back(box.addButton(QStringOf(buttons[index]), last ? QMessageBox::RejectRole : QMessageBox::AcceptRole));
  }
  // Enter, like Escape, takes the button that changes nothing.
  if (!added.empty()) {
    box.setEscapeButton(added.back());
    box.setDefaultButton(added.back());
  }
  box.exec();
  const auto chosen = std::find(added.begin(), added.end(), box.clickedButton());
  // A close that clicked none of the added buttons is taken as the last button.
  return chosen == added.end() ? buttons.size() - 1 : static_cast<std::size_t>(chosen - added.begin());
}

std::optional<std::string> QtPrompt::Input(const std::string& caption, const std::string& label,
                                           const std::string& initial) {
  bool ok = false;
  const QString text =
      QInputDialog::getText(Parent(), QStringOf(caption), QStringOf(label), QLineEdit::Normal, QStringOf(initial), &ok);
  // Cancelling gives none, while OK on an empty field gives an empty string.
  if (!ok) return std::nullopt;
  return text.toStdString();
}

std::optional<std::filesystem::path> QtPrompt::OpenFile(const FileDialogRequest& request) {
  const QString path = QFileDialog::getOpenFileName(Parent(), QStringOf(request.caption),
                                                    QStringOf(request.folder.string()), QStringOf(request.filter));
  // The dialog returns an empty path when cancelled.
  if (path.isEmpty()) return std::nullopt;
  return std::filesystem::path(path.toStdString());
}

std::optional<std::filesystem::path> QtPrompt::SaveFile(const FileDialogRequest& request) {
  // A dialog of our own rather than the static call: only it takes a default suffix (the
  // filter's), which it adds before it asks about overwriting, so the question names the real file.
  QFileDialog dialog(Parent(), QStringOf(request.caption), QStringOf(request.folder.string()),
                     QStringOf(request.filter));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // The overwrite question is asked only when the request wants it.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
  dialog.setDefaultSuffix(QString::fromStdString(DefaultSuffixOf(request.filter)));
  // A rejected dialog or one with no selection gives none; otherwise the first selected file is
  // returned.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return std::filesystem::path(dialog.selectedFiles().front().toStdString());
}
