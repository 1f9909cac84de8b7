// Converting dialog texts through the language's code page.
#include "writer/shell/dialogs/code_page_text.h"

#include "model/text_codec.h"

// The UTF-8 text is walked one sequence at a time, and each character is encoded on its own in the
// language's code page; a character with no encoding becomes a single '?'.
std::string ToCodePage(const QString& text, int language) {
  const QByteArray utf8 = text.toUtf8();
  const std::string_view all(utf8.constData(), static_cast<std::size_t>(utf8.size()));
  std::string bytes;
  for (std::size_t at = 0; at < all.size();) {
    const std::size_t length = Utf8SequenceLength(all, at);
    const auto encoded = EncodeCharacter(all.substr(at, length), language);
    bytes += encoded ? *encoded : std::string("?");
    at += length;
  }
  return bytes;
}

// The decoded text's length is passed along, so the conversion does not depend on a terminating
// zero byte.
QString FromCodePage(std::string_view bytes, int language) {
  const std::string utf8 = DecodeToUtf8(bytes, language);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
