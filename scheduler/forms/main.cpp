// Panel Scheduler: start-up.
#include <QApplication>

#include "model/program_folder.h"
#include "protocol/com_ports.h"
#include "protocol/termios_port.h"
#include "scheduler/forms/t_head_page.h"
#include "scheduler/forms/t_main_form.h"
#include "ui/display_check.h"
#include "ui/qt_prompt.h"

int main(int argc, char* argv[]) {
  if (!DisplayAvailable("PanelScheduler")) return 1;
  QApplication application(argc, argv);
  const std::filesystem::path folder = ProgramFolder();
  QtPrompt prompt;
  // Every open reads comports.ini afresh, so a sign plugged in while the program runs is found.
  TermiosPort port(folder / kComPortsFileName);
  // The main window creates its dialogs; the splash comes last and shows before the window does.
  TMainForm form(QtSchedulerHost(folder, prompt, port));
  THeadPage splash(folder);
  splash.exec();
  form.show();
  return QApplication::exec();
}
