// Looking for a display before a QApplication is made, which would abort without one.
#include "ui/display_check.h"

#include <QtGlobal>
#include <cstdio>

bool DisplayAvailable(const char* program) {
  if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
      !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    return true;
  }
  std::fprintf(stderr, "%s: no display found (DISPLAY is not set); start it in a desktop session.\n", program);
  return false;
}
