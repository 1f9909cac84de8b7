// A group transmission on several ports at once, over scripted ports: each port's bytes, each site's
// lines together, the summary.
#include "scheduler/transmit/parallel_transmission.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>

#include "tests/support/scripted_port.h"
#include "tests/support/test_messages.h"
#include "tests/support/transmit_fixture.h"

namespace {

// Hands out scripted ports that answer every checkpoint and table, and keeps them for the test.
class ScriptedPorts {
 public:
  std::unique_ptr<SerialPort> Make() { return std::make_unique<LentPort>(Lend()); }
  ScriptedPort& Lend() {
    const std::lock_guard lock(mutex_);
    ScriptedPort& port = made_.emplace_back();
    for (int i = 0; i < 64; ++i) port.Reply("O");
    return port;
  }
  std::size_t Made() const { return made_.size(); }
  // The bytes written to each COM port over every port object.
  std::map<int, std::string> WrittenByPort() const {
    std::map<int, std::string> written;
    for (const ScriptedPort& port : made_) {
      for (const ScriptedPort::Call& call : port.Calls()) {
        if (call.op == ScriptedPort::Op::Write) written[call.port].append(call.bytes.begin(), call.bytes.end());
      }
    }
    return written;
  }

 private:
  std::mutex mutex_;
  std::deque<ScriptedPort> made_;  // a deque keeps each port where it is while more are made
};

class ParallelTransmissionTest : public TransmitFixture {
 protected:
  // Six sites on COM 1, 2 and 3 (two each, interleaved in the group), two messages each.
  void SixSites() {
    const auto message = MessageWithPictures("m", {0}, 8, 8);
    for (int site = 0; site < 6; ++site) {
      const std::string name = "S" + std::to_string(site);
      const int index = AddSite(name, "A0" + std::to_string(site), 1 + site % 3);
      AddMessage(index, name + "a.msg", message.get());
      AddMessage(index, name + "b.msg", message.get());
    }
  }
  TransmitRequest GroupRequest() const {
    TransmitRequest request;
    request.scope = TransmitRequest::Scope::CurrentGroup;
    request.group = 0;
    request.site = 0;
    request.sendTime = false;
    request.homeFolder = home_.Path();
    return request;
  }
};

TEST_F(ParallelTransmissionTest, EachPortGetsTheBytesOfTheSequentialTransmission) {
  SixSites();
  ScriptedPorts parallelPorts;
  const PortFactory factory = [&] { return parallelPorts.Make(); };
  RecordingTransmitObserver parallelObserver;
  const TransmitOutcome parallel = RunParallelTransmission(factory, store_, GroupRequest(), parallelObserver);
  EXPECT_TRUE(parallel.everythingAccepted);
  EXPECT_EQ(parallel.sitesSent, 6);

  ScriptedPort sequentialPort;
  for (int i = 0; i < 6 * 8; ++i) sequentialPort.Reply("O");
  const TransmitOutcome sequential = RunTransmission(sequentialPort, store_, GroupRequest(), observer_);
  EXPECT_TRUE(sequential.everythingAccepted);
  std::map<int, std::string> sequentialBytes;
  for (const ScriptedPort::Call& call : sequentialPort.Calls()) {
    if (call.op == ScriptedPort::Op::Write) sequentialBytes[call.port].append(call.bytes.begin(), call.bytes.end());
  }
  EXPECT_EQ(parallelPorts.WrittenByPort(), sequentialBytes);

  // Each site's lines stand together, as in the sequential monitor, and the summary ends the run.
  const std::vector<std::string>& lines = parallelObserver.lines;
  EXPECT_EQ(lines.front(), "Group name............[All Sites]");
  for (int site = 0; site < 6; ++site) {
    const std::string name = " Site name............S" + std::to_string(site);
    const auto at = std::find(lines.begin(), lines.end(), name);
    ASSERT_NE(at, lines.end()) << name;
    const auto begin = at - 1;
    const auto sequentialAt = std::find(observer_.lines.begin(), observer_.lines.end(), name) - 1;
    const std::size_t length = 2 + 2 * (4 + 2) + 2 + 4;  // name lines, two messages, tables
    EXPECT_TRUE(std::equal(begin, begin + static_cast<std::ptrdiff_t>(length), sequentialAt)) << name;
  }
  EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
            (std::vector<std::string>{" Transmit over!", "--------------------------",
                                      "Transmit over: 6 of 6 sites took every message and table."}));
  EXPECT_EQ(parallelObserver.messages,
            std::vector<std::string>{"Transmit over: 6 of 6 sites took every message and table."});
  EXPECT_EQ(parallelObserver.sitesReached, std::vector<int>{5});
}

TEST_F(ParallelTransmissionTest, ASiteThatStopsSaysSoInItsLinesAndInTheSummary) {
  SixSites();
  std::filesystem::remove(MessageFolder(home_.Path()) / "S4b.msg");
  ScriptedPorts ports;
  RecordingTransmitObserver observer;
  const TransmitOutcome outcome =
      RunParallelTransmission([&] { return ports.Make(); }, store_, GroupRequest(), observer);
  EXPECT_FALSE(outcome.everythingAccepted);
  EXPECT_EQ(outcome.sitesSent, 5);
  const std::string missing = "File \"" + (MessageFolder(home_.Path()) / "S4b.msg").string() + "\" not found! ";
  EXPECT_NE(std::find(observer.lines.begin(), observer.lines.end(), missing), observer.lines.end());
  EXPECT_EQ(observer.messages,
            std::vector<std::string>{"Transmit over: 5 of 6 sites took every message and table.\nNot so: S4."});
  // The other site of COM 2 is still sent after the one that stopped.
  EXPECT_NE(ports.WrittenByPort()[2].find("]!A01]\"E."), std::string::npos);
}

TEST_F(ParallelTransmissionTest, PortsThatLeadToOneDeviceShareOneRunInTheGroupsOrder) {
  SixSites();
  // COM 1 and COM 3 reach the same sign line: sending on both at once would mix their bytes and answers.
  TransmitRequest request = GroupRequest();
  request.destinations = [](int port) { return port == 3 ? std::string("1") : std::to_string(port); };
  ScriptedPorts ports;
  RecordingTransmitObserver observer;
  const TransmitOutcome outcome = RunParallelTransmission([&] { return ports.Make(); }, store_, request, observer);
  EXPECT_TRUE(outcome.everythingAccepted);
  EXPECT_EQ(outcome.sitesSent, 6);
  EXPECT_EQ(ports.Made(), 2u);
  // The line's sites go in the group's order, whichever of its ports each uses: S0 (COM 1), S2 (COM 3), S3 (COM 1).
  const auto at = [&](const std::string& name) {
    return std::find(observer.lines.begin(), observer.lines.end(), " Site name............" + name) -
           observer.lines.begin();
  };
  EXPECT_LT(at("S0"), at("S2"));
  EXPECT_LT(at("S2"), at("S3"));
  EXPECT_LT(at("S3"), at("S5"));
}

// A lent port whose reads wait until the gate opens: every run stands at its first answer until then.
class GatedPort final : public LentPort {
 public:
  struct Gate {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    int waiting = 0;  // runs standing at the gate
  };
  GatedPort(ScriptedPort& port, Gate& gate) : LentPort(port), gate_(gate) {}
  int Read(int port, std::span<std::uint8_t> buffer) override {
    std::unique_lock lock(gate_.mutex);
    ++gate_.waiting;
    gate_.opened.wait(lock, [this] { return gate_.open; });
    lock.unlock();
    return LentPort::Read(port, buffer);
  }

 private:
  Gate& gate_;
};

TEST_F(ParallelTransmissionTest, AStopEndsEveryPortsRunAfterItsCurrentBlock) {
  SixSites();
  ScriptedPorts ports;
  GatedPort::Gate gate;
  RecordingTransmitObserver observer;
  // Cancel is pressed on the calling thread once each of the three runs waits for its first answer; the
  // answers come only after the run has taken the stop (when it asks again).
  bool pressed = false;
  observer.stop = [&gate, &pressed](const RecordingTransmitObserver&) {
    const std::lock_guard lock(gate.mutex);
    if (gate.waiting < 3) return false;
    if (pressed) {
      gate.open = true;
      gate.opened.notify_all();
    }
    pressed = true;
    return true;
  };
  const TransmitOutcome outcome = RunParallelTransmission(
      [&]() -> std::unique_ptr<SerialPort> { return std::make_unique<GatedPort>(ports.Lend(), gate); }, store_,
      GroupRequest(), observer);
  EXPECT_TRUE(outcome.stopped);
  EXPECT_FALSE(outcome.everythingAccepted);
  EXPECT_EQ(observer.messages.back(),
            "Transmit over: 0 of 6 sites took every message and table.\nNot so: S0 (stopped), S1 (stopped), S2 "
            "(stopped), S3 (not reached), S4 (not reached), S5 (not reached).");
  for (const char* line :
       {" Stopped by the user after block 1 of S0a.msg.", " Stopped by the user after block 1 of S1a.msg."}) {
    EXPECT_NE(std::find(observer.lines.begin(), observer.lines.end(), line), observer.lines.end()) << line;
  }
  // Each port took its first site's first block and nothing more.
  for (const auto& [port, written] : ports.WrittenByPort()) {
    EXPECT_EQ(written.find("]\"S"), std::string::npos) << "COM" << port << ": " << written;
    EXPECT_EQ(written.find("]\"A&"), std::string::npos) << "COM" << port << ": " << written;
  }
}
}  // namespace
