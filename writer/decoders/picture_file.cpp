// Decoding a picture file by its extension.
#include "writer/decoders/picture_file.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "model/file_io.h"
#include "writer/decoders/metafile_render.h"
#include "writer/decoders/raster_decode.h"

namespace {

// A 64 MiB limit, passed to ReadWholeFile.
constexpr std::size_t kMostFileBytes = std::size_t{64} << 20;

// The result keeps the leading dot and is lowercased, so ".JPG" matches ".jpg". A path with no
// extension gives an empty string, which shows as '' in the failure below.
std::string LowerExtension(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

}  // namespace

Result<RgbImage> DecodePictureFile(const std::filesystem::path& path, const ChildLimits& limits) {
  const std::string extension = LowerExtension(path);
  // A JPEG, BMP or PNG file gets a Qt format name; any other extension gets nullptr.
  const char* rasterFormat = extension == ".jpg" || extension == ".jpeg" ? "jpeg"
                             : extension == ".bmp"                       ? "bmp"
                             : extension == ".png"                       ? "png"
                                                                         : nullptr;
  const bool metafile = extension == ".emf" || extension == ".wmf";
  if (rasterFormat == nullptr && !metafile) {
    return Failure{"pictures are JPEG, BMP, PNG, EMF or WMF files, not '" + extension + "'"};
  }
  const auto bytes = ReadWholeFile(path, kMostFileBytes);
  if (!bytes) return Failure{bytes.Reason()};
  // Raster formats decode in this process; only metafiles go through a child.
  if (rasterFormat != nullptr) return DecodeRasterBytes(*bytes, rasterFormat);
  // The lambdas capture this span, which points into bytes. bytes lives until this function
  // returns, so it outlasts the DecodeInChild call.
  const std::span<const std::uint8_t> file = *bytes;
  if (extension == ".emf") return DecodeInChild([file] { return RenderEmf(file); }, limits);
  return DecodeInChild([file] { return RenderWmf(file); }, limits);
}
