#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "editor/repaint/drag_cache.h"
#include "editor/history/history.h"
#include "editor/repaint/paint_record.h"
#include "platform/controls/color_grid.h"
#include "platform/controls/form.h"
#include "platform/controls/image.h"
#include "platform/controls/panel.h"
#include "platform/controls/speed_button.h"
#include "platform/graphics/coverage.h"
#include "shapes/meta.h"

// The editor window's controls and state, and every handler of its events. It needs no
// display: a view (see the window layer) shows the controls and feeds them input, and tests
// drive the handlers directly.
class TForm1 final : public TForm {
 public:
  // Makes the controls in layout order, binds their events, then runs FormCreate.
  TForm1();
  // Runs FormDestroy.
  ~TForm1() override;

  TButtonGroup ToolGroup;
  TPanel Panel1;
  TPanel Panel2;
  TColorGrid ColorGrid;
  TSpeedButton SpeedButton2;
  TSpeedButton SpeedButton3;
  TSpeedButton SpeedButton1;
  TSpeedButton SpeedButton4;
  TSpeedButton SpeedButton5;
  TSpeedButton SpeedButton6;
  TSpeedButton SpeedButton7;
  TSpeedButton SpeedButton8;
  TImage Image1;

  void FormPaint(TObject* Sender);
  void FormCreate(TObject* Sender);
  void FormDestroy(TObject* Sender);
  void SpeedButton2Click(TObject* Sender);
  void ColorGridChange(TObject* Sender);
  void FormKeyDown(TObject* Sender, std::uint16_t& Key, TShiftState Shift);
  void SpeedButton7Click(TObject* Sender);
  void SpeedButton8Click(TObject* Sender);
  void Image1MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, std::int32_t X,
                     std::int32_t Y);
  void Image1MouseMove(TObject* Sender, TShiftState Shift, std::int32_t X, std::int32_t Y);
  void Image1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, std::int32_t X,
                       std::int32_t Y);

  // Takes back the last step, or does it again, and makes the shape it touched the current,
  // selected shape if it is listed (else there is none), with a repaint request. Nothing
  // happens during a creation or handle drag, or when there is no step to take.
  void Undo();
  void Redo();
  // Puts `metas` (shapes on Image1) in place of the whole picture, as opening a file does: a
  // creation or handle drag in progress is dropped, no shape is current, the tool stays, the
  // history is cleared (the new picture is its clean point), and all of it is repainted.
  // The picture is then of `size` (valid).
  void ReplaceMetas(std::vector<std::unique_ptr<TMeta>> metas, TPictureSize size = {});
  // Gives the picture another size, as one step named kPictureSize: the shapes keep their
  // coordinates and the raster grows or is cut at the right and bottom, new area the surface
  // colour. False, with nothing changed, for a size out of range or the size it has, and
  // during a creation or handle drag.
  bool SetPictureSize(TPictureSize size);
  TPictureSize PictureSize() const { return fHistory.Size(); }
  // Shapes through the clipboard. Cut, Copy and Duplicate act on the current shape when it is
  // listed; nothing of this works during a creation or handle drag.
  bool CanCopy() const;
  // An unselected copy of the current shape, for the clipboard; none when CanCopy is false.
  std::vector<std::unique_ptr<TMeta>> CopyCurrent();
  // Takes the current shape out, as one step named kCut.
  void Cut();
  // Pastes a copy of the current shape, as one step named kDuplicate.
  void Duplicate();
  // Puts `shapes` (on Image1, in painting order) on top of the list as one step named `name`,
  // where the user sees them: at their own place; 10 pixels right and down of it while that
  // would lie exactly over a listed shape of the same kind (pasting twice, duplicating); moved
  // into the picture when every one of them would lie outside it. The topmost becomes current
  // and selected and the tool returns to "<>". False when nothing was pasted.
  bool Paste(std::vector<std::unique_ptr<TMeta>> shapes, TStepName name = TStepName::kPaste);
  // A creation or handle drag is in progress.
  bool Dragging() const { return fDown || fMetaMove >= 0; }
  // The steps, the clean point and the change notification; see THistory.
  THistory& History() { return fHistory; }
  const THistory& History() const { return fHistory; }

  // Read-only views of the editor state, for the window, tests and checks.
  const std::vector<std::unique_ptr<TMeta>>& Metas() const { return fMetas; }
  std::int32_t Function() const { return fFunction; }
  const TMeta* Meta() const { return fMeta; }
  bool IsDown() const { return fDown; }
  std::int32_t DownX() const { return fDownX; }
  std::int32_t DownY() const { return fDownY; }
  std::int32_t MetaMove() const { return fMetaMove; }
  // The shape whose drag's frames are painted over a kept raster of the rest; for checks.
  const TMeta* KeptForDrag() const { return fDragCache.Held(); }
  // The shape under creation, or none.
  const TMeta* Creating() const { return fCreating.get(); }

  // The most shapes the picture may hold (every picture must save to a file that opens
  // again); a press with a creation tool on a picture that holds as many makes none and calls
  // OnShapeLimit instead. No limit unless set.
  void SetShapeLimit(std::size_t limit) { fShapeLimit = limit; }
  std::size_t ShapeLimit() const { return fShapeLimit; }
  std::function<void()> OnShapeLimit;

  // Called at the end of every FormDestroy. Nothing in the program sets it; checks use it to
  // see how often and when the form's end runs.
  std::function<void(const TForm1&)> AfterFormDestroy;

 private:
  void SelectAt(std::int32_t x, std::int32_t y);
  // Index of the current shape in the list, -1 when there is none or it is not listed.
  std::ptrdiff_t IndexOfMeta() const;
  void MoveRubberBand(std::int32_t x, std::int32_t y);
  // Moves the current shape for an arrow key; false when the key is not one or moves nothing.
  bool MoveByKey(std::uint16_t key, TShiftState shift);
  static bool IsModifierKey(std::uint16_t key);
  void AbandonCreation();
  void DragHandle(std::int32_t X, std::int32_t Y);
  void PressAt(std::int32_t X, std::int32_t Y);
  // Tells the history whether a drag is in progress, in which undo and redo wait.
  void NoteDrag();
  void ColorGridRelease(TObject* Sender);
  void MakeCurrent(TMeta* shape);
  // Takes the selection off `shape`, and reports the change.
  void Deselect(TMeta& shape);

  std::vector<std::unique_ptr<TMeta>> fMetas;  // Painting order: index 0 at the bottom.
  std::int32_t fFunction = 0;
  TMeta* fMeta = nullptr;  // The current shape; owns nothing.
  bool fDown = false;
  std::int32_t fDownX = 0;
  std::int32_t fDownY = 0;
  std::int32_t fMetaMove = -1;
  std::unique_ptr<TMeta> fCreating;  // Owns the shape under creation until its release.
  TPaintRecord fPainted;             // What the last repaint left, for the next one.
  THistory fHistory{fMetas};         // Every edit of fMetas goes through it.
  TCoverage fCoverage;               // Working storage of the repaint.
  TDragCache fDragCache;             // The rest of the picture, kept during a drag.
  std::size_t fShapeLimit = SIZE_MAX;
};
