// Text between Qt strings and the bytes of the language's code page, for the phone list and the monitor.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "model/result.h"

// Characters the code page cannot hold become '?'.
std::string ToCodePage(const QString& text, int language);
QString FromCodePage(std::string_view bytes, int language);
// The text in the code page, or which character the code page cannot hold.
Result<std::string> ToCodePageExactly(const QString& text, int language);
