// The message files a site transmission sends: links in msg followed only inside it, and each file read
// once, whole, before its first byte goes out.
#include <gtest/gtest.h>

#include <functional>

#include "scheduler/transmit/site_transmission.h"
#include "tests/support/scripted_port.h"
#include "tests/support/test_messages.h"
#include "tests/support/transmit_fixture.h"

namespace {

namespace fs = std::filesystem;

// Keeps what a transmission shows, and runs a step at the first progress of the stream.
class SteppingObserver final : public TransmitObserver {
 public:
  explicit SteppingObserver(std::function<void()> atFirstProgress) : atFirstProgress_(std::move(atFirstProgress)) {}
  void MonitorLine(std::string_view line) override { kept.MonitorLine(line); }
  void Progress(std::size_t, std::size_t) override {
    if (atFirstProgress_) std::exchange(atFirstProgress_, nullptr)();
  }
  void ShowMessage(std::string_view text) override { kept.ShowMessage(text); }
  void Pump() override {}
  void FileName(std::string_view name) override { kept.FileName(name); }
  void SiteReached(int position) override { kept.SiteReached(position); }
  void Pause(int) override {}

  RecordingTransmitObserver kept;

 private:
  std::function<void()> atFirstProgress_;
};

class MessageFileSendTest : public TransmitFixture {
 protected:
  TransmitOutcome Send(int site, TransmitObserver& observer) {
    TransmitRequest request;
    request.site = site;
    request.sendTime = false;
    request.homeFolder = home_.Path();
    request.commandFolder = runtime_.Path();
    return RunTransmission(port_, store_, request, observer, {.answerTimeoutMs = 100, .sliceMs = 20});
  }
  fs::path Msg(const std::string& name) const { return MessageFolder(home_.Path()) / name; }

  TempFolder runtime_;
  ScriptedPort port_;
};

TEST_F(MessageFileSendTest, ALinkInMsgIsFollowedOnlyToAFileInsideMsg) {
  TempFolder outside;
  ASSERT_TRUE(SaveMessageFile(*MessageWithPictures("Secret", {}), outside / "secret.msg"));
  const int site = AddSite("North");
  AddMessage(site, "real.msg", MessageWithPictures("Inside", {}).get());
  struct Case {
    const char* name;
    std::function<void()> make;  // makes msg/link.msg
    std::string shown;           // the message that stops the site; empty when it is sent
  };
  const Case cases[] = {
      {"a link to a file in msg", [&] { fs::create_symlink("real.msg", Msg("link.msg")); }, ""},
      {"a link through a folder elsewhere back into msg",
       [&] {
         fs::create_symlink(Msg("real.msg"), outside / "back.msg");
         fs::create_symlink(outside / "back.msg", Msg("link.msg"));
       },
       ""},
      {"a link to a file outside msg", [&] { fs::create_symlink(outside / "secret.msg", Msg("link.msg")); },
       Msg("link.msg").string() + " is a link to " + (fs::canonical(outside.Path()) / "secret.msg").string() +
           ", outside the folder " + fs::canonical(MessageFolder(home_.Path())).string() + ": the site is not sent."},
      {"a relative link out of msg",
       [&] { fs::create_symlink("../../" + outside.Path().filename().string() + "/secret.msg", Msg("link.msg")); },
       "outside the folder"},
  };
  ASSERT_TRUE(store_.AddMessage(site, "link.msg").Ok());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(Msg("link.msg"));
    fs::remove(outside / "back.msg");
    c.make();
    port_ = {};
    for (int i = 0; i < 8; ++i) port_.Reply("O");
    SteppingObserver observer(nullptr);
    Send(site, observer);
    // Every run ends with its summary box; what matters here is what came before it.
    ASSERT_FALSE(observer.kept.messages.empty());
    observer.kept.messages.pop_back();
    if (c.shown.empty()) {
      EXPECT_TRUE(observer.kept.messages.empty());
      EXPECT_NE(port_.Written().find("]\"A&Inside"), std::string::npos) << port_.Written();
    } else {
      ASSERT_EQ(observer.kept.messages.size(), 1u);
      EXPECT_NE(observer.kept.messages[0].find(c.shown), std::string::npos) << observer.kept.messages[0];
      EXPECT_EQ(port_.Written().find("Secret"), std::string::npos);
      EXPECT_EQ(port_.Written().find("]\"E"), std::string::npos) << "the site stopped before its tables";
    }
  }
}

// A file rewritten in place while the site is sent: what reaches the sign is each file as it was read,
// whole, before its first byte went out.
TEST_F(MessageFileSendTest, AFileRewrittenDuringTheSendReachesTheSignWholeAsItWasRead) {
  const int site = AddSite("North");
  AddMessage(site, "first.msg", MessageWithPictures("Old first", {}).get());
  AddMessage(site, "second.msg", MessageWithPictures("Old second", {}).get());
  for (int i = 0; i < 8; ++i) port_.Reply("O");
  SteppingObserver observer([&] {
    // While the first file's bytes go out, both files are rewritten in place, where they lie.
    WriteBytes(Msg("first.msg"), SerializeMessage(*MessageWithPictures("New first", {})));
    WriteBytes(Msg("second.msg"), SerializeMessage(*MessageWithPictures("New second", {})));
  });
  EXPECT_TRUE(Send(site, observer).everythingAccepted);
  const std::string written = port_.Written();
  EXPECT_NE(written.find("]\"A%Old first]$"), std::string::npos) << written;
  EXPECT_EQ(written.find("New first"), std::string::npos);
  EXPECT_NE(written.find("]\"A&New second]$"), std::string::npos) << "read when its turn came";
}

}  // namespace
