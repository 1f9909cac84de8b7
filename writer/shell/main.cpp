// Panel Writer: start-up.
#include <QApplication>
#include <string>
#include <vector>

#include "model/project_version.h"
#include "protocol/com_port_router.h"
#include "protocol/com_ports.h"
#include "ui/dialog_centring.h"
#include "ui/display_check.h"
#include "ui/qt_prompt.h"
#include "writer/shell/main_form.h"
#include "writer/shell/writer_state.h"

int main(int argc, char* argv[]) {
  if (PrintedVersionOnRequest(argc, argv, "PanelWriter")) return 0;
  if (!DisplayAvailable("PanelWriter")) return 1;
  QApplication application(argc, argv);
  const DialogCentring centring;
  QtPrompt prompt;
  WriterState state(prompt);
  state.folders = RunningProgramFolders();
  // Every open reads comports.ini afresh. While a slow line drains before the
  // sign's answer, windows repaint but take no input.
  ComPortRouter port(state.folders.home / kComPortsFileName);
  port.SetIdleHook([] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
  std::vector<std::string> arguments(argv + 1, argv + argc);
  TMainForm form(state, port, std::move(arguments));
  prompt.SetFallbackParent(&form);
  form.showMaximized();
  return QApplication::exec();
}
