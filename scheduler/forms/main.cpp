// Panel Scheduler: start-up.
#include <QApplication>
#include <cstdio>

#include "model/program_folder.h"
#include "scheduler/forms/t_head_page.h"
#include "scheduler/forms/t_main_form.h"
#include "ui/qt_prompt.h"

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    std::fputs("PanelScheduler: no display found (DISPLAY is not set); start it in a desktop session.\n", stderr);
    return 1;
  }
  QApplication application(argc, argv);
  const std::filesystem::path folder = ProgramFolder();
  QtPrompt prompt;
  // The main window creates its dialogs; the splash comes last and shows before the window does.
  TMainForm form(QtSchedulerHost(folder, prompt));
  THeadPage splash(folder);
  splash.exec();
  form.show();
  return QApplication::exec();
}
