// The real host: detached processes through QProcess and modal dialogs through exec().
#include "scheduler/forms/scheduler_host.h"

#include <QDialog>
#include <QProcess>
#include <QStringList>

#include "ui/qt_text.h"

// Fills a SchedulerHost whose program starts go through QProcess and whose dialogs run through
// exec().
SchedulerHost QtSchedulerHost(ProgramFolders folders, Prompt& prompt, SerialPort& port,
                              std::function<std::unique_ptr<SerialPort>()> portFactory) {
  // The braces fill SchedulerHost's members in order; the closing {} leaves windowSettings empty,
  // which means the user's own settings.
  return {std::move(folders),
          prompt,
          port,
          std::move(portFactory),
          [](const std::filesystem::path& program, const std::vector<std::string>& arguments) {
            // Each argument becomes its own QString list entry, so no shell splits or quotes it.
            QStringList list;
            for (const std::string& argument : arguments) list << QStringOf(argument);
            // QProcess::startDetached's false, when the program could not be started, is returned
            // as it is.
            return QProcess::startDetached(QStringOf(program.string()), list);
          },
          [](QDialog& dialog) { return dialog.exec(); },
          {}};
}
