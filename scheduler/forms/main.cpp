// Panel Scheduler: start-up.
#include <QApplication>
#include <memory>

#include "model/program_folder.h"
#include "model/project_version.h"
#include "protocol/com_port_router.h"
#include "protocol/com_ports.h"
#include "scheduler/forms/t_head_page.h"
#include "scheduler/forms/t_main_form.h"
#include "scheduler/store/message_folder.h"
#include "ui/dialog_centring.h"
#include "ui/display_check.h"
#include "ui/qt_prompt.h"

int main(int argc, char* argv[]) {
  if (PrintedVersionOnRequest(argc, argv, "PanelScheduler")) return 0;
  if (!DisplayAvailable("PanelScheduler")) return 1;
  QApplication application(argc, argv);
  const DialogCentring centring;
  const ProgramFolders folders = RunningProgramFolders();
  const std::filesystem::path folder = folders.home;
  // The build makes msg/ beside the program; an installed program makes it in the user's folder.
  std::error_code ignored;
  std::filesystem::create_directories(MessageFolder(folder), ignored);
  QtPrompt prompt;
  // Every open reads comports.ini afresh, so a sign plugged in while the program runs is found;
  // a port may lead to a device or to a serial device server over TCP.
  ComPortRouter port(folder / kComPortsFileName);
  // Repaint, but take no input, while a slow line drains or a server is being reached.
  port.SetIdleHook([] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
  // Ports of a transmission on several ports at once run in threads of their own: no repaints from there.
  const auto portFactory = [folder] { return std::make_unique<ComPortRouter>(folder / kComPortsFileName); };
  // The main window creates its dialogs; the splash comes last and shows before the window does.
  TMainForm form(QtSchedulerHost(folders, prompt, port, portFactory));
  prompt.SetFallbackParent(&form);
  THeadPage splash(folders.resources);
  splash.exec();
  form.show();
  return QApplication::exec();
}
