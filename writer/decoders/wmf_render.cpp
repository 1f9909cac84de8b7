// Windows metafiles: libwmf plays the records onto its bitmap device at the declared frame.
#include <libwmf/api.h>
#include <libwmf/gd.h>

#include <cmath>
#include <string>
#include <vector>

#include "writer/decoders/metafile_frame.h"
#include "writer/decoders/metafile_render.h"

namespace {

// libwmf's device units for a placeable file: points, 72 to the inch.
constexpr double kDevicePerInch = 72;
constexpr double kDotsPerInch = 96;

std::string ReasonOf(wmf_error_t error) {
  switch (error) {
    case wmf_E_InsMem:
      return "the decoder ran out of memory";
    case wmf_E_EOF:
      return "the metafile ends too early";
    case wmf_E_BadFile:
    case wmf_E_BadFormat:
      return "the metafile is damaged";
    default:
      return "the metafile could not be played";
  }
}

class WmfPlayer {
 public:
  WmfPlayer() {
    wmfAPI_Options options{};
    options.function = wmf_gd_function;
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (wmf_api_create(&api_, flags, &options) != wmf_E_None) api_ = nullptr;
  }
  ~WmfPlayer() {
    if (api_ != nullptr) wmf_api_destroy(api_);
  }
  WmfPlayer(const WmfPlayer&) = delete;
  WmfPlayer& operator=(const WmfPlayer&) = delete;

  wmfAPI* Api() const { return api_; }

 private:
  wmfAPI* api_ = nullptr;
};

// The drawing's area in device units and its size in dots. The scan box covers
// only what is drawn, so a placeable file's declared frame decides both; a file
// without one is taken from its origin to the far corner of what it draws.
struct Placement {
  wmfD_Rect box;
  DotSize dots;
};

Result<Placement> PlacementOf(std::span<const std::uint8_t> file, wmfAPI* api, const wmfD_Rect& scanned) {
  if (IsPlaceable(file)) {
    const Result<PlaceableFrame> frame = ReadPlaceableFrame(file);
    if (!frame) return Failure{frame.Reason()};
    const double scale = kDevicePerInch / frame->unitsPerInch;
    wmfD_Rect box;
    box.TL = {static_cast<float>(std::min(frame->left, frame->right) * scale),
              static_cast<float>(std::min(frame->top, frame->bottom) * scale)};
    box.BR = {static_cast<float>(std::max(frame->left, frame->right) * scale),
              static_cast<float>(std::max(frame->top, frame->bottom) * scale)};
    return Placement{box, frame->dots};
  }
  unsigned int width = 0, height = 0;
  if (wmf_display_size(api, &width, &height, kDotsPerInch, kDotsPerInch) != wmf_E_None) {
    return Failure{"the metafile's size cannot be read"};
  }
  const double drawnWidth = scanned.BR.x - scanned.TL.x, drawnHeight = scanned.BR.y - scanned.TL.y;
  if (!(drawnWidth > 0 && drawnHeight > 0)) return Failure{"the metafile draws nothing"};
  wmfD_Rect box;
  box.TL = {std::min(0.0F, scanned.TL.x), std::min(0.0F, scanned.TL.y)};
  box.BR = scanned.BR;
  const auto dots = CheckedDots((box.BR.x - box.TL.x) * static_cast<double>(width) / drawnWidth,
                                (box.BR.y - box.TL.y) * static_cast<double>(height) / drawnHeight);
  if (!dots) return Failure{dots.Reason()};
  return Placement{box, *dots};
}

}  // namespace

Result<RgbImage> RenderWmf(std::span<const std::uint8_t> file) {
  WmfPlayer player;
  wmfAPI* api = player.Api();
  if (api == nullptr) return Failure{"the metafile decoder could not start (are its fonts installed?)"};
  std::vector<unsigned char> bytes(file.begin(), file.end());
  if (wmf_mem_open(api, bytes.data(), static_cast<long>(bytes.size())) != wmf_E_None) {
    return Failure{"the metafile could not be opened"};
  }
  wmfD_Rect scanned;
  if (const wmf_error_t error = wmf_scan(api, 0, &scanned); error != wmf_E_None) return Failure{ReasonOf(error)};
  const Result<Placement> placement = PlacementOf(file, api, scanned);
  if (!placement) return Failure{placement.Reason()};

  wmf_gd_t* device = WMF_GD_GetData(api);
  device->type = wmf_gd_image;
  device->width = static_cast<unsigned int>(placement->dots.width);
  device->height = static_cast<unsigned int>(placement->dots.height);
  device->bbox = placement->box;
  wmfD_Rect played;
  if (const wmf_error_t error = wmf_play(api, 0, &played); error != wmf_E_None) return Failure{ReasonOf(error)};
  const int* pixels = device->gd_image != nullptr ? wmf_gd_image_pixels(device->gd_image) : nullptr;
  if (pixels == nullptr) return Failure{"the metafile could not be played"};

  RgbImage image(placement->dots.width, placement->dots.height);
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      // True-colour gd pixels: 0x7FRRGGBB, the top bits alpha.
      const auto pixel = static_cast<std::uint32_t>(pixels[static_cast<std::size_t>(y) * image.Width() + x]);
      image.Set(x, y,
                {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
                 static_cast<std::uint8_t>(pixel)});
    }
  }
  return image;
}
