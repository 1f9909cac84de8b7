// UTF-8 text of the core (captions, messages, paths) as Qt strings.
#pragma once

#include <QString>
#include <string_view>

inline QString QStringOf(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
