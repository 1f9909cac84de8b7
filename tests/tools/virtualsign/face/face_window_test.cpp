// virtualsign --show: the face window keeps within the screen however many files the sign holds.
#include "tools/virtualsign/face/face_window.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

namespace {

// The window's height once the sign holds this many text files.
int HeightHolding(int files) {
  Settings face;
  face.SignHeight = 16;
  face.SignWidth = 96;
  FaceWindow window(face, std::nullopt);
  SignState state;
  for (int file = 0; file < files; ++file) {
    EXPECT_TRUE(state.Apply('A', std::string(1, static_cast<char>('%' + file)) + "text").Ok());
  }
  window.Received(std::make_shared<const SignState>(state), {});
  window.show();
  EXPECT_LE(window.minimumSizeHint().height(), QGuiApplication::primaryScreen()->availableSize().height());
  return window.frameGeometry().height();
}

TEST(FaceWindow, StaysWithinTheScreenWhateverTheNumberOfFilesHeld) {
  const int screen = QGuiApplication::primaryScreen()->availableSize().height();
  const int empty = HeightHolding(0);
  // Every label a site transmission gives out: the list scrolls, the window keeps its height.
  const int full = HeightHolding(83);
  EXPECT_LE(empty, screen);
  EXPECT_EQ(full, empty);
}

}  // namespace
