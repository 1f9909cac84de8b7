// Centres every dialog on the window it belongs to, also where no window manager places windows.
#pragma once

#include <QObject>

class QWidget;

// Moves the window so that its centre is the centre of anchor's window, kept on anchor's screen.
void CentreOn(QWidget& window, const QWidget& anchor);

// While it exists, each dialog that shows (message boxes, file dialogs, input boxes
// and the programs' own dialogs) is centred on its parent's window once it has its size.
class DialogCentring : public QObject {
 public:
  DialogCentring();
  ~DialogCentring() override;
  DialogCentring(const DialogCentring&) = delete;
  DialogCentring& operator=(const DialogCentring&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
