// Starting the face window beside the serving sign and ending both together.
#include "tools/virtualsign/face/face_app.h"

#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <atomic>
#include <iostream>
#include <thread>

#include "model/program_folder.h"
#include "tools/virtualsign/face/face_window.h"
#include "ui/display_check.h"

namespace {

// The face's size and language: setup.ini's in the home folder, as the preview reads them, unless given.
Settings FaceSettings(const VirtualSignOptions& options) {
  Settings settings;
  LoadSettings(settings, RunningProgramFolders().home);
  if (options.faceSize) {
    settings.SignHeight = options.faceSize->height;
    settings.SignWidth = options.faceSize->width;
  }
  if (options.faceLanguage) settings.Language = *options.faceLanguage;
  return settings;
}

}  // namespace

int RunFace(const VirtualSignOptions& options, int argc, char** argv,
            const std::function<int(const SignWatcher&)>& serve) {
  if (!DisplayAvailable("virtualsign")) return 1;
  QApplication app(argc, argv);
  std::optional<FaceSnapshot> snapshot;
  if (options.snapshot) snapshot = FaceSnapshot{*options.snapshot, options.snapshotAfterMs};
  FaceWindow window(FaceSettings(options), snapshot);

  SignWatcher watcher;
  watcher.started = [&window](const std::string& device, int port) {
    QMetaObject::invokeMethod(
        &window, [&window, device = QString::fromStdString(device), port] { window.Started(device, port); },
        Qt::QueuedConnection);
  };
  watcher.received = [&window](const SignState* changed, std::vector<CommandRecord> commands) {
    std::shared_ptr<const SignState> state = changed ? std::make_shared<const SignState>(*changed) : nullptr;
    QMetaObject::invokeMethod(
        &window, [&window, state, commands = std::move(commands)] { window.Received(state, commands); },
        Qt::QueuedConnection);
  };
  std::atomic<int> status = 0;
  std::atomic<bool> served = false;
  std::thread sign([&] {
    status = serve(watcher);
    served = true;
    QMetaObject::invokeMethod(&app, &QApplication::quit, Qt::QueuedConnection);
  });
  window.show();
  app.exec();
  // The window closed first: the sign stops as it does on SIGTERM, through its own descriptor.
  if (!served) ::kill(::getpid(), SIGTERM);
  sign.join();
  if (window.SnapshotFailed()) {
    std::cerr << "virtualsign: the snapshot " << options.snapshot->string() << " could not be written\n";
    return 1;
  }
  return status;
}
