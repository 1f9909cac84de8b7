// Panel Scheduler's main window over two sites of one group with their message files, for the tests of
// transmitting from it.
#pragma once

#include <QPlainTextEdit>
#include <string>
#include <vector>

#include "model/message_file.h"
#include "protocol/calendar_time.h"
#include "scheduler/store/message_folder.h"
#include "tests/scheduler/forms/scheduler_fixture.h"
#include "tests/support/runtime_dir.h"
#include "tests/support/test_messages.h"

inline std::vector<std::string> Lines(const QPlainTextEdit& memo) {
  std::vector<std::string> lines;
  for (const QString& line : memo.toPlainText().split('\n')) lines.push_back(line.toStdString());
  return lines;
}

// 9 March 2025 at 08:30, a Sunday.
inline const CalendarTime kSunday{2025, 3, 9, 8, 30, 0, 15};

class TransmitFormTest : public SchedulerTest {
 protected:
  // Sites "North" (COM 2, two messages) and "South" (Default, one message) in group "Coast"; the
  // store's default port is COM 3.
  void StartWithSites(int language = 0) {
    SaveStoreFirst([language](SiteStore& store) {
      ASSERT_TRUE(store.AddSite("North", 0).Ok());
      ASSERT_TRUE(store.AddSite("South", 0).Ok());
      ASSERT_TRUE(store.AddGroup("Coast").Ok());
      ASSERT_TRUE(store.SetGroup(1, "Coast", std::vector<int>{0, 1}).Ok());
      ASSERT_TRUE(store.SetSite(0, {"North", "A01", 4, 144, -1, 2}).Ok());
      ASSERT_TRUE(store.AddMessage(0, "one.msg").Ok());
      ASSERT_TRUE(store.AddMessage(0, "two.msg").Ok());
      ASSERT_TRUE(store.AddMessage(1, "one.msg").Ok());
      ASSERT_TRUE(store.SetDefaultPort(2).Ok());
      ASSERT_TRUE(store.SetLanguage(language).Ok());
    });
    std::filesystem::create_directories(MessageFolder(folder.Path()));
    for (const char* name : {"one.msg", "two.msg"}) {
      ASSERT_TRUE(SaveMessageFile(*MessageWithPictures(name, {}), MessageFolder(folder.Path()) / name));
    }
    Start();
  }

  TempFolder runtime_;
  RuntimeDir runtimeScope_{runtime_.Path()};
};
