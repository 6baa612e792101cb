/*
 * Carries out edits of the shape list as steps that can be taken back and made again. fSteps holds
 * the steps in order and fDone counts those in effect, so the steps below fDone can be undone and
 * the rest redone. Append, AppendAll, Remove and Swap each record what the open edit has changed
 * so far, change the list, then hand their step to Push; Undo and Redo move fDone and let Apply
 * run one step in either direction. A shape that a step has taken out of the list is owned by that
 * step, so the raw pointers other steps hold to it stay valid.
 */
#include "editor/history.h"

#include <utility>

namespace {

// The size of a shape's object, by its class.
std::size_t ObjectSize(const TMeta& shape) {
  // A dynamic_cast also matches classes derived from its target, so a derived class has to be
  // tested before its base or it would be given the base's size.
  if (dynamic_cast<const TMetaElps*>(&shape)) return sizeof(TMetaElps);
  if (dynamic_cast<const TMetaRect*>(&shape)) return sizeof(TMetaRect);
  if (dynamic_cast<const TMetaLine*>(&shape)) return sizeof(TMetaLine);
  return sizeof(TMeta);
}

}  // namespace

THistory::TCorners THistory::CornersOf(const TMeta& shape) {
  return {shape.fLeft, shape.fTop, shape.fRight, shape.fBottom};
}

THistory::TColours THistory::ColoursOf(const TMeta& shape) {
  return {shape.fForeColor, shape.fBackColor};
}

void THistory::SetCorners(TMeta& shape, const TCorners& c) {
  shape.fLeft = c[0];
  shape.fTop = c[1];
  shape.fRight = c[2];
  shape.fBottom = c[3];
}

void THistory::SetColours(TMeta& shape, const TColours& c) {
  shape.fForeColor = c[0];
  shape.fBackColor = c[1];
}

void THistory::Append(std::unique_ptr<TMeta> shape, const char* name) {
  // Changes already made by an open edit get their own step first, so that steps stand in the
  // order the changes happened and undo meets each one in the state it left.
  CloseOpenEditSoFar();
  TStep step;
  step.Kind = TKind::kAppend;
  step.Name = name;
  // Read before the move below empties the unique_ptr. The object keeps its address whoever owns
  // it, so this pointer serves for the life of the step.
  step.Shape = shape.get();
  step.Index = fMetas.size();
  fMetas.push_back(std::move(shape));
  Push(std::move(step));
}

void THistory::AppendAll(std::vector<std::unique_ptr<TMeta>> shapes, const char* name) {
  if (shapes.empty()) return;
  CloseOpenEditSoFar();
  TStep step;
  step.Kind = TKind::kAppendAll;
  step.Name = name;
  step.Shape = shapes.back().get();  // the topmost, which becomes current
  step.Index = fMetas.size();
  step.Count = shapes.size();
  fMetas.insert(fMetas.end(), std::make_move_iterator(shapes.begin()),
                std::make_move_iterator(shapes.end()));
  Push(std::move(step));
}

void THistory::Remove(std::size_t index, const char* name) {
  CloseOpenEditSoFar();
  TStep step;
  step.Kind = TKind::kRemove;
  step.Name = name;
  step.Index = index;
  step.Owned = std::move(fMetas[index]);
  step.Shape = step.Owned.get();
  fMetas.erase(fMetas.begin() + static_cast<std::ptrdiff_t>(index));
  // The removed shape can change no more through the gesture that was changing it.
  if (fOpen && fOpen->Shape == step.Shape) fOpen.reset();
  Push(std::move(step));
}

void THistory::Swap(std::size_t from, std::size_t to, const char* name) {
  CloseOpenEditSoFar();
  TStep step;
  step.Kind = TKind::kSwap;
  step.Name = name;
  step.Shape = fMetas[from].get();
  step.Index = from;
  step.To = to;
  std::swap(fMetas[from], fMetas[to]);
  Push(std::move(step));
}

void THistory::BeginEdit(TMeta* shape, TEdit edit) {
  // A second call for the same shape keeps the corners and colours noted by the first, so the step
  // still reaches back to where the gesture began.
  if (fOpen && fOpen->Shape == shape) {
    // A drag and a colour sweep of the same shape at once make one step, named after the drag.
    if (fOpen->Edit == TEdit::kRecolour) fOpen->Edit = edit;
    return;
  }
  EndEdit();
  fOpen = TOpen{shape, edit, CornersOf(*shape), ColoursOf(*shape)};
}

void THistory::EndEdit() {
  CloseOpenEditSoFar();
  fOpen.reset();
}

std::optional<THistory::TEdit> THistory::OpenEdit() const {
  if (!fOpen) return std::nullopt;
  return fOpen->Edit;
}

// The open edit watches both corners and colours of its shape, so that whatever changed it
// in place while the edit was open goes back with the step.
void THistory::CloseOpenEditSoFar() {
  if (!fOpen) return;
  TMeta& shape = *fOpen->Shape;
  const TCorners corners = CornersOf(shape);
  const TColours colours = ColoursOf(shape);
  const bool reshaped = corners != fOpen->Corners;
  // An edit that changed nothing, such as a press without a drag, makes no step and so leaves the
  // undone steps available for redo.
  if (!reshaped && colours == fOpen->Colours) return;
  TStep step;
  step.Kind = TKind::kEdit;
  step.Shape = &shape;
  step.Name = !reshaped                        ? "Recolour"
              : fOpen->Edit == TEdit::kMove ? "Move"
                                            : "Reshape";
  step.Before = fOpen->Corners;
  step.After = corners;
  step.ColoursBefore = fOpen->Colours;
  step.ColoursAfter = colours;
  // The edit stays open with its start moved up to now, so the next call records just what came
  // later. A left edge recorded on its way from 10 to 15 and then dragged to 18 gives a second
  // step from 15 to 18.
  fOpen->Corners = corners;
  fOpen->Colours = colours;
  Push(std::move(step));
}

void THistory::Push(TStep step) {
  fSteps.erase(fSteps.begin() + static_cast<std::ptrdiff_t>(fDone), fSteps.end());
  // The clean state lay among the undone steps just erased and can no longer be reached. With the
  // clean point at 3 and one step done, a new step drops it; a clean point at 1 would stay, one
  // undo away.
  if (fClean && *fClean > fDone) fClean.reset();
  fSteps.push_back(std::move(step));
  fDone = fSteps.size();
  Changed();
}

void THistory::Apply(TStep& step, bool forward) {
  const auto at = [this](std::size_t i) { return fMetas.begin() + static_cast<std::ptrdiff_t>(i); };
  // True for an append made again and for a removal taken back, which both put the shape into the
  // list; false for the two opposite cases, which take it out.
  const bool inserting = (step.Kind == TKind::kAppend) == forward;
  switch (step.Kind) {
    case TKind::kAppend:
    case TKind::kRemove:
      if (inserting) {
        fMetas.insert(at(step.Index), std::move(step.Owned));
      } else {
        step.Owned = std::move(fMetas[step.Index]);
        fMetas.erase(at(step.Index));
      }
      break;
    case TKind::kSwap:
      std::swap(fMetas[step.Index], fMetas[step.To]);
      break;
    case TKind::kAppendAll: {
      const auto first = at(step.Index);
      if (forward) {
        fMetas.insert(first, std::make_move_iterator(step.OwnedAll.begin()),
                      std::make_move_iterator(step.OwnedAll.end()));
        step.OwnedAll.clear();
      } else {
        const auto last = first + static_cast<std::ptrdiff_t>(step.Count);
        step.OwnedAll.assign(std::make_move_iterator(first), std::make_move_iterator(last));
        fMetas.erase(first, last);
      }
      break;
    }
    case TKind::kEdit:
      SetCorners(*step.Shape, forward ? step.After : step.Before);
      SetColours(*step.Shape, forward ? step.ColoursAfter : step.ColoursBefore);
      break;
  }
}

TMeta* THistory::Listed(const TStep& step) const {
  return step.Owned || !step.OwnedAll.empty() ? nullptr : step.Shape;
}

// An open edit (a colour sweep still held) is recorded first, so that it is what goes back.
std::optional<TMeta*> THistory::Undo() {
  // The empty optional says that no step was taken, while a null pointer inside it says that a
  // step was taken but its shape is not in the list now.
  if (fBusy) return std::nullopt;
  EndEdit();
  if (!CanUndo()) return std::nullopt;
  TStep& step = fSteps[--fDone];
  Apply(step, false);
  Changed();
  return Listed(step);
}

std::optional<TMeta*> THistory::Redo() {
  if (fBusy) return std::nullopt;
  EndEdit();
  if (!CanRedo()) return std::nullopt;
  TStep& step = fSteps[fDone++];
  Apply(step, true);
  Changed();
  return Listed(step);
}

const char* THistory::UndoName() const { return fDone > 0 ? fSteps[fDone - 1].Name : ""; }

const char* THistory::RedoName() const {
  return fDone < fSteps.size() ? fSteps[fDone].Name : "";
}

void THistory::SetBusy(bool busy) {
  if (busy == fBusy) return;
  fBusy = busy;
  Changed();
}

void THistory::MarkClean() {
  fClean = fDone;
  Changed();
}

void THistory::Clear() {
  fOpen.reset();
  fSteps.clear();
  fSteps.shrink_to_fit();
  fDone = 0;
  fClean = 0;
  Changed();
}

std::size_t THistory::MemoryBytes() const {
  std::size_t bytes = fSteps.capacity() * sizeof(TStep);
  for (const TStep& step : fSteps) {
    if (step.Owned) bytes += ObjectSize(*step.Owned);
    bytes += step.OwnedAll.capacity() * sizeof(std::unique_ptr<TMeta>);
    for (const auto& shape : step.OwnedAll) bytes += ObjectSize(*shape);
  }
  return bytes;
}
