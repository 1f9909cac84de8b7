// Renders every dialog offscreen and checks that no control is clipped or overlaps another;
// with DIALOG_SHOTS=DIR set it also writes each picture as DIR/<dialog>.png for a look.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "tests/support/scripted_port.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_folder.h"
#include "writer/shell/dialogs/t_comm_form.h"
#include "writer/shell/dialogs/t_date_form.h"
#include "writer/shell/dialogs/t_ins_str_form.h"
#include "writer/shell/dialogs/t_phone.h"
#include "writer/shell/dialogs/t_picture_load.h"
#include "writer/shell/dialogs/t_picture_view.h"
#include "writer/shell/dialogs/t_sign_type.h"
#include "writer/shell/dialogs/t_style_form.h"
#include "writer/shell/writer_state.h"

namespace {

// Controls that show text must have room for it, and no two visible controls may overlap.
void ExpectTidy(QDialog& dialog, const std::string& name, const std::function<void()>& afterShow = {}) {
  // The dialog is shown before anything is measured so that Qt has laid it out. The optional
  // callback runs after that, so it can change the dialog, for example by clicking a button,
  // before the events are processed.
  dialog.show();
  if (afterShow) afterShow();
  QApplication::processEvents();
  std::vector<QWidget*> leaves;
  // findChildren walks every descendant, not only direct children. Hidden widgets and separate
  // top-level windows are skipped because they take no room inside the dialog.
  for (QWidget* child : dialog.findChildren<QWidget*>()) {
    if (!child->isVisible() || child->isWindow()) continue;
    // Only buttons and labels are checked because they carry text. Their minimum size hint is the
    // width that text needs, so anything narrower is clipped.
    if (qobject_cast<QAbstractButton*>(child) != nullptr || qobject_cast<QLabel*>(child) != nullptr) {
      EXPECT_GE(child->width(), child->minimumSizeHint().width())
          << name << ": " << child->objectName().toStdString() << " clipped";
      leaves.push_back(child);
    }
  }
  // Each unordered pair is compared once. Positions are mapped into the dialog's coordinates
  // because each child's own position is relative to its parent.
  for (std::size_t i = 0; i < leaves.size(); ++i) {
    for (std::size_t j = i + 1; j < leaves.size(); ++j) {
      const QRect a(leaves[i]->mapTo(&dialog, QPoint()), leaves[i]->size());
      const QRect b(leaves[j]->mapTo(&dialog, QPoint()), leaves[j]->size());
      EXPECT_FALSE(a.intersects(b)) << name << ": controls overlap at " << a.x() << "," << a.y();
    }
  }
  if (const char* shots = std::getenv("DIALOG_SHOTS")) {
    dialog.grab().save(QString::fromLocal8Bit(shots) + "/" + QString::fromStdString(name) + ".png");
  }
  // Hiding the dialog lets the same one be shown and checked again, as the date form is below.
  dialog.hide();
}

TEST(DialogLayoutTest, EveryDialogIsTidy) {
  TempFolder folder;
  ScriptedPrompt prompt;
  WriterState state(prompt);
  state.folders = ProgramFolders::Beside(std::filesystem::path(PANEL_BIN_DIR));
  state.settings.SignHeightIndex = 2;
  state.settings.SignWidthIndex = 5;
  const auto ignore = [](int) {};

  TStyleForm style(ignore);
  style.setWindowTitle("Don't Drink and Drive");
  ExpectTidy(style, "TStyleForm");
  TDateForm date(ignore);
  // A fixed clock makes the date form show the same date on every run, so its layout does not
  // depend on the day the test runs.
  date.SetClock([] { return QDate(2000, 9, 27); });
  ExpectTidy(date, "TDateForm");
  // The same date form is checked a second time after its tenth format button is clicked, so the
  // layout is also checked in that state.
  ExpectTidy(date, "TDateForm_weekday", [&] { date.FormatButtons[9]->click(); });
  TSignType sign(state);
  ExpectTidy(sign, "TSignType");
  TInsStrForm strings(ignore);
  ExpectTidy(strings, "TInsStrForm");
  TPictureLoad load(state);
  ExpectTidy(load, "TPictureLoad");
  TPictureView view;
  ExpectTidy(view, "TPictureView");

  // The phone list lives in a scratch folder; lamps come from the build's system folder.
  WriterState phoneState = state;
  // The copy keeps every setting but points its folders at the scratch folder, so the phone form's
  // list is written there and not beside the build.
  phoneState.folders = ProgramFolders::Beside(folder.Path());
  TPhone phone(phoneState);
  phone.AddButton->click();
  ExpectTidy(phone, "TPhone");
  ScriptedPort port;
  // Two replies are queued on the port before the comm form is built.
  port.Reply("N");
  port.Reply("N");
  TCommForm comm(state, port, phone);
  // The carrier timer is stopped so that it does not fire while the layout is measured.
  comm.CarrierTimer->stop();
  ExpectTidy(comm, "TCommForm", [&] { comm.OpenDialClick(); });
  comm.ExitButtonClick();
}

}  // namespace
