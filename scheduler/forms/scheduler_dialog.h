// A dialog of Panel Scheduler: its captions read in the store's language at each showing, Simplified Chinese for the
// language code 1 and English for every other.
#pragma once

#include <initializer_list>
#include <vector>

#include "ui/form_dialog.h"

class SiteStore;

// A text of a dialog in English and in Simplified Chinese.
struct DialogText {
  const char* english;
  const char* chinese;

  const char* In(int language) const { return language == 1 ? chinese : english; }
};

class SchedulerDialog : public FormDialog {
 public:
  SchedulerDialog(const SiteStore& store, QWidget* parent);

 protected:
  enum class CaptionPart {
    Text,    // a group box's title, a label's or button's text, or the dialog's own title
    ToolTip  // the control's tool tip
  };
  struct Caption {
    QWidget* control;
    DialogText text;
    CaptionPart part = CaptionPart::Text;
  };
  // The captions show in English now, and in the store's language at each showing.
  void AddCaptions(std::initializer_list<Caption> captions);
  void BeforeFormShow() override;

 private:
  void ApplyCaptions(int language) const;

  const SiteStore& captionStore_;
  std::vector<Caption> captions_;
};
