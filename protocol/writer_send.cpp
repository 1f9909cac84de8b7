// The steps before a Panel Writer transmission, shared by the dialog and signctl.
#include "protocol/writer_send.h"

#include "protocol/code_page.h"
#include "protocol/command_file.h"
#include "protocol/encoder.h"

Status PrepareWriterCommandFile(const VXM48_SIGN& model, int signIdIndex, int language,
                                const std::filesystem::path& path) {
  if (Status written = WriteCommandFile(path, EncodeMessage(model, WriterTarget(signIdIndex))); !written) {
    return written;
  }
  // The rewrite reports nothing; a file it cannot reread stays as encoded.
  ConvertCodePageFile(path, language);
  return {};
}
