#include "editor/form1.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#include "editor/repaint/top_down_paint.h"
#include "shapes/box.h"
#include "shapes/geometry.h"
#include "shapes/kind.h"

namespace {

// The shape that a press with a creation tool makes: 1 line, 2 hollow ellipse, 3 filled
// ellipse, 4 hollow rectangle, 5 filled rectangle.
std::unique_ptr<TMeta> MakeShape(std::int32_t tool, TImage& image) {
  switch (tool) {
    case 1:
      return MakeShape(TShapeKind::kLine, &image);
    case 2:
      return MakeShape(TShapeKind::kHollowEllipse, &image);
    case 3:
      return MakeShape(TShapeKind::kFilledEllipse, &image);
    case 4:
      return MakeShape(TShapeKind::kHollowRectangle, &image);
    default:
      return MakeShape(TShapeKind::kFilledRectangle, &image);
  }
}

// The name of the step that commits a new shape.
TStepName CreationName(const TMeta& shape) {
  switch (KindOf(shape)) {
    case TShapeKind::kLine:
      break;
    case TShapeKind::kHollowEllipse:
      return TStepName::kCreateEllipse;
    case TShapeKind::kFilledEllipse:
      return TStepName::kCreateFilledEllipse;
    case TShapeKind::kHollowRectangle:
      return TStepName::kCreateRectangle;
    case TShapeKind::kFilledRectangle:
      return TStepName::kCreateFilledRectangle;
  }
  return TStepName::kCreateLine;
}

// Whether two shapes are of one kind at one place: a paste there would hide nothing new.
bool LiesExactlyOver(const TMeta& a, const TMeta& b) {
  return a.fLeft == b.fLeft && a.fTop == b.fTop && a.fRight == b.fRight && a.fBottom == b.fBottom &&
         KindOf(a) == KindOf(b);
}

// How far a box of [lo, hi) must move along one axis to reach into [0, size): nothing when it
// does; else so that its near edge lies on the picture's edge.
std::int64_t IntoView(std::int64_t lo, std::int64_t hi, std::int64_t size) {
  if (hi > 0 && lo < size) return 0;
  if (hi <= 0) return -lo;
  return std::max<std::int64_t>(size - hi, -lo);
}

// How far a paste moves each time it would lie exactly over what is there.
constexpr std::int32_t kPasteStep = 10;
// Enough steps for any number of pastes a person makes; a list that still collides after as
// many is pasted over.
constexpr int kMaxPasteSteps = 10000;

constexpr std::uint16_t kEscapeKey = 27;

constexpr std::int32_t kSelectTool = 0;
constexpr std::int32_t kLastTool = 5;

// Coordinates are 32-bit and every value is valid, so an interior drag may span more than the
// 32-bit range; the displacement wraps like the coordinates it is added to.
std::int32_t WrappingDifference(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

}  // namespace

TForm1::TForm1()
    : TForm("Plotwick"),
      SpeedButton2("Line", 1, &ToolGroup, "Line"),
      SpeedButton3("Circ", 2, &ToolGroup, "Hollow ellipse"),
      SpeedButton1("<>", 0, &ToolGroup, "Select"),
      SpeedButton4("Dsk", 3, &ToolGroup, "Filled ellipse"),
      SpeedButton5("Rct", 4, &ToolGroup, "Hollow rectangle"),
      SpeedButton6("Blk", 5, &ToolGroup, "Filled rectangle"),
      SpeedButton7("Up", 0, nullptr, "Raise"),
      SpeedButton8("Dn", 0, nullptr, "Lower") {
  OnPaint = std::bind_front(&TForm1::FormPaint, this);
  OnKeyDown = std::bind_front(&TForm1::FormKeyDown, this);
  Image1.OnMouseDown = std::bind_front(&TForm1::Image1MouseDown, this);
  Image1.OnMouseMove = std::bind_front(&TForm1::Image1MouseMove, this);
  Image1.OnMouseUp = std::bind_front(&TForm1::Image1MouseUp, this);
  for (TSpeedButton* tool : ToolGroup.Buttons())
    tool->OnClick = std::bind_front(&TForm1::SpeedButton2Click, this);
  SpeedButton7.OnClick = std::bind_front(&TForm1::SpeedButton7Click, this);
  SpeedButton8.OnClick = std::bind_front(&TForm1::SpeedButton8Click, this);
  ColorGrid.OnChange = std::bind_front(&TForm1::ColorGridChange, this);
  ColorGrid.OnRelease = std::bind_front(&TForm1::ColorGridRelease, this);
  // Every change of the list and its shapes reaches the repaint's record through the history.
  fHistory.OnListChange = [this](const TListChange& change) {
    fPainted.Note(change, fMetas);
    fDragCache.Note(change);
  };
  // Whatever else writes on the raster keeps first what the last repaint left there, so that
  // the next repaint finds what changed; the repaint's own writes are left out.
  fSaveBeforeWrite = [this](const TRect& area) { fPainted.Saving(Image1.Picture(), area); };
  Image1.SetBeforeWrite(fSaveBeforeWrite);
  fHistory.OnResize = [this](TPictureSize size) {
    Image1.SetPictureSize(size);
    // Every shape may write other pixels now: all of it is painted again.
    fDragCache.Note({TListChange::TKind::kReset, nullptr, 0});
    fPainted.Clear();
    Invalidate();
  };
  SpeedButton1.SetDown(true);
  FormCreate(this);
}

TForm1::~TForm1() { FormDestroy(this); }

void TForm1::FormCreate(TObject*) {
  fMetas.clear();
  fFunction = kSelectTool;
  fMeta = nullptr;
  fDown = false;
  fDownX = 0;
  fDownY = 0;
  fMetaMove = kNoHandle;
  fCreating.reset();
  fPainted.Clear();
  fHistory.Clear();
}

void TForm1::FormDestroy(TObject*) {
  fMeta = nullptr;
  for (std::unique_ptr<TMeta>& shape : fMetas) shape.reset();
  fMetas.clear();
  fCreating.reset();
  fBand.reset();
  fBandArmed = false;
  fMoving.clear();
  fDown = false;
  fPainted.Clear();
  fHistory.Clear();
  if (AfterFormDestroy) AfterFormDestroy(*this);
}

// The surface is put back to its initial raster first, so that a shape that was deleted,
// moved, deselected or recoloured leaves nothing behind. Only the part that changed since the
// last repaint is put back and painted again (see TPaintRecord), from the topmost shape down
// (see PaintTheCheaperWay), which gives the same raster as a repaint of everything in list order.
// The rubber band of a creation drag is taken off first, so that the raster can be compared
// with what the last repaint left, and drawn again at the end, so that the next move's pair
// of XOR drawings still cancels.
void TForm1::FormPaint(TObject*) {
  // What else wrote on the raster since the last repaint: only there can it differ from what
  // that repaint left.
  const TRect written = Image1.TakeWritten();
  const TBitmap& raster = Image1.Picture();
  TCanvas& canvas = Image1.Canvas();
  // Each figure would tell the view on its own; it is told once, when the repaint is done,
  // of the part that changed.
  auto onChange = std::exchange(canvas.OnChange, nullptr);
  // The band's two drawings cancel, except where the repaint wrote under it, which the
  // damage holds. Drawn again, it keeps what the repaint left under it first, as any other
  // writer does.
  if (fDown) fCreating->Draw(true);
  if (fBand) fBand->Draw(true);
  const TRect damage = fPainted.Damage(fMetas, raster, written);
  const bool painting = !damage.Empty();
  if (painting) {
    // The repaint's own writes are what the record keeps: nothing is saved before them.
    Image1.SetBeforeWrite(nullptr);
    // A drag's frames are painted over what the other shapes leave, once that is kept.
    if (!fDragCache.Paint(Image1, fMetas, fPainted.Index(), damage))
      PaintTheCheaperWay(Image1, fMetas, fPainted.Index(), damage, fCoverage);
    fPainted.Painted(raster, damage);
    Image1.SetBeforeWrite(fSaveBeforeWrite);
  }
  if (fBand) fBand->Draw(true);
  if (fDown) fCreating->Draw(true);
  canvas.OnChange = std::move(onChange);
  // The repaint's own writes are what the record expects there, not another writer's.
  Image1.TakeWritten();
  if (painting && Image1.OnPictureChanged) Image1.OnPictureChanged(damage);
}

void TForm1::Image1MouseDown(TObject*, TMouseButton, TShiftState Shift, std::int32_t X,
                             std::int32_t Y) {
  fHistory.EndKeyMoves();
  PressAt(X, Y, Shift);
  NoteDrag();
}

void TForm1::PressAt(std::int32_t X, std::int32_t Y, TShiftState shift) {
  fDownX = X;
  fDownY = Y;
  // A second press during a band drag ends the band; what it had enclosed stays as it was.
  DropBand();
  fMoving.clear();
  if (fFunction == kSelectTool) {
    // The tool can change during a creation drag; the pending shape then gives way.
    if (fDown) AbandonCreation();
    SelectPress(X, Y, shift);
    return;
  }
  // A second press during a creation drag supersedes the shape under creation: its band is
  // taken off and it is discarded without its ever being listed.
  if (fDown) AbandonCreation();
  // A picture that holds as many shapes as a picture file may hold takes no more: it must
  // always save and open again.
  if (fMetas.size() >= fShapeLimit) {
    if (OnShapeLimit) OnShapeLimit();
    return;
  }
  DeselectAll();
  fDown = true;
  fCreating = MakeShape(fFunction, Image1);
  fMeta = fCreating.get();
  fMeta->SelStart(X, Y);
  fMeta->SelEnd(X, Y);
  fMeta->Colors(ColorGrid.ForegroundColor(), ColorGrid.BackgroundColor());
  fMeta->Select(X, Y);
}

void TForm1::Image1MouseMove(TObject*, TShiftState, std::int32_t X, std::int32_t Y) {
  if (fDown) {
    MoveRubberBand(X, Y);
    return;
  }
  if (fBandArmed) {
    MoveBand(X, Y);
    NoteDrag();
    return;
  }
  if (fMetaMove == kInterior && !fMoving.empty()) {
    // Every selected shape moves by the pointer's step since the last move.
    fHistory.BeginEditAll(fMoving, THistory::TEdit::kMove);
    const std::int32_t dx = WrappingDifference(X, fDownX), dy = WrappingDifference(Y, fDownY);
    for (const THistory::TPlaced& placed : fMoving) placed.Shape->MoveBy(dx, dy);
    fDownX = X;
    fDownY = Y;
    Invalidate();
    return;
  }
  if (!fMeta || fMetaMove < 0) return;
  fHistory.BeginEdit(fMeta,
                     fMetaMove == kInterior ? THistory::TEdit::kMove : THistory::TEdit::kReshape);
  fMeta->MouseMove(X, Y);
  DragHandle(X, Y);
  Invalidate();
}

void TForm1::Image1MouseUp(TObject*, TMouseButton, TShiftState, std::int32_t X, std::int32_t Y) {
  if (fDown) {
    fDown = false;
    SpeedButton1.SetDown(true);
    fFunction = kSelectTool;
    MoveRubberBand(X, Y);
    fHistory.Append(std::move(fCreating), CreationName(*fMeta));
    fMeta->Draw(false);
    Invalidate();
  }
  if (fBandArmed) {
    if (fBand) {
      MoveBand(X, Y);
      FinishBand();
    }
    fBandArmed = false;
  }
  fMoving.clear();
  fMetaMove = kNoHandle;
  // The drag of a handle or of the interior is one step, if it changed the shape.
  const auto open = fHistory.OpenEdit();
  if (open && *open != THistory::TEdit::kRecolour) fHistory.EndEdit();
  NoteDrag();
}

void TForm1::NoteDrag() { fHistory.SetBusy(Dragging()); }

// Handles come first, from the topmost selected shape down, then the inside of any selected
// shape; a press on neither selects afresh. With one shape selected this is its HandleAt.
void TForm1::SelectPress(std::int32_t X, std::int32_t Y, TShiftState shift) {
  fMetaMove = kNoHandle;
  if (shift & ssShift) {
    ToggleAt(X, Y);
    return;
  }
  TMeta* inside = nullptr;
  std::size_t selected = 0;
  for (auto it = fMetas.rbegin(); it != fMetas.rend(); ++it) {
    TMeta& shape = **it;
    if (!shape.fSelected) continue;
    ++selected;
    const int handle = shape.HandleAt(X, Y);
    if (handle >= 0 && handle != kInterior) {
      // That shape alone is reshaped; the others stay selected.
      fMeta = &shape;
      fMetaMove = handle;
      return;
    }
    if (handle == kInterior && !inside) inside = &shape;
  }
  if (inside) {
    fMetaMove = kInterior;
    if (selected > 1)
      fMoving = SelectedPlaced();
    else
      fMeta = inside;
    return;
  }
  // A press that only selects starts no drag, also when a drag of a since deleted shape was
  // still held: otherwise its moves would drag the shape just selected.
  DeselectAll();
  SelectAt(X, Y);
  // On the empty surface a drag draws a band.
  fBandArmed = fMeta == nullptr;
  fBandAdds = false;
}

void TForm1::ToggleAt(std::int32_t x, std::int32_t y) {
  const auto hit = std::find_if(fMetas.rbegin(), fMetas.rend(), [&](const auto& shape) {
    return shapes::InSpan(x, shape->fLeft, shape->fRight) &&
           shapes::InSpan(y, shape->fTop, shape->fBottom);
  });
  if (hit == fMetas.rend()) {
    fBandArmed = true;
    fBandAdds = true;
    return;
  }
  TMeta& shape = **hit;
  if (shape.fSelected) {
    Deselect(shape);
    if (fMeta == &shape) fMeta = TopmostSelected();
  } else {
    Select(shape);
    fMeta = &shape;
  }
  Invalidate();
}

void TForm1::MoveBand(std::int32_t x, std::int32_t y) {
  if (!fBand) {
    fBand = ::MakeShape(TShapeKind::kHollowRectangle, &Image1);
    fBand->SelStart(fDownX, fDownY);
    fBand->SelEnd(x, y);
    fBand->Draw(true);
    return;
  }
  fBand->Draw(true);
  fBand->SelEnd(x, y);
  fBand->Draw(true);
}

void TForm1::DropBand() {
  if (fBand) fBand->Draw(true);
  fBand.reset();
  fBandArmed = false;
}

// A shape is inside when both its corners are: its box then lies within the band's grown by
// the 3 pixels a box has around its corners, so the index finds it among the shapes whose
// boxes lie there, as long as the band lies in the raster (shapes off the raster are not
// filed).
void TForm1::FinishBand() {
  const std::int64_t left = std::min(fBand->fLeft, fBand->fRight),
                     right = std::max(fBand->fLeft, fBand->fRight);
  const std::int64_t top = std::min(fBand->fTop, fBand->fBottom),
                     bottom = std::max(fBand->fTop, fBand->fBottom);
  DropBand();
  const auto inside = [&](const TMeta& shape) {
    return std::min(shape.fLeft, shape.fRight) >= left &&
           std::max(shape.fLeft, shape.fRight) <= right &&
           std::min(shape.fTop, shape.fBottom) >= top &&
           std::max(shape.fTop, shape.fBottom) <= bottom;
  };
  const std::int32_t width = Image1.Picture().Width(), height = Image1.Picture().Height();
  std::vector<TShapeIndex::TFound> found;
  const bool inRaster = left >= 0 && top >= 0 && right < width && bottom < height;
  const TRect area{static_cast<std::int32_t>(left - 3), static_cast<std::int32_t>(top - 3),
                   static_cast<std::int32_t>(right + 3), static_cast<std::int32_t>(bottom + 3)};
  TMeta* topmost = nullptr;
  if (inRaster && fPainted.ShapesThatMayLieWithin(area, found)) {
    std::uint64_t topKey = 0;
    for (const TShapeIndex::TFound& f : found) {
      if (!inside(*f.Shape)) continue;
      if (!f.Shape->fSelected) Select(*f.Shape);
      if (!topmost || f.Key > topKey) {
        topmost = f.Shape;
        topKey = f.Key;
      }
    }
  } else {
    for (const auto& shape : fMetas) {
      if (!inside(*shape)) continue;
      if (!shape->fSelected) Select(*shape);
      topmost = shape.get();
    }
  }
  if (topmost) fMeta = topmost;
  Invalidate();
}

void TForm1::SelectAt(std::int32_t x, std::int32_t y) {
  fMeta = nullptr;
  // From the top of the painting order down; every shape visited above the hit is deselected.
  for (auto it = fMetas.rbegin(); it != fMetas.rend(); ++it) {
    fMeta = it->get();
    const bool was = fMeta->fSelected;
    const bool hit = fMeta->Select(x, y);
    if (hit != was) fHistory.Touched(*fMeta);
    if (hit) break;
    fMeta = nullptr;
  }
  Invalidate();
}

void TForm1::SpeedButton2Click(TObject* Sender) {
  // Only a tool button carries a tool code in its Tag.
  const auto* button = dynamic_cast<const TSpeedButton*>(Sender);
  if (!button || button->Tag() < kSelectTool || button->Tag() > kLastTool) return;
  fHistory.EndKeyMoves();
  fFunction = button->Tag();
}

// Each selected shape trades places with the unselected one just above it, from the top down,
// so that they keep their order and a run of them at the top stays.
void TForm1::SpeedButton7Click(TObject*) {
  if (fDown) return;
  const std::vector<std::size_t> selected = SelectedIndexes();
  std::vector<std::pair<std::size_t, std::size_t>> swaps;
  std::size_t limit = fMetas.size();  // the lowest place a shape moved up to
  for (std::size_t j = selected.size(); j-- > 0;) {
    const std::size_t i = selected[j];
    if (i + 1 < limit) swaps.emplace_back(i, i + 1);
    limit = i + 1 < limit ? i + 1 : i;
  }
  if (swaps.empty()) return;
  fHistory.SwapAll(swaps, TStepName::kRaise);
  Invalidate();
}

void TForm1::SpeedButton8Click(TObject*) {
  if (fDown) return;
  const std::vector<std::size_t> selected = SelectedIndexes();
  std::vector<std::pair<std::size_t, std::size_t>> swaps;
  std::size_t floor = 0;  // the place above the highest a shape moved down to
  for (const std::size_t i : selected) {
    if (i > floor) swaps.emplace_back(i, i - 1);
    floor = i > floor ? i : i + 1;
  }
  if (swaps.empty()) return;
  fHistory.SwapAll(swaps, TStepName::kLower);
  Invalidate();
}

bool TForm1::CanRaise() const {
  if (fDown) return false;
  bool above = false;  // an unselected shape lies above
  for (auto it = fMetas.rbegin(); it != fMetas.rend(); ++it) {
    if ((*it)->fSelected && above) return true;
    above = above || !(*it)->fSelected;
  }
  return false;
}

bool TForm1::CanLower() const {
  if (fDown) return false;
  bool below = false;
  for (const auto& shape : fMetas) {
    if (shape->fSelected && below) return true;
    below = below || !shape->fSelected;
  }
  return false;
}

void TForm1::BringToFront() {
  if (!CanRaise()) return;
  fHistory.EndKeyMoves();
  fHistory.MoveAllTo(SelectedIndexes(), true, TStepName::kBringToFront);
  Invalidate();
}

void TForm1::SendToBack() {
  if (!CanLower()) return;
  fHistory.EndKeyMoves();
  fHistory.MoveAllTo(SelectedIndexes(), false, TStepName::kSendToBack);
  Invalidate();
}

void TForm1::ColorGridChange(TObject*) {
  fHistory.EndKeyMoves();
  if (!fMeta) return;
  const TColor fore = ColorGrid.ForegroundColor(), back = ColorGrid.BackgroundColor();
  std::vector<THistory::TPlaced> selected;
  if (!fDown) selected = SelectedPlaced();
  if (selected.size() > 1) {
    fHistory.BeginEditAll(selected, THistory::TEdit::kRecolour);
    for (const THistory::TPlaced& placed : selected) placed.Shape->Colors(fore, back);
    fHistory.NoteOpenEditChanged();
    Invalidate();
    return;
  }
  // A shape under creation takes its colours with it into its creation step.
  if (!fDown) fHistory.BeginEdit(fMeta, THistory::TEdit::kRecolour);
  fMeta->Colors(fore, back);
  // While the button is still held the new colours are an open edit: the window shows the
  // picture as modified now, not at the release.
  if (!fDown) fHistory.NoteOpenEditChanged();
  Invalidate();
}

// The end of a press, sweep and release on the grid: its recolouring is one step.
void TForm1::ColorGridRelease(TObject*) {
  if (fHistory.OpenEdit() == THistory::TEdit::kRecolour) fHistory.EndEdit();
}

void TForm1::Undo() {
  if (Dragging()) return;
  if (fHistory.Undo()) SelectOnly(fHistory.LastTouched());
}

void TForm1::Redo() {
  if (Dragging()) return;
  if (fHistory.Redo()) SelectOnly(fHistory.LastTouched());
}

bool TForm1::SetPictureSize(TPictureSize size) {
  if (Dragging() || !size.Valid() || size == fHistory.Size()) return false;
  fHistory.Resize(size);
  return true;
}

void TForm1::ReplaceMetas(std::vector<std::unique_ptr<TMeta>> metas, TPictureSize size) {
  // The pending shape was never listed; its band goes with the old picture's raster.
  fCreating.reset();
  fDown = false;
  fBand.reset();
  fBandArmed = false;
  fMoving.clear();
  fMetaMove = kNoHandle;
  fMeta = nullptr;
  fMetas = std::move(metas);
  Image1.SetPictureSize(size);
  fHistory.SetSize(size);
  // The history's steps refer to the old shapes: they go, and the new picture is clean.
  fHistory.Clear();
  NoteDrag();
  // Nothing of the old raster is worth keeping.
  fPainted.Clear();
  Invalidate();
}

void TForm1::MakeCurrent(TMeta* shape) {
  if (fMeta) Deselect(*fMeta);
  fMeta = shape;
  if (fMeta && !fMeta->fSelected) {
    fMeta->fSelected = true;
    fHistory.Touched(*fMeta);
  }
  Invalidate();
}

void TForm1::Deselect(TMeta& shape) {
  if (shape.UnSelect()) fHistory.Touched(shape);
}

void TForm1::Select(TMeta& shape) {
  if (shape.fSelected) return;
  shape.fSelected = true;
  fHistory.Touched(shape);
}

void TForm1::DeselectAll() {
  if (fMeta) Deselect(*fMeta);
  for (const auto& shape : fMetas) Deselect(*shape);
}

std::vector<THistory::TPlaced> TForm1::SelectedPlaced() const {
  std::vector<THistory::TPlaced> selected;
  for (std::size_t i = 0; i < fMetas.size(); ++i)
    if (fMetas[i]->fSelected) selected.push_back({fMetas[i].get(), i});
  return selected;
}

std::vector<std::size_t> TForm1::SelectedIndexes() const {
  std::vector<std::size_t> selected;
  for (std::size_t i = 0; i < fMetas.size(); ++i)
    if (fMetas[i]->fSelected) selected.push_back(i);
  return selected;
}

std::vector<const TMeta*> TForm1::Selection() const {
  std::vector<const TMeta*> selected;
  for (const auto& shape : fMetas)
    if (shape->fSelected) selected.push_back(shape.get());
  return selected;
}

TMeta* TForm1::TopmostSelected() const {
  const auto it = std::find_if(fMetas.rbegin(), fMetas.rend(),
                               [](const auto& shape) { return shape->fSelected; });
  return it == fMetas.rend() ? nullptr : it->get();
}

void TForm1::SelectOnly(const std::vector<TMeta*>& shapes) {
  DeselectAll();
  for (TMeta* shape : shapes) Select(*shape);
  fMeta = shapes.size() == 1 ? shapes.front() : shapes.empty() ? nullptr : TopmostSelected();
  Invalidate();
}

void TForm1::SelectPlaces(const std::vector<std::size_t>& places) {
  if (Dragging()) return;
  std::vector<TMeta*> shapes;
  for (const std::size_t place : places) {
    if (place >= fMetas.size()) {
      shapes.clear();
      break;
    }
    shapes.push_back(fMetas[place].get());
  }
  SelectOnly(shapes);
}

void TForm1::SelectAll() {
  if (Dragging()) return;
  fHistory.EndKeyMoves();
  for (const auto& shape : fMetas) Select(*shape);
  fMeta = fMetas.empty() ? nullptr : fMetas.back().get();
  Invalidate();
}

void TForm1::SelectNone() {
  if (fBand) {
    DropBand();
    NoteDrag();
    return;
  }
  if (Dragging()) return;
  fHistory.EndKeyMoves();
  DeselectAll();
  fMeta = nullptr;
  Invalidate();
}

bool TForm1::CanSelectAll() const {
  return !Dragging() && std::any_of(fMetas.begin(), fMetas.end(),
                                    [](const auto& shape) { return !shape->fSelected; });
}

bool TForm1::CanSelectNone() const { return fBand || (!Dragging() && TopmostSelected()); }

bool TForm1::CanDelete() const { return !fDown && TopmostSelected(); }

// Modifier keys do not matter: Delete with Shift or Ctrl deletes like plain Delete. A modifier
// pressed on its own (Shift for the larger step) does not end a run of arrow-key moves.
void TForm1::FormKeyDown(TObject*, std::uint16_t& Key, TShiftState Shift) {
  if (MoveByKey(Key, Shift)) return;
  if (!IsModifierKey(Key)) fHistory.EndKeyMoves();
  if (Key == kEscapeKey) {
    SelectNone();
    return;
  }
  if (Key != VK_DELETE || fDown || !fMeta) return;
  const std::vector<std::size_t> selected = SelectedIndexes();
  fMeta = nullptr;
  if (!selected.empty()) fHistory.RemoveAll(selected);
  Invalidate();
}

// An arrow key moves the current, listed shape by a pixel, by ten with Shift; a run of such
// moves of one shape is one undo step (see THistory::EndKeyMoves). Not during a drag.
bool TForm1::MoveByKey(std::uint16_t key, TShiftState shift) {
  if (key < VK_LEFT || key > VK_DOWN || Dragging() || IndexOfMeta() < 0) return false;
  const std::int32_t step = (shift & ssShift) ? 10 : 1;
  const std::int32_t dx = key == VK_LEFT ? -step : key == VK_RIGHT ? step : 0;
  const std::int32_t dy = key == VK_UP ? -step : key == VK_DOWN ? step : 0;
  const std::vector<THistory::TPlaced> selected = SelectedPlaced();
  if (selected.size() > 1) {
    fHistory.BeginEditAll(selected, THistory::TEdit::kKeyMove);
    for (const THistory::TPlaced& placed : selected) placed.Shape->MoveBy(dx, dy);
  } else {
    fHistory.BeginEdit(fMeta, THistory::TEdit::kKeyMove);
    fMeta->MoveBy(dx, dy);
  }
  fHistory.EndEdit();
  Invalidate();
  return true;
}

bool TForm1::IsModifierKey(std::uint16_t key) {
  constexpr std::uint16_t kShift = 16, kControl = 17, kAlt = 18, kLeftWin = 91, kRightWin = 92;
  return key == kShift || key == kControl || key == kAlt || key == kLeftWin || key == kRightWin;
}

std::ptrdiff_t TForm1::IndexOfMeta() const {
  const auto it =
      std::find_if(fMetas.begin(), fMetas.end(),
                   [this](const std::unique_ptr<TMeta>& shape) { return shape.get() == fMeta; });
  return it == fMetas.end() ? -1 : it - fMetas.begin();
}

// One rubber-band drawing takes the band away, the second shows it at its new place.
void TForm1::MoveRubberBand(std::int32_t x, std::int32_t y) {
  fMeta->Draw(true);
  fMeta->SelEnd(x, y);
  fMeta->Draw(true);
}

// The band of the pending shape is taken off and the shape discarded, so that the press can
// go on with no current shape.
void TForm1::AbandonCreation() {
  fCreating->Draw(true);
  fMeta = nullptr;
  fCreating.reset();
  fDown = false;
}

// Each handle sets the coordinates that its place is made of; the interior moves the shape
// by the pointer's step since the last move.
void TForm1::DragHandle(std::int32_t X, std::int32_t Y) {
  switch (fMetaMove) {
    case 0:
      fMeta->SelStart(X, Y);
      break;
    case 1:
      fMeta->fTop = Y;
      break;
    case 2:
      fMeta->fRight = X;
      fMeta->fTop = Y;
      break;
    case 3:
      fMeta->fRight = X;
      break;
    case 4:
      fMeta->SelEnd(X, Y);
      break;
    case 5:
      fMeta->fBottom = Y;
      break;
    case 6:
      fMeta->fLeft = X;
      fMeta->fBottom = Y;
      break;
    case 7:
      fMeta->fLeft = X;
      break;
    case kInterior:
      fMeta->MoveBy(WrappingDifference(X, fDownX), WrappingDifference(Y, fDownY));
      fDownX = X;
      fDownY = Y;
      break;
    default:
      break;
  }
}

bool TForm1::CanCopy() const { return !Dragging() && TopmostSelected(); }

std::vector<std::unique_ptr<TMeta>> TForm1::CopyCurrent() {
  std::vector<std::unique_ptr<TMeta>> copies;
  if (!CanCopy()) return copies;
  for (const auto& shape : fMetas)
    if (shape->fSelected) copies.push_back(CopyShape(*shape, &Image1));
  return copies;
}

bool TForm1::CanInsertShape() const {
  return fFunction != kSelectTool && !Dragging() && fMetas.size() < fShapeLimit;
}

bool TForm1::InsertShape(TRect visible) {
  if (!CanInsertShape()) return false;
  fHistory.EndKeyMoves();
  // Centred on the middle pixel of what shows; halves round down, as the raster's pixels do.
  const std::int32_t cx = visible.Left + (visible.Right - visible.Left) / 2;
  const std::int32_t cy = visible.Top + (visible.Bottom - visible.Top) / 2;
  const std::int32_t left = cx - kInsertWidth / 2, top = cy - kInsertHeight / 2;
  DeselectAll();
  std::unique_ptr<TMeta> shape = MakeShape(fFunction, Image1);
  TMeta* made = shape.get();
  made->SelStart(left, top);
  made->SelEnd(left + kInsertWidth, top + kInsertHeight);
  made->Colors(ColorGrid.ForegroundColor(), ColorGrid.BackgroundColor());
  made->fSelected = true;
  fMeta = made;
  fHistory.Append(std::move(shape), CreationName(*made));
  SpeedButton1.SetDown(true);
  fFunction = kSelectTool;
  Invalidate();
  return true;
}

bool TForm1::SelectNextShape(bool next) {
  if (fMetas.empty() || Dragging()) return false;
  fHistory.EndKeyMoves();
  const std::ptrdiff_t count = static_cast<std::ptrdiff_t>(fMetas.size());
  const std::ptrdiff_t at = IndexOfMeta();
  // Walked from the top of the painting order: "next" goes down the list.
  std::ptrdiff_t to = 0;
  if (at < 0)
    to = next ? count - 1 : 0;
  else
    to = ((next ? at - 1 : at + 1) + count) % count;
  SelectOnly({fMetas[static_cast<std::size_t>(to)].get()});
  return true;
}

bool TForm1::ReshapeByKey(std::uint16_t key, TShiftState shift) {
  if (key < VK_LEFT || key > VK_DOWN || Dragging() || IndexOfMeta() < 0) return false;
  const std::int32_t step = (shift & ssShift) ? 10 : 1;
  const std::int32_t dx = key == VK_LEFT ? -step : key == VK_RIGHT ? step : 0;
  const std::int32_t dy = key == VK_UP ? -step : key == VK_DOWN ? step : 0;
  // A run of these presses is one step, as a run of arrow-key moves is.
  fHistory.BeginEdit(fMeta, THistory::TEdit::kKeyReshape);
  fMeta->SelEnd(static_cast<std::int32_t>(static_cast<std::uint32_t>(fMeta->fRight) +
                                          static_cast<std::uint32_t>(dx)),
                static_cast<std::int32_t>(static_cast<std::uint32_t>(fMeta->fBottom) +
                                          static_cast<std::uint32_t>(dy)));
  fHistory.EndEdit();
  Invalidate();
  return true;
}

void TForm1::Cut() {
  if (!CanCopy()) return;
  fHistory.EndKeyMoves();
  fMeta = nullptr;
  fHistory.RemoveAll(SelectedIndexes(), TStepName::kCut);
  Invalidate();
}

void TForm1::Duplicate() {
  if (!CanCopy()) return;
  Paste(CopyCurrent(), TStepName::kDuplicate);
}

bool TForm1::Paste(std::vector<std::unique_ptr<TMeta>> shapes, TStepName name) {
  if (Dragging() || shapes.empty()) return false;
  // A paste that would pass the most shapes a picture may hold takes none: every picture must
  // save and open again.
  if (shapes.size() > fShapeLimit || fMetas.size() > fShapeLimit - shapes.size()) {
    if (OnShapeLimit) OnShapeLimit();
    return false;
  }
  // Moved in when none of them would show: by the box that holds them all.
  std::int64_t left = INT64_MAX, top = INT64_MAX, right = INT64_MIN, bottom = INT64_MIN;
  for (const auto& shape : shapes) {
    left = std::min<std::int64_t>({left, shape->fLeft, shape->fRight});
    top = std::min<std::int64_t>({top, shape->fTop, shape->fBottom});
    right = std::max<std::int64_t>(
        {right, shape->fLeft + std::int64_t{1}, shape->fRight + std::int64_t{1}});
    bottom = std::max<std::int64_t>(
        {bottom, shape->fTop + std::int64_t{1}, shape->fBottom + std::int64_t{1}});
  }
  const std::int64_t width = Image1.Picture().Width(), height = Image1.Picture().Height();
  const bool shows = std::any_of(shapes.begin(), shapes.end(), [&](const auto& s) {
    return std::max(s->fLeft, s->fRight) >= 0 && std::min(s->fLeft, s->fRight) < width &&
           std::max(s->fTop, s->fBottom) >= 0 && std::min(s->fTop, s->fBottom) < height;
  });
  if (!shows) {
    const auto dx = static_cast<std::int32_t>(IntoView(left, right, width));
    const auto dy = static_cast<std::int32_t>(IntoView(top, bottom, height));
    for (auto& shape : shapes) shape->MoveBy(dx, dy);
  }
  // Pasting twice, or duplicating, would hide the copy under nothing new: it steps aside.
  const TMeta& first = *shapes.front();
  const auto covered = [&] {
    const auto over = [&](const TMeta& listed) { return LiesExactlyOver(listed, first); };
    // A shape exactly there has the same box: the repaint's record finds the few that may,
    // without a look at every shape, where it can.
    const TRect box = BoxOf(first, Image1.Picture().Width(), Image1.Picture().Height());
    std::vector<const TMeta*> near;
    if (box.Left < box.Right && fPainted.ShapesThatMayHaveBox(box, near))
      return std::any_of(near.begin(), near.end(),
                         [&](const TMeta* listed) { return over(*listed); });
    return std::any_of(fMetas.rbegin(), fMetas.rend(),
                       [&](const auto& listed) { return over(*listed); });
  };
  for (int step = 0; step < kMaxPasteSteps && covered(); ++step)
    for (auto& shape : shapes) shape->MoveBy(kPasteStep, kPasteStep);

  for (auto& shape : shapes) shape->fSelected = false;
  DeselectAll();
  const std::size_t firstAdded = fMetas.size();
  fHistory.AppendAll(std::move(shapes), name);
  // Selected after their insertion was reported: the repaint paints them as they are then.
  for (std::size_t i = firstAdded; i < fMetas.size(); ++i) fMetas[i]->fSelected = true;
  fMeta = fMetas.back().get();
  SpeedButton1.SetDown(true);
  fFunction = kSelectTool;
  Invalidate();
  return true;
}
