// Preparing Panel Writer's command file for a send: encode, write, rewrite the code page.
#pragma once

#include <filesystem>

#include "model/result.h"
#include "model/vxm48_sign.h"

// Writes the Panel Writer command file of model for the Sign ID index into
// path and rewrites its character bytes for language.
Status PrepareWriterCommandFile(const VXM48_SIGN& model, int signIdIndex, int language,
                                const std::filesystem::path& path);
