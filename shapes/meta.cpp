#include "shapes/meta.h"

#include "shapes/geometry.h"

TMeta::TMeta(TImage* AImage)
    : fImage(AImage),
      fForeColor(clBlack),
      fBackColor(clWhite),
      fTop(0),
      fLeft(0),
      fRight(0),
      fBottom(0),
      fSelected(false) {}

TMetaTran::TMetaTran(TImage* AImage, bool ATransparent)
    : TMeta(AImage), fTransparent(ATransparent) {}

void TMeta::Colors(TColor ForeColor, TColor BackColor) {
  fForeColor = ForeColor;
  fBackColor = BackColor;
}

void TMeta::SelStart(std::int32_t x, std::int32_t y) {
  fLeft = x;
  fTop = y;
}

void TMeta::SelEnd(std::int32_t x, std::int32_t y) {
  fRight = x;
  fBottom = y;
}

void TMeta::MoveBy(std::int32_t x, std::int32_t y) {
  fLeft = shapes::WrapAdd(fLeft, x);
  fRight = shapes::WrapAdd(fRight, x);
  fTop = shapes::WrapAdd(fTop, y);
  fBottom = shapes::WrapAdd(fBottom, y);
}

bool TMeta::Select(std::int32_t x, std::int32_t y) {
  // A miss deselects as well, so the caller can walk the list and keep only the hit.
  fSelected = shapes::InSpan(x, fLeft, fRight) && shapes::InSpan(y, fTop, fBottom);
  return fSelected;
}

bool TMeta::UnSelect() {
  const bool was = fSelected;
  fSelected = false;
  return was;
}

// The first step whose row or column the point lies on decides, even when none of its
// handles is hit: a point near an edge but between handles is no handle and no interior,
// so the interior is only what lies at least 3 pixels inside every edge.
int TMeta::HandleAt(std::int32_t x, std::int32_t y) const {
  using shapes::Near;
  const std::int32_t midX = shapes::Midpoint(fLeft, fRight);
  const std::int32_t midY = shapes::Midpoint(fTop, fBottom);
  if (Near(y, fTop)) {
    if (Near(x, fLeft)) return 0;
    if (Near(x, midX)) return 1;
    if (Near(x, fRight)) return 2;
    return kNoHandle;
  }
  if (Near(x, fRight)) {
    if (Near(y, midY)) return 3;
    if (Near(y, fBottom)) return 4;
    return kNoHandle;
  }
  if (Near(y, fBottom)) {
    if (Near(x, midX)) return 5;
    if (Near(x, fLeft)) return 6;
    return kNoHandle;
  }
  if (Near(x, fLeft)) {
    if (Near(y, midY)) return 7;
    return kNoHandle;
  }
  if (shapes::InSpan(x, fLeft, fRight) && shapes::InSpan(y, fTop, fBottom)) return kInterior;
  return kNoHandle;
}

void TMeta::MouseMove(std::int32_t x, std::int32_t y) {
  fImage->SetCursor(HandleAt(x, y) >= 0 ? crCross : crDefault);
}
