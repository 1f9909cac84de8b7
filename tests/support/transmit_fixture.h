// A program folder with a site store and message files in msg/, and an observer that keeps what a
// transmission shows, for the transmission tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/message_file.h"
#include "protocol/forwarding_port.h"
#include "scheduler/store/message_folder.h"
#include "scheduler/store/site_store.h"
#include "scheduler/transmit/site_report.h"
#include "scheduler/transmit/transmit_observer.h"
#include "tests/support/scripted_port.h"
#include "tests/support/temp_folder.h"

class RecordingTransmitObserver final : public TransmitObserver {
 public:
  void MonitorLine(std::string_view line) override { lines.emplace_back(line); }
  void Progress(std::size_t, std::size_t) override {}
  void ShowMessage(std::string_view text) override { messages.emplace_back(text); }
  void Pump() override {}
  void FileName(std::string_view name) override { fileNames.emplace_back(name); }
  void SiteReached(int position) override { sitesReached.push_back(position); }
  void Pause(int milliseconds) override { pauses.push_back(milliseconds); }
  bool StopRequested() override { return stop && stop(*this); }
  void SiteEnded(const SiteReport& report) override { reports.push_back(report); }

  std::vector<std::string> lines, messages, fileNames;
  std::vector<SiteReport> reports;  // each site's, as it ended
  std::vector<int> sitesReached, pauses;
  // When set, asked after every answer and between the steps: true stops the run.
  std::function<bool(const RecordingTransmitObserver&)> stop;
};

// A run's port object that lends a scripted port the test keeps after the run.
class LentPort : public ForwardingPort {
 public:
  explicit LentPort(ScriptedPort& port) : ForwardingPort(port) {}
};

class TransmitFixture : public ::testing::Test {
 protected:
  TransmitFixture() { EXPECT_TRUE(store_.ValidateStore().empty()); }

  // A site in the root group; its index.
  int AddSite(const std::string& name, const std::string& addresses = "Z00", int port = 0) {
    EXPECT_TRUE(store_.AddSite(name, 0).Ok());
    const int site = store_.FindSiteByName(name);
    EXPECT_TRUE(store_.SetSite(site, {name, addresses, 4, 144, -1, port}).Ok());
    return site;
  }
  // A message record of the site and, when given, its file in msg/.
  void AddMessage(int site, const std::string& name, const VXM48_SIGN* message) {
    ASSERT_TRUE(store_.AddMessage(site, name).Ok());
    if (message == nullptr) return;
    std::filesystem::create_directories(MessageFolder(home_.Path()));
    ASSERT_TRUE(SaveMessageFile(*message, MessageFolder(home_.Path()) / name));
  }

  TempFolder home_;
  SiteStore store_;
  RecordingTransmitObserver observer_;
};
