// Store names between the bytes of the store's code page and the texts of the controls.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "model/result.h"

// Bytes that do not convert show as U+FFFD.
QString StoreQString(std::string_view bytes, int storeLanguage);
// The text as bytes of the store's code page, or why the code page cannot hold it.
Result<std::string> StoreBytesOf(const QString& text, int storeLanguage);
