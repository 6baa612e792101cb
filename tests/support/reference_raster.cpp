/*
 * Rebuilds the picture of a form from its shapes, for comparison with what the editor itself
 * painted. PaintReference clears a scratch area and draws a temporary copy of each shape there
 * through CopyOnto; ReferenceRaster does the same on an area of its own and hands out the raster.
 */
#include "tests/support/reference_raster.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "platform/controls/image.h"

namespace {

// A copy of `shape` in its own class, with every field but the drawing area, which is `image`.
std::unique_ptr<TMeta> CopyOnto(const TMeta& shape, TImage& image) {
  // The transparency flag goes in through the constructor, while the shared fields are assigned
  // afterwards.
  std::unique_ptr<TMeta> copy;
  if (dynamic_cast<const TMetaLine*>(&shape))
    copy = std::make_unique<TMetaLine>(&image);
  else if (const auto* ellipse = dynamic_cast<const TMetaElps*>(&shape))
    copy = std::make_unique<TMetaElps>(&image, ellipse->fTransparent);
  else if (const auto* rectangle = dynamic_cast<const TMetaRect*>(&shape))
    copy = std::make_unique<TMetaRect>(&image, rectangle->fTransparent);
  else
    throw std::invalid_argument("a shape of a class that the editor never makes");
  copy->fForeColor = shape.fForeColor;
  copy->fBackColor = shape.fBackColor;
  copy->fTop = shape.fTop;
  copy->fLeft = shape.fLeft;
  copy->fRight = shape.fRight;
  copy->fBottom = shape.fBottom;
  copy->fSelected = shape.fSelected;
  return copy;
}

}  // namespace

TBitmap ReferenceRaster(const TForm1& form) {
  TImage scratch;
  PaintReference(form, scratch);
  return std::move(scratch.Picture());  // The scratch area ends here; its raster is not copied.
}

void PaintReference(const TForm1& form, TImage& scratch) {
  // Resizing comes before the fill, so the colour covers the raster at its current size and
  // nothing from an earlier call remains.
  scratch.SetPictureSize(form.Image1.PictureSize());
  scratch.WritablePicture().Fill(kSurfaceColor);
  for (const std::unique_ptr<TMeta>& shape : form.Metas()) CopyOnto(*shape, scratch)->Draw(false);
  // Drawn after the list, so it lies over the finished shapes.
  if (form.IsDown() && form.Creating()) CopyOnto(*form.Creating(), scratch)->Draw(true);
  if (form.Band()) CopyOnto(*form.Band(), scratch)->Draw(true);
}
