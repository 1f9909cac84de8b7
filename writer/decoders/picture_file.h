// Decoding a picture file by its extension: JPEG, BMP and PNG through Qt; EMF and WMF in a child process.
#pragma once

#include <filesystem>

#include "model/result.h"
#include "writer/decoders/child_decode.h"
#include "writer/engine/rgb_image.h"

// The pixels at the picture's natural size, or why there are none (unknown
// extension, unreadable file, damaged picture, a decoder that crashed or hung).
Result<RgbImage> DecodePictureFile(const std::filesystem::path& path, const ChildLimits& limits = {});
