#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "editor/history/history_observer.h"
#include "editor/history/list_change.h"
#include "editor/history/step_name.h"
#include "shapes/meta.h"

// The undo history of a shape list: one step per finished user action that changed the
// picture. A step keeps only what its action changed (the shape it touched, its place, its
// corners or colours before and after), so memory grows with the number of edits, not with
// the size of the picture; a shape taken out of the list lives on in the step that took it.
//
// The list is edited through the history (Append, Remove, Swap), so that each of those edits
// is a step. Edits made in place over a gesture (a handle drag, a colour sweep) are bracketed
// by BeginEdit and EndEdit and become one step when they changed the shape. Before any other
// step is recorded, or an undo or redo runs, an open edit is closed at the state it has
// reached, so that every step undoes exactly what happened between its neighbours.
class THistory final {
 public:
  enum class TEdit : std::uint8_t { kReshape, kMove, kRecolour, kKeyMove, kKeyReshape };

  explicit THistory(std::vector<std::unique_ptr<TMeta>>& metas) : fMetas(metas) {}
  THistory(const THistory&) = delete;
  THistory& operator=(const THistory&) = delete;

  // Puts `shape` at the top of the list; the step is named `name` (kCreateLine...).
  void Append(std::unique_ptr<TMeta> shape, TStepName name);
  // Puts `shapes` at the top of the list in their order, as one step named `name` (kPaste,
  // kDuplicate). Nothing happens when there are none.
  void AppendAll(std::vector<std::unique_ptr<TMeta>> shapes, TStepName name);
  // Takes the entry at `index` out of the list; the step keeps the shape. `name` is kDelete
  // or kCut.
  void Remove(std::size_t index, TStepName name = TStepName::kDelete);
  // Trades the entries at `from` and `to` (neighbours); `name` is kRaise or kLower.
  void Swap(std::size_t from, std::size_t to, TStepName name);
  // The picture's size, which changes only through steps (Resize, and their undo and redo)
  // and SetSize.
  TPictureSize Size() const { return fSize; }
  // Gives the picture `size` (valid, not the size it has) as one step named kPictureSize;
  // OnResize makes the change.
  void Resize(TPictureSize size);
  // Takes `size` as the picture's size with no step, for a new picture put in place before
  // Clear; OnResize is not called.
  void SetSize(TPictureSize size) { fSize = size; }
  // Called whenever a step, its undo or its redo gives the picture another size.
  std::function<void(TPictureSize)> OnResize;

  // A listed shape and its place in the list.
  struct TPlaced {
    TMeta* Shape = nullptr;
    std::size_t Index = 0;
  };
  // Takes the entries at `indexes` (ascending, each once) out of the list as one step.
  void RemoveAll(const std::vector<std::size_t>& indexes, TStepName name = TStepName::kDelete);
  // Trades places as one step: each pair in turn, a neighbour's swap as Swap makes it.
  void SwapAll(const std::vector<std::pair<std::size_t, std::size_t>>& swaps, TStepName name);
  // Moves the entries at `indexes` (ascending, each once), in their order, to the top of the
  // list (`toTop`) or to its bottom, as one step.
  void MoveAllTo(const std::vector<std::size_t>& indexes, bool toTop, TStepName name);

  // Starts watching `shape`, a listed shape that a gesture is about to change in place; called
  // before every such change. An edit of another shape is recorded and closed first; an open
  // edit of the same shape goes on (a recolouring edit becomes `edit`).
  void BeginEdit(TMeta* shape, TEdit edit);
  // BeginEdit for several listed shapes at once, changed together (a move of the selection):
  // one step for all of them. `shapes` are in list order with their places now; the same
  // shapes again go on with the open edit.
  void BeginEditAll(const std::vector<TPlaced>& shapes, TEdit edit);
  // Records the open edit as one step if it changed its shape, and closes it.
  void EndEdit();
  // The kind of the open edit, if any.
  std::optional<TEdit> OpenEdit() const;
  // A kKeyMove edit (one press of an arrow key) is recorded at its EndEdit as a kMove step,
  // joined to the step before when that was a key move of the same shape and nothing has
  // happened since: no other step, undo, redo, save (MarkClean) or EndKeyMoves. Joined moves
  // that bring the shape back to where the run started leave no step. A kKeyReshape edit (one
  // shape's corner by key) runs the same way as a kReshape step, joined only to key reshapes.
  // Ends the run of key moves: the next one is a step of its own.
  void EndKeyMoves() { fKeyMoveRun = false; }

  // Undo and redo. Each returns nothing when it did nothing (busy, or no step to take),
  // else the shape that the step touched when it is listed afterwards, or a null pointer.
  std::optional<TMeta*> Undo();
  std::optional<TMeta*> Redo();
  // Every shape the step last undone or redone touched that is listed now.
  std::vector<TMeta*> LastTouched() const;
  bool CanUndo() const { return !fBusy && fDone > 0; }
  bool CanRedo() const { return !fBusy && fDone < fSteps.size(); }
  // The names of the steps that Undo and Redo would take (kMove, kDelete...); none when there
  // is no such step.
  std::optional<TStepName> UndoName() const;
  std::optional<TStepName> RedoName() const;
  // How many steps can be undone and redone now, whether busy or not.
  std::size_t UndoCount() const { return fDone; }
  std::size_t RedoCount() const { return fSteps.size() - fDone; }

  // While busy (a drag in progress), CanUndo and CanRedo are false.
  void SetBusy(bool busy);
  bool Busy() const { return fBusy; }

  // The clean point: the state last marked clean (at start, after a save, after Clear).
  // Undoing or redoing back to it makes the picture unmodified again; a new step recorded
  // after undoing past it makes it unreachable until the next MarkClean.
  // An edit still open counts: its change so far is recorded before the clean point is marked,
  // and the picture is modified while it has changed its shape.
  void MarkClean();
  bool IsModified() const { return fClean != fDone || OpenEditChanged(); }
  // Tells whoever watches OnChange that the shape of the open edit changed in place (a colour
  // sweep still held), so that the modified state is shown again.
  void NoteOpenEditChanged() { Changed(); }
  // Forgets every step (and the shapes only they kept) and marks the current state clean.
  void Clear();

  // Called after every change of what the history offers: a step recorded, undone or redone,
  // the clean point marked, the history cleared, or the busy state changed.
  std::function<void()> OnChange;

  // Called for every change of the list or of a shape in it, whoever makes it: every edit of
  // the list goes through the private InsertAt, TakeAt and SwapAt, and every change of a shape
  // in place through BeginEdit (before each change of a gesture), an undone or redone edit,
  // or Touched. The repaint finds what to paint again from these alone.
  std::function<void(const TListChange&)> OnListChange;
  // Reports a change made in place outside any step (a shape selected or deselected).
  void Touched(const TMeta& shape) { Report({TListChange::TKind::kChanged, &shape, 0}); }

  // The bytes the history holds: its steps and the shapes they keep.
  std::size_t MemoryBytes() const;

  // Tells `observer` (or nobody, when null) of every step recorded, undone and redone, every
  // clean point and every clearing from now on. Not owned.
  void SetObserver(THistoryObserver* observer) { fObserver = observer; }
  // Every step (0 the oldest, done or not) as plain values, and in `base` the picture before
  // the first of them: what a record of the history that starts from scratch must hold.
  std::vector<TStepInfo> Describe(std::vector<TShapeData>& base) const;
  // The same, with in `baseSize` the picture's size before the first step.
  std::vector<TStepInfo> Describe(std::vector<TShapeData>& base, TPictureSize& baseSize) const;
  std::size_t StepCount() const { return fSteps.size(); }
  // How many steps were done at the clean point; none when it cannot be reached.
  std::optional<std::size_t> CleanPoint() const { return fClean; }
  // Puts the clean point back where a record of the history says it was: after `done` steps,
  // or nowhere. False, with nothing changed, when there are not that many steps.
  bool RestoreCleanPoint(std::optional<std::size_t> done);
  // Records `step` (as Describe gives it) as if the action that made it happened again now:
  // it must fit the list as it is. False, with nothing changed, when it does not fit or is
  // not a kind of step this history makes. The step keeps its name; a new shape is made on
  // `image`.
  bool Replay(const TStepInfo& step, TImage* image);
  // Replays what LastStepAmended told: the last step, an edit done with nothing to redo after
  // it and not at the clean point, is taken back and forgotten, and `step` is recorded in its place
  // (as Replay does) when there is one. False, with nothing changed, when there is no such
  // step or `step` does not fit the list without it.
  bool ReplayAmend(const std::optional<TStepInfo>& step, TImage* image);

 private:
  // kGroup: its Parts, each of another kind, made in order as one step. kMoveTo: the shape
  // at Index taken out and put in at To. kResize: the picture's size from SizeBefore to SizeAfter.
  enum class TKind : std::uint8_t {
    kAppend,
    kRemove,
    kSwap,
    kEdit,
    kAppendAll,
    kGroup,
    kMoveTo,
    kResize
  };
  using TCorners = std::array<std::int32_t, 4>;  // fLeft, fTop, fRight, fBottom
  using TColours = std::array<TColor, 2>;        // fForeColor, fBackColor

  // A shape changed in place within a step of several, as a kEdit step records it.
  struct TEditPart {
    TMeta* Shape = nullptr;
    std::size_t Index = 0;  // its place then
    TCorners Before{};
    TCorners After{};
    TColours ColoursBefore{};
    TColours ColoursAfter{};
  };
  struct TStep {
    TKind Kind = TKind::kAppend;
    TStepName Name = TStepName::kCreateLine;
    TMeta* Shape = nullptr;        // the shape the step touched
    std::unique_ptr<TMeta> Owned;  // the shape while the step keeps it out of the list
    // kAppendAll: the shapes, in their order, while the step keeps them out of the list.
    std::vector<std::unique_ptr<TMeta>> OwnedAll;
    std::size_t Count = 0;  // kAppendAll: how many
    std::size_t Index = 0;  // its place (kSwap: the place it left; kAppendAll: the first;
                            // kEdit: its place then)
    bool Placed = true;     // kEdit: Index is known (found while a record was kept)
    std::size_t To = 0;     // kSwap: the place it went to
    TCorners Before{};
    TCorners After{};
    TColours ColoursBefore{};
    TColours ColoursAfter{};
    std::vector<TStep> Parts;  // kGroup
    // kGroup: its edits of shapes in place, made after the Parts: a move or recolour of a
    // selection of thousands keeps a quarter of the bytes a part of its own would take.
    std::vector<TEditPart> Edits;
    TPictureSize SizeBefore;  // kResize
    TPictureSize SizeAfter;
  };
  struct TOpenShape {
    TMeta* Shape = nullptr;
    std::size_t Index = 0;  // its place when the edit began (of several shapes only)
    TCorners Corners{};
    TColours Colours{};
  };
  // An open edit of one shape, or of several (a move of the selection).
  struct TOpen {
    TEdit Edit = TEdit::kReshape;
    std::vector<TOpenShape> Shapes;
    bool Several = false;
  };

  static TCorners CornersOf(const TMeta& shape);
  static TColours ColoursOf(const TMeta& shape);
  static void SetCorners(TMeta& shape, const TCorners& c);
  static void SetColours(TMeta& shape, const TColours& c);
  // Gives `shape` those corners and colours, and reports it.
  void ApplyEdit(TMeta& shape, const TCorners& corners, const TColours& colours);
  // The kEdit step that `edit` would be on its own.
  static TStep EditStep(const TEditPart& edit, TStepName name);

  bool OpenEditChanged() const;
  // Records the open edit's change so far as a step, and keeps it open from here.
  void CloseOpenEditSoFar();
  // Records the open key move, now at `corners`, as a step or as part of the run's step.
  void RecordKeyMove(const TCorners& corners);
  // Drops the steps that could be redone and appends `step`.
  void Push(TStep step);
  // The newest step, a run of key moves, has its new end: when `back` (the run is where it
  // started) it goes, and either way a record hears of it once the history is in its new state.
  void EndAmend(bool back);
  void Apply(TStep& step, bool forward);
  TMeta* Listed(const TStep& step) const;
  void CollectListed(const TStep& step, std::vector<TMeta*>& out) const;
  // Takes `shape` out of the open edit, which ends when it watches nothing more.
  void ForgetOpen(const TMeta* shape);
  // Records the open edit of several shapes as one step if it changed any of them.
  void CloseOpenGroupSoFar();
  // The place of `shape` now: `hint` when it is still there, else found in the list.
  std::size_t PlaceOf(const TMeta* shape, std::size_t hint) const;
  // Makes one change of a replayed step as a part; false when it does not fit the list.
  bool ReplayPart(const TStepChange& change, TImage* image, TStep& part);
  // Appends the changes that `step` makes, described from the list `walk` as it is before
  // (forward) or after (backward) the step, and brings `walk` to the other side.
  static void DescribeWalk(const TStep& step, std::vector<TShapeData>& walk, bool forward,
                           std::vector<TStepChange>& changes);
  // The step that was just pushed, as plain values.
  TStepInfo DescribeNewest() const;
  // `step` as plain values, with `data` the shape it inserts or erases as it was then.
  static TStepInfo DescribeStep(const TStep& step, const TShapeData& data);
  // A step that put several shapes on top: one insertion a shape, in their order.
  static TStepInfo DescribeAppendAll(const TStep& step, const std::vector<TShapeData>& shapes);
  void Changed() {
    if (OnChange) OnChange();
  }
  // The list's edits, each reported.
  void InsertAt(std::size_t index, std::unique_ptr<TMeta> shape);
  std::unique_ptr<TMeta> TakeAt(std::size_t index);
  void SwapAt(std::size_t a, std::size_t b);
  void Report(const TListChange& change) {
    if (OnListChange) OnListChange(change);
  }

  std::vector<std::unique_ptr<TMeta>>& fMetas;
  std::vector<TStep> fSteps;
  std::size_t fDone = 0;                  // steps 0..fDone-1 are done
  std::optional<std::size_t> fClean = 0;  // fDone at the clean point; none when unreachable
  std::optional<TOpen> fOpen;
  bool fBusy = false;
  THistoryObserver* fObserver = nullptr;
  bool fKeyMoveRun = false;             // the last step is a key move that the next one may join
  std::size_t fLastApplied = SIZE_MAX;  // the step last undone or redone
  TPictureSize fSize;
};
