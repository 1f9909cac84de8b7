// The picture loading dialog: open an image, crop and colour-reduce it into the frame, store it as a dot picture.
#pragma once

#include <filesystem>

#include "ui/form_dialog.h"
#include "writer/decoders/child_decode.h"
#include "writer/engine/picture_conversion.h"
#include "writer/engine/rgb_image.h"

class EditSign;
class PaintArea;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
struct WriterState;

class TPictureLoad : public FormDialog {
  Q_OBJECT

 public:
  explicit TPictureLoad(WriterState& state, QWidget* parent = nullptr);

  // The editor OK stores into; set before each exec (none: OK only closes).
  void SetEditor(EditSign* editor) { editor_ = editor; }
  // Time and memory for a metafile's decoder; tests shorten them.
  void SetDecodeLimits(const ChildLimits& limits) { limits_ = limits; }
  const RgbImage& Preview() const { return preview_; }

  PaintArea* FrameView;        // the frame with the preview in it; was Image1
  QLabel* LinesLabel;          // "Lines"; was Label1
  QComboBox* LinesBox;         // lines of the frame, also takes typed text; was ComboBox1
  QLabel* ColumnsLabel;        // "Cols"; was Label2
  QComboBox* ColumnsBox;       // columns of the frame, also takes typed text; was ComboBox2
  QLabel* PictureNameLabel;    // "Picture  Name"; was Label3
  QLineEdit* PicturePathEdit;  // the chosen path, read-only; was Edit1
  QCheckBox* ckReverse;        // "Background Black"
  QPushButton* btOpen;         // "O&pen"
  QPushButton* btOK;           // "&OK"
  QPushButton* btCancel;       // "&Cancel"
  QLabel* litDotNote;          // under the frame: says when the preview lights no dot
  QCheckBox* nearColours;      // "Near colours": the nearest of off, red, green and amber instead of the exact rule
  QLabel* offThresholdLabel;   // "Off within"
  QSlider* offThreshold;       // how far from white or black a pixel still counts as off
  bool PictureLoaded = false;

  void FormShow() override;
  void LinesChange();    // was ComboBox1Change
  void ColumnsChange();  // was ComboBox2Change
  void btOpenClick();
  void ckReverseClick();
  void btOKClick();
  void btCancelClick();
  void NearColoursClick();
  void OffThresholdChange();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FrameChange();
  void PaintFrame(QPainter& painter, const QRect& area) const;
  // The preview changed: repaint it and say whether it lights a dot.
  void ShowPreview();
  NearColours NearColoursChosen() const;
  // The preview made anew from the opened pixels, as the colour choices now stand.
  void ReducePreview();

  WriterState& state_;
  EditSign* editor_ = nullptr;
  ChildLimits limits_;
  RgbImage source_;  // the opened image's pixels inside the frame, before the colour reduction
  RgbImage preview_;
  std::filesystem::path lastFolder_;
};
