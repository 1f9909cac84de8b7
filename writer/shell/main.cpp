// Panel Writer: start-up.
#include <QApplication>
#include <string>
#include <vector>

#include "model/program_folder.h"
#include "ui/display_check.h"
#include "writer/shell/main_form.h"
#include "ui/qt_prompt.h"
#include "writer/shell/writer_state.h"

int main(int argc, char* argv[]) {
  if (!DisplayAvailable("PanelWriter")) return 1;
  QApplication application(argc, argv);
  QtPrompt prompt;
  WriterState state;
  state.programFolder = ProgramFolder();
  state.prompt = &prompt;
  std::vector<std::string> arguments(argv + 1, argv + argc);
  TMainForm form(state, std::move(arguments));
  form.showMaximized();
  return QApplication::exec();
}
