// Store names through the code-page helpers shared by both programs.
#include "scheduler/forms/store_qt_text.h"

#include "scheduler/store/store_text.h"
#include "ui/code_page_text.h"

QString StoreQString(std::string_view bytes, int storeLanguage) {
  // The store's language code picks the code page through CodecLanguageOfStore.
  return FromCodePage(bytes, CodecLanguageOfStore(storeLanguage));
}

Result<std::string> StoreBytesOf(const QString& text, int storeLanguage) {
  Result<std::string> bytes = ToCodePageExactly(text, CodecLanguageOfStore(storeLanguage));
  // The message puts the whole text in quotes ahead of the converter's reason, e.g. "ABC" can't be
  // stored: followed by that reason.
  if (!bytes) return Failure{"\"" + text.toStdString() + "\" can't be stored: " + bytes.Reason() + "."};
  return bytes;
}
