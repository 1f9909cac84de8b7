// Converting dialog texts through the language's code page.
#include "ui/code_page_text.h"

#include "model/text_codec.h"
#include "ui/qt_text.h"

// Text goes through UTF-8 because that is what the encoder reads, and each character the
// language's code page lacks becomes "?", so this call never fails.
std::string ToCodePage(const QString& text, int language) {
  const QByteArray utf8 = text.toUtf8();
  return EncodeText(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), language, "?");
}

// Unlike ToCodePage, no character is replaced: the result carries the failure, so a caller can
// refuse text that would not survive the code page.
Result<std::string> ToCodePageExactly(const QString& text, int language) {
  const QByteArray utf8 = text.toUtf8();
  return EncodeTextExactly(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), language);
}

QString FromCodePage(std::string_view bytes, int language) { return QStringOf(DecodeToUtf8(bytes, language)); }
