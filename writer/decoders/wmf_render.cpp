// Windows metafiles: libwmf plays the records onto its bitmap device, a placeable file into its header box.
#include <libwmf/api.h>
#include <libwmf/gd.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "writer/decoders/metafile_frame.h"
#include "writer/decoders/metafile_render.h"
#include "writer/decoders/wmf_records.h"

namespace {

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

// Where the drawing goes: the area of device units that becomes the picture, and its size in dots.
struct Placement {
  wmfD_Rect box;
  DotSize dots;
};

// A file without the placeable header is taken from its origin to the far corner of what it draws.
Result<Placement> PlacementOfPlain(wmfAPI* api, const wmfD_Rect& scanned) {
  unsigned int width = 0, height = 0;
  if (wmf_display_size(api, &width, &height, kMetafileDotsPerInch, kMetafileDotsPerInch) != wmf_E_None) {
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

// One pass of libwmf over bytes: a scan, and a play onto a bitmap when placement is given.
class WmfPass {
 public:
  explicit WmfPass(std::vector<unsigned char> bytes) : bytes_(std::move(bytes)) {}

  Result<wmfD_Rect> Scan() {
    if (player_.Api() == nullptr) return Failure{"the metafile decoder could not start (are its fonts installed?)"};
    if (wmf_mem_open(player_.Api(), bytes_.data(), static_cast<long>(bytes_.size())) != wmf_E_None) {
      return Failure{"the metafile could not be opened"};
    }
    wmfD_Rect scanned;
    if (const wmf_error_t error = wmf_scan(player_.Api(), 0, &scanned); error != wmf_E_None) {
      return Failure{ReasonOf(error)};
    }
    return scanned;
  }

  wmfAPI* Api() const { return player_.Api(); }

  // After Scan: plays the records, with box becoming the whole picture.
  Result<RgbImage> Play(const Placement& placement) {
    wmfAPI* api = player_.Api();
    wmf_gd_t* device = WMF_GD_GetData(api);
    device->type = wmf_gd_image;
    device->width = static_cast<unsigned int>(placement.dots.width);
    device->height = static_cast<unsigned int>(placement.dots.height);
    device->bbox = placement.box;
    wmfD_Rect played;
    if (const wmf_error_t error = wmf_play(api, 0, &played); error != wmf_E_None) return Failure{ReasonOf(error)};
    const int* pixels = device->gd_image != nullptr ? wmf_gd_image_pixels(device->gd_image) : nullptr;
    if (pixels == nullptr) return Failure{"the metafile could not be played"};
    RgbImage image(placement.dots.width, placement.dots.height);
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

 private:
  std::vector<unsigned char> bytes_;  // libwmf reads them while the pass lasts
  WmfPlayer player_;
};

// The prelude's records hold 16-bit values.
bool FitsRecords(const WmfWindow& window) {
  const auto fits = [](long value) { return value >= -32768 && value <= 32767; };
  return fits(window.left) && fits(window.top) && fits(window.width) && fits(window.height);
}

// A placeable file plays as its header box scaled to 96 dots per inch, the way the file's own
// window records map the drawing into that box; a file without window records is mapped by
// what it draws, so that the whole drawing lands in the box.
Result<RgbImage> RenderPlaceable(std::span<const std::uint8_t> file) {
  const Result<PlaceableFrame> frame = ReadPlaceableFrame(file);
  if (!frame) return Failure{frame.Reason()};
  const Result<WmfRecords> records = ReadWmfRecords(file);
  if (!records) return Failure{records.Reason()};
  WmfWindow window{frame->left, frame->top, frame->right - frame->left, frame->bottom - frame->top};
  // One device unit a dot across and down: the player sizes text and pens as on a square grid.
  const DotSize dots = frame->dots;
  if (!records->setsWindow) {
    WmfPass probe(WithWindowFirst(file, *records, window, dots.width, dots.height));
    const Result<wmfD_Rect> drawn = probe.Scan();
    if (!drawn) return Failure{drawn.Reason()};
    // Device units back to the file's own: the probe's window spans the whole viewport.
    const double perUnitX = window.width / double(dots.width), perUnitY = window.height / double(dots.height);
    const double left = window.left + drawn->TL.x * perUnitX, right = window.left + drawn->BR.x * perUnitX;
    const double top = window.top + drawn->TL.y * perUnitY, bottom = window.top + drawn->BR.y * perUnitY;
    window.left = static_cast<int>(std::floor(std::min(left, right)));
    window.top = static_cast<int>(std::floor(std::min(top, bottom)));
    window.width = static_cast<int>(std::ceil(std::max(left, right))) - window.left;
    window.height = static_cast<int>(std::ceil(std::max(top, bottom))) - window.top;
    if (window.width <= 0 || window.height <= 0) return Failure{"the metafile draws nothing"};
  }
  if (!FitsRecords(window)) return Failure{"the metafile's drawing spans more units than a metafile can hold"};
  WmfPass pass(WithWindowFirst(file, *records, window, dots.width, dots.height));
  if (const Result<wmfD_Rect> scanned = pass.Scan(); !scanned) return Failure{scanned.Reason()};
  wmfD_Rect whole;
  whole.TL = {0, 0};
  whole.BR = {static_cast<float>(dots.width), static_cast<float>(dots.height)};
  return pass.Play({whole, dots});
}

}  // namespace

Result<RgbImage> RenderWmf(std::span<const std::uint8_t> file) {
  if (IsPlaceable(file)) return RenderPlaceable(file);
  WmfPass pass(std::vector<unsigned char>(file.begin(), file.end()));
  const Result<wmfD_Rect> scanned = pass.Scan();
  if (!scanned) return Failure{scanned.Reason()};
  const Result<Placement> placement = PlacementOfPlain(pass.Api(), *scanned);
  if (!placement) return Failure{placement.Reason()};
  return pass.Play(*placement);
}
