/*
 * Gathers what canvas figures change until a repaint takes it, replaces the raster on a resize,
 * and maps view positions to raster pixels.
 */
#include "platform/controls/image.h"

#include <algorithm>
#include <cstdint>
#include <utility>

TImage::TImage() : fPicture(MakeSurfaceRaster()), fCanvas(fPicture) {
  Bounds = {0, 0, kSurfaceWidth, kSurfaceHeight};
  fCanvas.OnChange = [this](const TRect& changed) {
    fWritten = UnionOf(fWritten, changed);
    if (OnPictureChanged) OnPictureChanged(changed);
  };
}

void TImage::SetPictureSize(TPictureSize size) {
  if (size == fPicture.Size()) return;
  TBitmap resized = MakeSurfaceRaster(size);
  CopyArea(
      fPicture, resized,
      {0, 0, std::min(size.Width, fPicture.Width()), std::min(size.Height, fPicture.Height())});
  // Assigns into the same object, so the canvas's pointer to fPicture stays valid.
  fPicture = std::move(resized);
  // A clip set for the old size could cut off figures in the new area.
  fCanvas.ResetClip();
  fWritten = {0, 0, size.Width, size.Height};
}

TRect TImage::TakeWritten() { return std::exchange(fWritten, TRect{}); }

void TImage::SetCursor(TCursor cursor) {
  if (cursor == fCursor) return;
  fCursor = cursor;
  if (OnCursorChanged) OnCursorChanged();
}

std::int32_t TImage::ToRaster(std::int32_t pos, std::int32_t extent, std::int32_t rasterExtent) {
  if (extent <= 0) return 0;
  const std::int64_t scaled = std::int64_t{pos} * rasterExtent;
  std::int64_t q = scaled / extent;
  // For pos -1, extent 100 and rasterExtent 50, -50 / 100 truncates to 0; the step down gives -1,
  // outside the raster.
  if (scaled % extent != 0 && scaled < 0) --q;  // floor, not truncation, left of and above the area
  // A tiny area shows each raster pixel over a fraction of a pixel: saturate far outside it.
  if (q > INT32_MAX) return INT32_MAX;
  if (q < INT32_MIN) return INT32_MIN;
  return static_cast<std::int32_t>(q);
}
