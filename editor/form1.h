#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "editor/history/history.h"
#include "editor/repaint/drag_cache.h"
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
  // during a drag.
  bool SetPictureSize(TPictureSize size);
  TPictureSize PictureSize() const { return fHistory.Size(); }
  // Shapes through the clipboard. Cut, Copy and Duplicate act on every selected shape; nothing
  // of this works during a drag.
  bool CanCopy() const;
  // Unselected copies of the selected shapes in list order, for the clipboard; none when
  // CanCopy is false.
  std::vector<std::unique_ptr<TMeta>> CopyCurrent();
  // Takes the selected shapes out, as one step named kCut.
  void Cut();
  // Pastes copies of the selected shapes, as one step named kDuplicate.
  void Duplicate();
  // Puts `shapes` (on Image1, in painting order) on top of the list as one step named `name`,
  // where the user sees them: at their own place; 10 pixels right and down of it while that
  // would lie exactly over a listed shape of the same kind (pasting twice, duplicating); moved
  // into the picture when every one of them would lie outside it. They alone are selected, the
  // topmost current, and the tool returns to "<>". False when nothing was pasted.
  bool Paste(std::vector<std::unique_ptr<TMeta>> shapes, TStepName name = TStepName::kPaste);
  // The keyboard's way to draw. With a creation tool chosen, not during a drag, and below the
  // shape limit: adds a shape of that tool with a box of kInsertWidth x kInsertHeight centred
  // in `visible` (the raster pixels the window shows), in the grid's colours, as the one step
  // a drawn shape is; it alone is selected and current, and the tool returns to "<>".
  bool CanInsertShape() const;
  bool InsertShape(TRect visible);
  static constexpr std::int32_t kInsertWidth = 60;
  static constexpr std::int32_t kInsertHeight = 40;
  // Selects the shape above (next) or below the current one in painting order, alone,
  // wrapping; with none current the topmost (next) or the bottom one. False with no shape or
  // during a drag.
  bool SelectNextShape(bool next);
  // Alt+arrows: moves the current shape's second corner (right, bottom) by a pixel, by ten
  // with Shift; a run of them on one shape is one Reshape step (see THistory::EndKeyMoves).
  // False when the key is not an arrow, nothing is current, or during a drag.
  bool ReshapeByKey(std::uint16_t key, TShiftState shift);
  // A creation, handle or band drag is in progress.
  bool Dragging() const { return fDown || fMetaMove >= 0 || fBand; }

  // The selection. Every listed shape may be selected; the current shape (Meta) is the one
  // whose handles a press looks at first, the topmost or the last selected.
  // Selects every shape, the topmost current; selects none. Not during a drag, except that
  // SelectNone ends a band drag with nothing changed.
  void SelectAll();
  void SelectNone();
  bool CanSelectAll() const;
  bool CanSelectNone() const;
  // The selected listed shapes, in list order, and their places.
  std::vector<const TMeta*> Selection() const;
  std::vector<std::size_t> SelectedIndexes() const;
  // Selects the shapes at `places` alone, the topmost current; none when a place is not
  // listed. Not during a drag. For a restored session.
  void SelectPlaces(const std::vector<std::size_t>& places);
  // Deletes the selected shapes as one step, as the Delete key does.
  bool CanDelete() const;
  // "Up" and "Dn" (SpeedButton7Click, SpeedButton8Click) would change the order: a selected
  // shape lies under (over) an unselected one. Bring to Front and Send to Back then move the
  // selected shapes, in their order, to the top (bottom) of the list as one step.
  bool CanRaise() const;
  bool CanLower() const;
  void BringToFront();
  void SendToBack();
  // A band drag is showing its rectangle (Band), or a press on the empty surface may start one
  // with its next move (BandArmed).
  bool Banding() const { return fBand != nullptr; }
  const TMeta* Band() const { return fBand.get(); }
  bool BandArmed() const { return fBandArmed; }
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
  void PressAt(std::int32_t X, std::int32_t Y, TShiftState shift);
  // Tells the history whether a drag is in progress, in which undo and redo wait.
  void NoteDrag();
  void ColorGridRelease(TObject* Sender);
  void MakeCurrent(TMeta* shape);
  // Takes the selection off `shape`, and reports the change.
  void Deselect(TMeta& shape);
  void Select(TMeta& shape);
  void DeselectAll();
  // The selected listed shapes with their places, in list order.
  std::vector<THistory::TPlaced> SelectedPlaced() const;
  // The topmost selected listed shape, or none.
  TMeta* TopmostSelected() const;
  // Selects `shapes` alone, the topmost of them current.
  void SelectOnly(const std::vector<TMeta*>& shapes);
  // A shift press: the topmost shape under the point goes into the selection or out of it.
  void ToggleAt(std::int32_t x, std::int32_t y);
  // The band between the press and (x, y): drawn, moved, taken off.
  void MoveBand(std::int32_t x, std::int32_t y);
  void DropBand();
  // Takes the band off and selects every shape whose corners lie inside it.
  void FinishBand();
  // The select tool's press with its shift state.
  void SelectPress(std::int32_t X, std::int32_t Y, TShiftState shift);

  std::vector<std::unique_ptr<TMeta>> fMetas;  // Painting order: index 0 at the bottom.
  std::int32_t fFunction = 0;
  TMeta* fMeta = nullptr;  // The current shape; owns nothing.
  bool fDown = false;
  std::int32_t fDownX = 0;
  std::int32_t fDownY = 0;
  std::int32_t fMetaMove = -1;
  std::unique_ptr<TMeta> fCreating;  // Owns the shape under creation until its release.
  TPaintRecord fPainted;             // What the last repaint left, for the next one.
  // Saves what the last repaint left where anything but the repaint is about to write.
  std::function<void(const TRect& mayChange)> fSaveBeforeWrite;
  THistory fHistory{fMetas};  // Every edit of fMetas goes through it.
  TCoverage fCoverage;        // Working storage of the repaint.
  TDragCache fDragCache;      // The rest of the picture, kept during a drag.
  std::size_t fShapeLimit = SIZE_MAX;
  // A press on the empty surface may become a band drag; fBand is its rectangle once it shows.
  bool fBandArmed = false;
  bool fBandAdds = false;  // Shift: the band adds to the selection
  std::unique_ptr<TMeta> fBand;
  // The selected shapes an interior drag moves together, when there are several.
  std::vector<THistory::TPlaced> fMoving;
};
