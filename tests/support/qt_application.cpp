// The one QApplication a test executable of windows runs under (offscreen, set by the test environment).
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <memory>

#include "tests/support/temp_folder.h"

namespace {

// The user's own settings (QSettings) go to a folder of the run, never to the user's.
class QtApplication : public ::testing::Environment {
 public:
  void SetUp() override {
    application_ = std::make_unique<QApplication>(argc_, argv_);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(settings_.Path().string()));
  }
  void TearDown() override { application_.reset(); }

 private:
  TempFolder settings_;
  int argc_ = 1;
  char name_[16] = "qt_tests";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> application_;
};

[[maybe_unused]] ::testing::Environment* const kQtApplication = ::testing::AddGlobalTestEnvironment(new QtApplication);

}  // namespace
