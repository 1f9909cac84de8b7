// One row's preview over the editor's row layout.
#include "preview/row_preview.h"

#include "preview/preview.h"
#include "preview/row_layout.h"

RowPreview BuildRowPreview(const VXM48_SIGN& model, std::int32_t row, const Settings& settings, PreviewPlanes& planes) {
  RowLayout layout;
  // The whole message is laid out afresh on every call at the default row width.
  layout.Rebuild(model, IsChineseLanguage(settings.Language));
  RowPreview preview{layout.Rows(), false, 0};
  // For a missing row the planes stay untouched, but the row count is still reported.
  if (row < 0 || row >= layout.Rows()) return preview;
  preview.built = true;
  preview.unknownEntries = BuildPreview(model, layout.Starts()[static_cast<std::size_t>(row)],
                                        layout.RowEnd(row, model.Count()), settings, planes);
  return preview;
}
