// Panel Scheduler's dialogs: their captions in the store's language.
#include "scheduler/forms/scheduler_dialog.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

#include "scheduler/store/site_store.h"
#include "ui/qt_text.h"

namespace {

// Tests the widget types in turn. A group box takes a title, a label or button takes text, and any
// other widget takes the window title.
void ShowText(QWidget& control, const QString& text) {
  if (auto* box = qobject_cast<QGroupBox*>(&control)) {
    box->setTitle(text);
  } else if (auto* label = qobject_cast<QLabel*>(&control)) {
    label->setText(text);
  } else if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
    button->setText(text);
  } else {
    control.setWindowTitle(text);
  }
}

}  // namespace

SchedulerDialog::SchedulerDialog(const SiteStore& store, QWidget* parent) : FormDialog(parent), captionStore_(store) {}

void SchedulerDialog::AddCaptions(std::initializer_list<Caption> captions) {
  // Shows the new captions in language 0 at once, so the controls have text before the form shows.
  // BeforeFormShow then applies them again in the store's language.
  captions_.insert(captions_.end(), captions);
  ApplyCaptions(0);
}

void SchedulerDialog::BeforeFormShow() { ApplyCaptions(captionStore_.Language()); }

void SchedulerDialog::ApplyCaptions(int language) const {
  for (const Caption& caption : captions_) {
    const QString text = QStringOf(caption.text.In(language));
    // A ToolTip caption sets only the tool tip; every other part goes through ShowText.
    if (caption.part == CaptionPart::ToolTip) {
      caption.control->setToolTip(text);
    } else {
      ShowText(*caption.control, text);
    }
  }
}
