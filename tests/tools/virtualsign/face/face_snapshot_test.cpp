// virtualsign --show --snapshot: the window's face after a send, written as a picture, with the sign's own dots.
#include <gtest/gtest.h>

#include <QImage>
#include <chrono>

#include "preview/picture_dots.h"
#include "protocol/termios_port.h"
#include "protocol/writer_transmission.h"
#include "tests/support/preview_test_support.h"
#include "tests/support/recording_observer.h"
#include "tests/support/temp_folder.h"
#include "tools/virtualsign/child_process.h"

namespace {

TEST(FaceSnapshot, WritesTheFaceWithTheDotsOfTheMessageSent) {
  TempFolder folder;
  const auto png = folder / "face.png";
  auto sign = VirtualSignProcess::Start(
      std::filesystem::path(PANEL_BIN_DIR) / "virtualsign",
      {"--show", "--size", "7x60", "--language", "0", "--snapshot", png.string(), "--after", "500"});
  ASSERT_TRUE(sign) << sign.Reason();

  TermiosPort port(DefaultComPorts());
  port.MapPort(1, (*sign)->DevicePath());
  WriterSend request;
  request.commandFolder = folder.Path();
  RecordingObserver observer;
  const auto model = MakeMessage({3001, "H"});
  ASSERT_TRUE(SendFromWriter(port, *model, request, observer).AllAccepted());
  ASSERT_EQ((*sign)->WaitForExit(std::chrono::seconds(20)), 0);

  QImage face(QString::fromStdString(png.string()));
  ASSERT_FALSE(face.isNull());
  // Dots one pitch apart inside a margin of one pitch; "H" in green, centred: estimate 6, column 27.
  const DotGeometry geometry = PictureDotGeometry(60, 7, 1024, 480);
  EXPECT_EQ(face.size(), QSize(62 * geometry.pitch, 9 * geometry.pitch));
  const auto centre = [&](int row, int column) {
    return face.pixelColor((column + 1) * geometry.pitch + geometry.size / 2,
                           (row + 1) * geometry.pitch + geometry.size / 2);
  };
  EXPECT_EQ(centre(0, 27), QColor(0, 255, 0)) << "the top of the H's left stroke";
  EXPECT_EQ(centre(0, 0), QColor(128, 128, 128)) << "an unlit dot";
}

}  // namespace
