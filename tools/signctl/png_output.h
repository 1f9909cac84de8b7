// Writing a picture as PNG to a file (replaced atomically) or to standard output, for signctl's commands.
#pragma once

#include <QImage>
#include <ostream>
#include <string_view>

// output "-" is standard output; the exit status, after saying on err what failed.
int WritePng(const QImage& image, std::string_view output, std::string_view command, std::ostream& out,
             std::ostream& err);
