#pragma once

#include <cstdint>

#include "platform/controls/image.h"
#include "platform/graphics/color.h"

// Handle codes that HandleAt returns: 0..7 the handles (corners and edge middles, by the
// stored fields, not by screen position), 8 the interior, -1 nothing.
constexpr int kNoHandle = -1;
constexpr int kInterior = 8;

// One shape: two stored corners, never put in order, two colours and a selection flag.
// Coordinates are 32-bit and every value is valid; MoveBy wraps as two's complement.
class TMeta {
 public:
  explicit TMeta(TImage* AImage);
  TMeta(const TMeta&) = delete;
  TMeta& operator=(const TMeta&) = delete;
  virtual ~TMeta() = default;

  TImage* fImage;  // The drawing area it paints on; not owned.
  TColor fForeColor;
  TColor fBackColor;
  std::int32_t fTop;
  std::int32_t fLeft;
  std::int32_t fRight;
  std::int32_t fBottom;
  bool fSelected;

  void Colors(TColor ForeColor, TColor BackColor);
  void SelStart(std::int32_t x, std::int32_t y);
  void SelEnd(std::int32_t x, std::int32_t y);
  void MoveBy(std::int32_t x, std::int32_t y);
  // Rubber-band mode (Select true) XORs the outline with white; normal mode paints the
  // shape in its colours. A selected shape then gets its frame and eight handles.
  virtual void Draw(bool Select);
  // Normal mode onto a canvas whose coverage (TCanvas::SetCoverage) holds open the pixels that
  // no shape above this one has written: the same pixels end up as Draw(false) would leave
  // them below those shapes. The selection decoration, which Draw paints over the figure,
  // therefore goes first.
  void DrawBeneath();
  bool Select(std::int32_t x, std::int32_t y);
  bool UnSelect();
  int HandleAt(std::int32_t x, std::int32_t y) const;
  void MouseMove(std::int32_t x, std::int32_t y);

 protected:
  // The figure alone, without the selection decoration; a bare TMeta has none.
  virtual void DrawFigure(bool /*Select*/) {}
  // The selection decoration of a selected shape, in the canvas's current pen mode.
  void DrawSelection();
};

class TMetaLine final : public TMeta {
 public:
  using TMeta::TMeta;
  void Draw(bool Select) override;

 protected:
  void DrawFigure(bool Select) override;
};

// The base of the shapes that may be filled.
class TMetaTran : public TMeta {
 public:
  using TMeta::TMeta;
  TMetaTran(TImage* AImage, bool ATransparent);

  bool fTransparent = false;  // true: hollow; false: filled with fBackColor
};

class TMetaElps final : public TMetaTran {
 public:
  using TMetaTran::TMetaTran;
  void Draw(bool Select) override;

 protected:
  void DrawFigure(bool Select) override;
};

class TMetaRect final : public TMetaTran {
 public:
  using TMetaTran::TMetaTran;
  void Draw(bool Select) override;

 protected:
  void DrawFigure(bool Select) override;
};
