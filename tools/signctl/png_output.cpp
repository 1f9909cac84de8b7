// PNG pictures of signctl's commands.
#include "tools/signctl/png_output.h"

#include <QBuffer>
#include <QByteArray>
#include <span>
#include <string>

#include "model/file_io.h"
#include "tools/signctl/command_line.h"

// The whole image is encoded in memory first, so an encoding failure writes nothing anywhere. The
// bytes then go to standard output for "-", or to the named file through WriteFileAtomically.
// Every failure is reported on err and returns kExitFailure.
int WritePng(const QImage& image, std::string_view output, std::string_view command, std::ostream& out,
             std::ostream& err) {
  QByteArray png;
  QBuffer buffer(&png);
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
    err << "signctl " << command << ": cannot encode the PNG picture\n";
    return kExitFailure;
  }
  const std::span bytes(reinterpret_cast<const std::uint8_t*>(png.constData()), static_cast<std::size_t>(png.size()));
  if (output == "-") {
    out.write(png.constData(), png.size());
    out.flush();
    // The stream is checked after flush, so errors in buffered output are caught here too.
    if (!out) {
      err << "signctl " << command << ": cannot write to standard output\n";
      return kExitFailure;
    }
  } else if (Status written = WriteFileAtomically(std::string(output), bytes); !written) {
    err << "signctl " << command << ": cannot write " << written.Reason() << "\n";
    return kExitFailure;
  }
  return kExitOk;
}
