// The one hidden instance of each of Panel Writer's dialogs, created at start and reused.
#pragma once

class TCommForm;
class TDateForm;
class TInsStrForm;
class TPhone;
class TSignType;
class TStyleForm;

// Owned by the main window through Qt parenting.
struct WriterDialogs {
  TCommForm* CommForm = nullptr;
  TStyleForm* StyleForm = nullptr;
  TDateForm* DateForm = nullptr;
  TInsStrForm* InsStrForm = nullptr;
  TSignType* SignType = nullptr;
  TPhone* Phone = nullptr;
};
