#include "shapes/meta.h"

// Placeholder until the shape model lands.
TMeta::TMeta(TImage* AImage)
    : fImage(AImage), fForeColor(clBlack), fBackColor(clWhite), fTop(0), fLeft(0), fRight(0),
      fBottom(0), fSelected(false) {}
TMetaTran::TMetaTran(TImage* AImage, bool ATransparent) : TMeta(AImage), fTransparent(ATransparent) {}
void TMeta::Colors(TColor, TColor) {}
void TMeta::SelStart(std::int32_t, std::int32_t) {}
void TMeta::SelEnd(std::int32_t, std::int32_t) {}
void TMeta::MoveBy(std::int32_t, std::int32_t) {}
bool TMeta::Select(std::int32_t, std::int32_t) { return false; }
bool TMeta::UnSelect() { return false; }
int TMeta::HandleAt(std::int32_t, std::int32_t) const { return kNoHandle; }
void TMeta::MouseMove(std::int32_t, std::int32_t) {}
