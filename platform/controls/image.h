#pragma once

#include <cstdint>
#include <functional>

#include "platform/controls/object.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

// The drawing area: a picture (the surface raster) with its canvas, shown stretched over the
// control, and the pointer shape shown over it. Works without a display; a view shows it.
class TImage final : public TObject {
 public:
  TImage();

  const TBitmap& Picture() const { return fPicture; }
  // The raster to write straight into. Such writes are not seen one by one: asking for it makes
  // the whole raster count as written (see TakeWritten), and tells OnBeforeWrite so first.
  TBitmap& WritablePicture() {
    fWritten = {0, 0, fPicture.Width(), fPicture.Height()};
    if (fBeforeWrite) fBeforeWrite(fWritten);
    return fPicture;
  }
  TPictureSize PictureSize() const { return fPicture.Size(); }
  // Gives the raster `size` (valid): what it held stays where both sizes reach, new area is
  // the surface colour, and the whole raster counts as written. The canvas stays the same.
  void SetPictureSize(TPictureSize size);
  // Every figure drawn on this canvas tells the view to show the raster again.
  TCanvas& Canvas() { return fCanvas; }

  // The part of the raster that may have changed since the last call: a rectangle holding
  // every pixel that the canvas's figures wrote while its OnChange was the image's own, and
  // the whole raster once it was asked for to be changed; all zero when neither happened. A
  // repaint looks for what else than itself changed the raster only there.
  TRect TakeWritten();

  // `before` is called before the canvas's figures and whoever asks for WritablePicture
  // change the raster, with a rectangle that holds every pixel they may change, while the
  // raster still holds what was there. (The canvas calls it straight: a drag's band asks
  // before each of its figures.)
  void SetBeforeWrite(std::function<void(const TRect& mayChange)> before) {
    fBeforeWrite = before;
    fCanvas.BeforeChange = std::move(before);
  }

  TCursor Cursor() const { return fCursor; }
  void SetCursor(TCursor cursor);

  TBounds Bounds;

  // Set by the view: called after each change of the raster, with a rectangle of raster
  // pixels that holds every pixel changed (empty when none was), or of the cursor.
  std::function<void(const TRect& changed)> OnPictureChanged;
  std::function<void()> OnCursorChanged;

  // Pointer events, in raster pixels; bound by the form to its handlers.
  std::function<void(TObject*, TMouseButton, TShiftState, std::int32_t, std::int32_t)> OnMouseDown;
  std::function<void(TObject*, TShiftState, std::int32_t, std::int32_t)> OnMouseMove;
  std::function<void(TObject*, TMouseButton, TShiftState, std::int32_t, std::int32_t)> OnMouseUp;

  // The raster pixel shown at position `pos` of an area `extent` pixels long that shows
  // `rasterExtent` raster pixels: floor(pos * rasterExtent / extent), for any pos, also
  // outside the area. An empty area maps everything to 0.
  static std::int32_t ToRaster(std::int32_t pos, std::int32_t extent, std::int32_t rasterExtent);

 private:
  TBitmap fPicture;
  TCanvas fCanvas;
  TCursor fCursor = crDefault;
  TRect fWritten;
  std::function<void(const TRect& mayChange)> fBeforeWrite;
};
