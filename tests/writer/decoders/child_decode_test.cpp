// The decoder child: pixels come back whole; a crash, a hang or a memory hog is a failure with its reason.
#include "writer/decoders/child_decode.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// True when this process has no child left to reap, so none outlived the call.
bool NoChildLeft() { return ::waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD; }

TEST(ChildDecode, PixelsAndReasonsComeBackWhole) {
  const Result<RgbImage> image = DecodeInChild([] {
    RgbImage pixels(300, 200, Rgb{1, 2, 3});
    pixels.Set(299, 199, Rgb{9, 8, 7});
    return Result<RgbImage>(pixels);
  });
  ASSERT_TRUE(image) << image.Reason();
  EXPECT_EQ(image->Width(), 300);
  EXPECT_EQ(image->Height(), 200);
  EXPECT_EQ(image->At(0, 0), (Rgb{1, 2, 3}));
  EXPECT_EQ(image->At(299, 199), (Rgb{9, 8, 7}));

  const Result<RgbImage> refused = DecodeInChild([] { return Result<RgbImage>(Failure{"the metafile is damaged"}); });
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.Reason(), "the metafile is damaged");
  EXPECT_TRUE(NoChildLeft());
}

TEST(ChildDecode, ACrashingDecoderIsAFailure) {
  const Result<RgbImage> image = DecodeInChild([]() -> Result<RgbImage> {
    std::signal(SIGSEGV, SIG_DFL);
    std::raise(SIGSEGV);
    return Failure{"not reached"};
  });
  ASSERT_FALSE(image);
  EXPECT_NE(image.Reason().find("crashed"), std::string::npos) << image.Reason();
  EXPECT_TRUE(NoChildLeft());
}

TEST(ChildDecode, AHangingDecoderIsStoppedAtItsTimeLimit) {
  ChildLimits limits;
  limits.wallTime = std::chrono::milliseconds(300);
  const Result<RgbImage> image = DecodeInChild(
      []() -> Result<RgbImage> {
        for (;;) ::pause();
      },
      limits);
  ASSERT_FALSE(image);
  EXPECT_NE(image.Reason().find("took too long"), std::string::npos) << image.Reason();
  EXPECT_TRUE(NoChildLeft());
}

TEST(ChildDecode, ADecoderPastItsMemoryLimitIsAFailure) {
  ChildLimits limits;
  limits.memoryBytes = std::size_t{64} << 20;
  const Result<RgbImage> image = DecodeInChild(
      []() -> Result<RgbImage> {
        std::vector<std::vector<char>> hog;
        for (int i = 0; i < 64; ++i) hog.emplace_back(std::size_t{16} << 20, 'x');  // 1 GiB in all
        return RgbImage(static_cast<int>(hog.size()), 1);
      },
      limits);
  ASSERT_FALSE(image);
  // Without the limit the gigabyte would be had. A plain build throws bad_alloc,
  // a sanitizer build's allocator ends the child instead.
  EXPECT_FALSE(image.Reason().empty());
  EXPECT_TRUE(NoChildLeft());
}

}  // namespace
