// The application's keyboard hook: key presses go to the active editor window's engine.
#pragma once

#include <QObject>
#include <QPointer>

#include "writer/shell/mdi_child.h"

class KeyboardHook : public QObject {
  Q_OBJECT

 public:
  // The window whose engine handles keys; none installs the hook that handles nothing.
  void Install(TMDIChild* window) { target_ = window; }
  TMDIChild* Target() const { return target_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<TMDIChild> target_;
};
