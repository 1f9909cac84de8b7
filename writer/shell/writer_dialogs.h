// The one hidden instance of each of Panel Writer's dialogs, created at start and reused.
#pragma once

class TAboutBox;
class TCommForm;
class TDateForm;
class TInsStrForm;
class TPhone;
class TPictureLoad;
class TPictureView;
class TSignType;
class TStyleForm;

// Owned by the main window through Qt parenting.
struct WriterDialogs {
  TCommForm* CommForm = nullptr;
  TPictureLoad* PictureLoad = nullptr;
  TStyleForm* StyleForm = nullptr;
  TDateForm* DateForm = nullptr;
  TPictureView* PictureView = nullptr;
  TInsStrForm* InsStrForm = nullptr;
  TSignType* SignType = nullptr;
  TPhone* Phone = nullptr;
  TAboutBox* AboutBox = nullptr;
};
