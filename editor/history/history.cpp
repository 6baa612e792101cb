/*
 * Makes, records and replays the edits of the shape list and the picture size as undoable steps.
 * List edits pass through InsertAt, TakeAt and SwapAt, which also report them for the repaint,
 * while in-place edits are measured between BeginEdit and EndEdit by comparing each shape with its
 * noted start. Push adds a finished step and tells the observer; Apply runs a step either way for
 * Undo, Redo and a replay that has to be taken back. Describe turns the steps into plain data that
 * no longer refers to live shapes, and Replay and ReplayAmend build steps from such data. fDone
 * splits fSteps into done and undone steps.
 */
#include "editor/history/history.h"

#include <algorithm>
#include <utility>

#include "shapes/kind.h"

THistory::TCorners THistory::CornersOf(const TMeta& shape) {
  return {shape.fLeft, shape.fTop, shape.fRight, shape.fBottom};
}

THistory::TColours THistory::ColoursOf(const TMeta& shape) {
  return {shape.fForeColor, shape.fBackColor};
}

// The positions have to match CornersOf: 0 left, 1 top, 2 right, 3 bottom. Saved corners go back
// through here, so a different order would turn an undo into a reshape.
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

void THistory::InsertAt(std::size_t index, std::unique_ptr<TMeta> shape) {
  // Kept for the report, because the move into the list leaves the argument null.
  const TMeta* const inserted = shape.get();
  fMetas.insert(fMetas.begin() + static_cast<std::ptrdiff_t>(index), std::move(shape));
  Report({TListChange::TKind::kInserted, inserted, index});
}

// Hands ownership to the caller. The report goes out while the shape is still alive here, so its
// listener may look at it even though the list no longer holds it.
std::unique_ptr<TMeta> THistory::TakeAt(std::size_t index) {
  std::unique_ptr<TMeta> shape = std::move(fMetas[index]);
  fMetas.erase(fMetas.begin() + static_cast<std::ptrdiff_t>(index));
  Report({TListChange::TKind::kRemoved, shape.get(), index});
  return shape;
}

// A trade of places between neighbours is the lower shape taken out and put back above the
// other; between others, both are taken out and put back in their new places.
void THistory::SwapAt(std::size_t a, std::size_t b) {
  const std::size_t lower = std::min(a, b);
  const std::size_t upper = std::max(a, b);
  // The trade is made before it is reported, so each shape is found at its new place: the one
  // reported as removed from the lower place is now at the upper one. For places 2 and 3 the
  // reports are a removal at 2 and an insertion of the same shape at 3.
  std::swap(fMetas[a], fMetas[b]);
  Report({TListChange::TKind::kRemoved, fMetas[upper].get(), lower});
  if (upper - lower > 1) {
    Report({TListChange::TKind::kRemoved, fMetas[lower].get(), upper});
    Report({TListChange::TKind::kInserted, fMetas[lower].get(), lower});
  }
  Report({TListChange::TKind::kInserted, fMetas[upper].get(), upper});
}

void THistory::Append(std::unique_ptr<TMeta> shape, TStepName name) {
  CloseOpenEditSoFar();
  TStep step;
  step.Kind = TKind::kAppend;
  step.Name = name;
  step.Shape = shape.get();
  step.Index = fMetas.size();
  InsertAt(fMetas.size(), std::move(shape));
  Push(std::move(step));
}

void THistory::AppendAll(std::vector<std::unique_ptr<TMeta>> shapes, TStepName name) {
  if (shapes.empty()) return;
  CloseOpenEditSoFar();
  TStep step;
  step.Kind = TKind::kAppendAll;
  step.Name = name;
  step.Shape = shapes.back().get();  // the topmost, which becomes current
  step.Index = fMetas.size();
  step.Count = shapes.size();
  for (std::unique_ptr<TMeta>& shape : shapes) InsertAt(fMetas.size(), std::move(shape));
  Push(std::move(step));
}

void THistory::Remove(std::size_t index, TStepName name) {
  CloseOpenEditSoFar();
  TStep step;
  step.Kind = TKind::kRemove;
  step.Name = name;
  step.Index = index;
  step.Owned = TakeAt(index);
  step.Shape = step.Owned.get();
  // The removed shape can change no more through the gesture that was changing it.
  ForgetOpen(step.Shape);
  Push(std::move(step));
}

// Drops one shape from the open edit, and the edit itself once it watches no shape. Callers record
// the edit's changes first; without this, closing the edit later would make a step for a shape
// that a removal step already owns.
void THistory::ForgetOpen(const TMeta* shape) {
  if (!fOpen) return;
  std::erase_if(fOpen->Shapes, [shape](const TOpenShape& open) { return open.Shape == shape; });
  if (fOpen->Shapes.empty()) fOpen.reset();
}

// The places must be distinct and in ascending order, since the loop relies on that to walk from
// the top down. A single place becomes a plain removal step instead of a group of one.
void THistory::RemoveAll(const std::vector<std::size_t>& indexes, TStepName name) {
  if (indexes.size() == 1) return Remove(indexes.front(), name);
  if (indexes.empty()) return;
  CloseOpenEditSoFar();
  TStep step;
  step.Kind = TKind::kGroup;
  step.Name = name;
  // From the top down, so that the places below stay as they are.
  for (std::size_t i = indexes.size(); i-- > 0;) {
    TStep part;
    part.Kind = TKind::kRemove;
    part.Index = indexes[i];
    part.Owned = TakeAt(indexes[i]);
    part.Shape = part.Owned.get();
    ForgetOpen(part.Shape);
    step.Parts.push_back(std::move(part));
  }
  // Parts were added from the top down, so the first one holds the topmost removed shape, the one
  // Undo offers to its caller.
  step.Shape = step.Parts.front().Shape;
  Push(std::move(step));
}

void THistory::SwapAll(const std::vector<std::pair<std::size_t, std::size_t>>& swaps,
                       TStepName name) {
  if (swaps.size() == 1) return Swap(swaps.front().first, swaps.front().second, name);
  if (swaps.empty()) return;
  CloseOpenEditSoFar();
  TStep step;
  step.Kind = TKind::kGroup;
  step.Name = name;
  // The pairs are carried out one after another, so each names places as the earlier swaps left
  // them. Apply takes them back in reverse for the same reason.
  for (const auto& [from, to] : swaps) {
    TStep part;
    part.Kind = TKind::kSwap;
    part.Shape = fMetas[from].get();
    part.Index = from;
    part.To = to;
    SwapAt(from, to);
    step.Parts.push_back(std::move(part));
  }
  step.Shape = step.Parts.front().Shape;
  Push(std::move(step));
}

void THistory::MoveAllTo(const std::vector<std::size_t>& indexes, bool toTop, TStepName name) {
  if (indexes.empty()) return;
  CloseOpenEditSoFar();
  TStep step;
  step.Kind = TKind::kGroup;
  step.Name = name;
  const std::size_t count = indexes.size();
  for (std::size_t j = 0; j < count; ++j) {
    // To the top the lowest goes first, each taken from below those already gone up; to the
    // bottom the highest goes first, each from above those already gone down.
    TStep part;
    part.Kind = TKind::kMoveTo;
    // With places 1 and 3 of a list of five going to the top, the first move is 1 to 4; that
    // slides the other shape from 3 to 2, so the second is 2 to 4. Going to the bottom, 3 moves to
    // 0 first, which pushes the shape at 1 up to 2, so the second is 2 to 0. The selected shapes
    // keep their order both ways, provided the places are ascending.
    part.Index = toTop ? indexes[j] - j : indexes[count - 1 - j] + j;
    // The list size is read before the shape is taken out, so size minus one is the end of the
    // list once it has been.
    part.To = toTop ? fMetas.size() - 1 : 0;
    part.Shape = fMetas[part.Index].get();
    InsertAt(part.To, TakeAt(part.Index));
    step.Parts.push_back(std::move(part));
  }
  // Both choices name the shape that was highest among those moved: it goes last on the way to the
  // top and first on the way to the bottom.
  step.Shape = toTop ? step.Parts.back().Shape : step.Parts.front().Shape;
  Push(std::move(step));
}

void THistory::Swap(std::size_t from, std::size_t to, TStepName name) {
  CloseOpenEditSoFar();
  TStep step;
  step.Kind = TKind::kSwap;
  step.Name = name;
  step.Shape = fMetas[from].get();
  step.Index = from;
  step.To = to;
  SwapAt(from, to);
  Push(std::move(step));
}

void THistory::Resize(TPictureSize size) {
  CloseOpenEditSoFar();
  TStep step;
  step.Kind = TKind::kResize;
  step.Name = TStepName::kPictureSize;
  step.SizeBefore = fSize;
  step.SizeAfter = size;
  fSize = size;
  // Called once fSize holds the new size and before Push, so the picture has its new size by the
  // time the observer and the change notification hear of the step.
  if (OnResize) OnResize(size);
  Push(std::move(step));
}

namespace {
// An edit by a key press, which runs of such presses join.
bool IsKeyEdit(THistory::TEdit edit) {
  return edit == THistory::TEdit::kKeyMove || edit == THistory::TEdit::kKeyReshape;
}
}  // namespace

void THistory::BeginEdit(TMeta* shape, TEdit edit) {
  // The change that follows is reported now: it is looked at by the next repaint.
  Report({TListChange::TKind::kChanged, shape, 0});
  // A key move is a step of its own, never part of a gesture's edit.
  const bool keyMove = IsKeyEdit(edit) || (fOpen && IsKeyEdit(fOpen->Edit));
  if (fOpen && !fOpen->Several && fOpen->Shapes.front().Shape == shape && !keyMove) {
    // A drag and a colour sweep of the same shape at once make one step, named after the drag.
    if (fOpen->Edit == TEdit::kRecolour) fOpen->Edit = edit;
    return;
  }
  // Whatever another edit has changed is recorded before the new start is noted, so the two never
  // share a step. The place 0 given below is a filler: a single edit looks its place up when it is
  // recorded.
  EndEdit();
  fOpen = TOpen{edit, {TOpenShape{shape, 0, CornersOf(*shape), ColoursOf(*shape)}}, false};
}

void THistory::BeginEditAll(const std::vector<TPlaced>& shapes, TEdit edit) {
  // One shape takes the single path, so that its step is a plain edit and later key presses on it
  // can join that step.
  if (shapes.size() == 1) return BeginEdit(shapes.front().Shape, edit);
  if (shapes.empty()) return;
  for (const TPlaced& placed : shapes) Report({TListChange::TKind::kChanged, placed.Shape, 0});
  const bool keyMove = edit == TEdit::kKeyMove || (fOpen && fOpen->Edit == TEdit::kKeyMove);
  // The same edit continues just when it watches the same shapes in the same order. Restarting it
  // on each call would cut one drag into many steps.
  const bool same =
      fOpen && fOpen->Several && fOpen->Shapes.size() == shapes.size() &&
      std::equal(shapes.begin(), shapes.end(), fOpen->Shapes.begin(),
                 [](const TPlaced& a, const TOpenShape& b) { return a.Shape == b.Shape; });
  if (same && !keyMove) {
    if (fOpen->Edit == TEdit::kRecolour) fOpen->Edit = edit;
    return;
  }
  EndEdit();
  TOpen open{edit, {}, true};
  open.Shapes.reserve(shapes.size());
  for (const TPlaced& placed : shapes)
    open.Shapes.push_back(
        {placed.Shape, placed.Index, CornersOf(*placed.Shape), ColoursOf(*placed.Shape)});
  fOpen = std::move(open);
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
  if (fOpen->Several) return CloseOpenGroupSoFar();
  TOpenShape& open = fOpen->Shapes.front();
  TMeta& shape = *open.Shape;
  const TCorners corners = CornersOf(shape);
  const TColours colours = ColoursOf(shape);
  const bool reshaped = corners != open.Corners;
  if (!reshaped && colours == open.Colours) return;
  // Key edits go their own way because a press may extend the newest step instead of adding one.
  if (IsKeyEdit(fOpen->Edit)) {
    RecordKeyMove(corners);
    return;
  }
  TStep step;
  step.Kind = TKind::kEdit;
  step.Shape = &shape;
  // The name follows what really changed: with equal corners it is a recolour, even if the gesture
  // began as a drag. When corners and colours both changed, the drag gives the name and the one
  // step carries both.
  step.Name = !reshaped                     ? TStepName::kRecolour
              : fOpen->Edit == TEdit::kMove ? TStepName::kMove
                                            : TStepName::kReshape;
  step.Before = open.Corners;
  step.After = corners;
  step.ColoursBefore = open.Colours;
  step.ColoursAfter = colours;
  // A record of the history names the shape by its place: one scan of the list per step, made
  // only while something keeps such a record (a replayed step knows its place; Describe finds
  // the others).
  step.Placed = fObserver != nullptr;
  if (fObserver) {
    const auto it = std::find_if(fMetas.begin(), fMetas.end(),
                                 [&shape](const auto& listed) { return listed.get() == &shape; });
    step.Index = static_cast<std::size_t>(it - fMetas.begin());
  }
  // The edit may go on after this, as when another step is made in the middle of a drag. Moving
  // the start up to now keeps the next step from recording the same change twice.
  open.Corners = corners;
  open.Colours = colours;
  Push(std::move(step));
}

std::size_t THistory::PlaceOf(const TMeta* shape, std::size_t hint) const {
  // The hint is right unless the order changed since it was noted, which saves a scan for each
  // shape of a group. A shape that is not listed gives the list's size.
  if (hint < fMetas.size() && fMetas[hint].get() == shape) return hint;
  const auto it = std::find_if(fMetas.begin(), fMetas.end(),
                               [shape](const auto& listed) { return listed.get() == shape; });
  return static_cast<std::size_t>(it - fMetas.begin());
}

// Every shape that changed becomes a part, with its place: the places are known from the
// start of the edit, so no walk of the list is needed while nothing moved in the order.
void THistory::CloseOpenGroupSoFar() {
  TStep step;
  step.Kind = TKind::kGroup;
  step.Edits.reserve(fOpen->Shapes.size());
  bool reshaped = false;
  for (TOpenShape& open : fOpen->Shapes) {
    const TCorners corners = CornersOf(*open.Shape);
    const TColours colours = ColoursOf(*open.Shape);
    // Shapes that stand where they began are left out, so the group holds real changes alone, and
    // a group without any makes no step.
    if (corners == open.Corners && colours == open.Colours) continue;
    reshaped = reshaped || corners != open.Corners;
    open.Index = PlaceOf(open.Shape, open.Index);
    step.Edits.push_back({open.Shape, open.Index, open.Corners, corners, open.Colours, colours});
    open.Corners = corners;
    open.Colours = colours;
  }
  if (step.Edits.empty()) return;
  step.Shape = step.Edits.back().Shape;
  step.Name = !reshaped                        ? TStepName::kRecolour
              : fOpen->Edit == TEdit::kReshape ? TStepName::kReshape
                                               : TStepName::kMove;
  // A key press joins the newest step only while a run is going on and nothing is undone, as
  // amending a step with undone ones after it would leave those built on a state that no longer
  // exists. The step must also cover exactly the same shapes in the same order.
  if (fOpen->Edit == TEdit::kKeyMove && fKeyMoveRun && fDone == fSteps.size() && fDone > 0) {
    TStep& last = fSteps.back();
    const bool joins =
        last.Kind == TKind::kGroup && last.Parts.empty() &&
        last.Edits.size() == step.Edits.size() &&
        std::equal(last.Edits.begin(), last.Edits.end(), step.Edits.begin(),
                   [](const TEditPart& a, const TEditPart& b) { return a.Shape == b.Shape; });
    if (joins) {
      bool back = true;
      for (std::size_t i = 0; i < last.Edits.size(); ++i) {
        // Just the end of the run moves; Before keeps its start. Three presses that each move a
        // shape by one pixel from left 10 leave a single step from 10 to 13.
        last.Edits[i].After = step.Edits[i].After;
        // Stays true only if every shape is back at its own start, as after one press right and
        // one press left.
        back = back && last.Edits[i].After == last.Edits[i].Before;
      }
      EndAmend(back);
      return;
    }
  }
  const bool keyMove = fOpen->Edit == TEdit::kKeyMove;
  Push(std::move(step));
  // Set after Push, which ends any run. The next press finds the flag and can join the step just
  // added.
  fKeyMoveRun = keyMove;
}

void THistory::RecordKeyMove(const TCorners& corners) {
  TOpenShape& open = fOpen->Shapes.front();
  TMeta* shape = open.Shape;
  const TCorners before = open.Corners;
  open.Corners = corners;
  const TStepName name = fOpen->Edit == TEdit::kKeyReshape ? TStepName::kReshape : TStepName::kMove;
  // The name is compared as well, so that moving a shape and then reshaping it by keys gives two
  // steps although the shape is the same.
  const bool joins = fKeyMoveRun && fDone == fSteps.size() && fDone > 0 &&
                     fSteps.back().Kind == TKind::kEdit && fSteps.back().Shape == shape &&
                     fSteps.back().Name == name;
  if (!joins) {
    TStep step;
    step.Kind = TKind::kEdit;
    step.Name = name;
    step.Shape = shape;
    step.Before = before;
    step.After = corners;
    // Both sides get the present colours, so undoing a key move puts back the corners and leaves
    // the colours it was made with.
    step.ColoursBefore = step.ColoursAfter = ColoursOf(*shape);
    step.Placed = fObserver != nullptr;
    if (fObserver) {
      const auto it = std::find_if(fMetas.begin(), fMetas.end(),
                                   [shape](const auto& listed) { return listed.get() == shape; });
      step.Index = static_cast<std::size_t>(it - fMetas.begin());
    }
    Push(std::move(step));
    fKeyMoveRun = true;
    return;
  }
  TStep& last = fSteps.back();
  last.After = corners;
  if (fObserver && !last.Placed) {
    // The run began before anything kept a record of the history.
    const auto it = std::find_if(fMetas.begin(), fMetas.end(),
                                 [shape](const auto& listed) { return listed.get() == shape; });
    last.Index = static_cast<std::size_t>(it - fMetas.begin());
    last.Placed = true;
  }
  EndAmend(last.After == last.Before);
}

// Finishes a change to the newest step in place. It does not go through Push, so the observer is
// told that the last step was amended rather than that a new one was done.
void THistory::EndAmend(bool back) {
  if (back) {
    // Back where the run started: nothing to undo. MarkClean ends a run, so the clean point
    // is at most the state before it, which this state now is again.
    fSteps.pop_back();
    fDone = fSteps.size();
    fKeyMoveRun = false;
  }
  // Told once the history is in its new state, so that whatever the record does on hearing
  // it (a rewrite of the whole history) sees the run as it now is.
  if (fObserver)
    fObserver->LastStepAmended(fKeyMoveRun ? std::optional<TStepInfo>(DescribeNewest())
                                           : std::nullopt);
  Changed();
}

void THistory::Push(TStep step) {
  // Any new step ends a key run, and RecordKeyMove or the group version starts it again afterwards
  // if the step came from a key.
  fKeyMoveRun = false;
  // This is a place in fSteps, which the erase and push below may give to another step, so
  // LastTouched must not go on using it.
  fLastApplied = SIZE_MAX;
  // A new step closes the way to redo. The erased steps destroy the shapes they own, such as those
  // of an append that was undone.
  fSteps.erase(fSteps.begin() + static_cast<std::ptrdiff_t>(fDone), fSteps.end());
  // With the clean point at 5 and three steps done, the clean state lay in the part just erased. A
  // clean point at 3 survives, since one undo leads back to it.
  if (fClean && *fClean > fDone) fClean.reset();
  fSteps.push_back(std::move(step));
  fDone = fSteps.size();
  // The step is described at once, while its shapes still are as the step left them;
  // DescribeNewest reads them directly and depends on this.
  if (fObserver) fObserver->StepDone(DescribeNewest());
  Changed();
}

void THistory::Apply(TStep& step, bool forward) {
  // True for an append made again or a removal taken back. The two kinds are mirror images and
  // share one branch, where the shape moves between the list and step.Owned.
  const bool inserting = (step.Kind == TKind::kAppend) == forward;
  switch (step.Kind) {
    case TKind::kAppend:
    case TKind::kRemove:
      if (inserting) {
        InsertAt(step.Index, std::move(step.Owned));
      } else {
        step.Owned = TakeAt(step.Index);
      }
      break;
    case TKind::kSwap:
      SwapAt(step.Index, step.To);
      break;
    case TKind::kAppendAll:
      // Shape by shape, so that the repaint hears of each one.
      if (forward) {
        for (std::size_t i = 0; i < step.Count; ++i)
          InsertAt(step.Index + i, std::move(step.OwnedAll[i]));
        // Moving the pointers out leaves null entries behind. The vector has to be emptied as
        // well, because Listed and CollectListed take an empty OwnedAll to mean that the shapes
        // are in the list.
        step.OwnedAll.clear();
      } else {
        step.OwnedAll.resize(step.Count);
        // Taken from the top down so that the places still to come do not shift, and stored by
        // their number so that a redo puts them back in the same order.
        for (std::size_t i = step.Count; i-- > 0;) step.OwnedAll[i] = TakeAt(step.Index + i);
      }
      break;
    case TKind::kEdit:
      ApplyEdit(*step.Shape, forward ? step.After : step.Before,
                forward ? step.ColoursAfter : step.ColoursBefore);
      break;
    case TKind::kResize:
      fSize = forward ? step.SizeAfter : step.SizeBefore;
      if (OnResize) OnResize(fSize);
      break;
    case TKind::kMoveTo:
      // Each place counts with the shape already taken out. A move from 1 to 4 is undone by taking
      // the shape at 4 and inserting it at 1, with no correction for the gap.
      if (forward)
        InsertAt(step.To, TakeAt(step.Index));
      else
        InsertAt(step.Index, TakeAt(step.To));
      break;
    case TKind::kGroup:
      // Forward runs the parts and then the edits; backward runs the exact reverse. The swaps 1
      // with 2 and then 2 with 3 give the old order again only if 2 with 3 is undone first.
      if (forward) {
        for (TStep& part : step.Parts) Apply(part, true);
        for (const TEditPart& edit : step.Edits)
          ApplyEdit(*edit.Shape, edit.After, edit.ColoursAfter);
      } else {
        for (auto it = step.Edits.rbegin(); it != step.Edits.rend(); ++it)
          ApplyEdit(*it->Shape, it->Before, it->ColoursBefore);
        for (auto it = step.Parts.rbegin(); it != step.Parts.rend(); ++it) Apply(*it, false);
      }
      break;
  }
}

void THistory::ApplyEdit(TMeta& shape, const TCorners& corners, const TColours& colours) {
  SetCorners(shape, corners);
  SetColours(shape, colours);
  Report({TListChange::TKind::kChanged, &shape, 0});
}

// Dresses one edit of a group as a step of its own, so that a group's edits are described by the
// same code as a single edit.
THistory::TStep THistory::EditStep(const TEditPart& edit, TStepName name) {
  TStep step;
  step.Kind = TKind::kEdit;
  step.Name = name;
  step.Shape = edit.Shape;
  step.Index = edit.Index;
  step.Before = edit.Before;
  step.After = edit.After;
  step.ColoursBefore = edit.ColoursBefore;
  step.ColoursAfter = edit.ColoursAfter;
  return step;
}

TMeta* THistory::Listed(const TStep& step) const {
  if (step.Kind == TKind::kGroup) {
    // A step's parts may have left some shapes in the list and others not, so the chosen shape is
    // looked for among those listed now.
    std::vector<TMeta*> listed;
    CollectListed(step, listed);
    return std::find(listed.begin(), listed.end(), step.Shape) != listed.end() ? step.Shape
                                                                               : nullptr;
  }
  return step.Owned || !step.OwnedAll.empty() ? nullptr : step.Shape;
}

void THistory::CollectListed(const TStep& step, std::vector<TMeta*>& out) const {
  switch (step.Kind) {
    case TKind::kGroup:
      for (const TStep& part : step.Parts) CollectListed(part, out);
      for (const TEditPart& edit : step.Edits) out.push_back(edit.Shape);
      break;
    case TKind::kAppendAll:
      // Reads the shapes by their places, which hold right after the step was applied. While the
      // step owns its shapes there are none to report.
      if (step.OwnedAll.empty())
        for (std::size_t i = 0; i < step.Count; ++i) out.push_back(fMetas[step.Index + i].get());
      break;
    case TKind::kResize:  // touches no shape
      break;
    default:
      if (!step.Owned) out.push_back(step.Shape);
      break;
  }
}

std::vector<TMeta*> THistory::LastTouched() const {
  std::vector<TMeta*> touched;
  // The check also covers SIZE_MAX, the mark for no step undone or redone since the history last
  // changed otherwise; the answer is then empty.
  if (fLastApplied < fSteps.size()) CollectListed(fSteps[fLastApplied], touched);
  return touched;
}

// An open edit (a colour sweep still held) is recorded first, so that it is what goes back.
std::optional<TMeta*> THistory::Undo() {
  if (fBusy) return std::nullopt;
  EndEdit();
  if (!CanUndo()) return std::nullopt;
  fKeyMoveRun = false;
  // Lowered before the lookup: with three steps done, the step at place 2 is taken back and
  // becomes the next one to redo.
  fLastApplied = --fDone;
  TStep& step = fSteps[fDone];
  Apply(step, false);
  if (fObserver) fObserver->Undone();
  Changed();
  return Listed(step);
}

std::optional<TMeta*> THistory::Redo() {
  if (fBusy) return std::nullopt;
  // If the open edit changed something, this records a step, and Push drops the undone ones.
  // CanRedo therefore has to be asked afterwards, when there may be nothing left to redo.
  EndEdit();
  if (!CanRedo()) return std::nullopt;
  fKeyMoveRun = false;
  fLastApplied = fDone;
  TStep& step = fSteps[fDone++];
  Apply(step, true);
  if (fObserver) fObserver->Redone();
  Changed();
  return Listed(step);
}

std::optional<TStepName> THistory::UndoName() const {
  if (fDone == 0) return std::nullopt;
  return fSteps[fDone - 1].Name;
}

std::optional<TStepName> THistory::RedoName() const {
  if (fDone == fSteps.size()) return std::nullopt;
  return fSteps[fDone].Name;
}

void THistory::SetBusy(bool busy) {
  if (busy == fBusy) return;
  fBusy = busy;
  Changed();
}

// Tells whether closing the edit now would find a change to record, without recording it. Changes
// that an earlier step already took up do not count, as the starts were moved on then.
bool THistory::OpenEditChanged() const {
  return fOpen &&
         std::any_of(fOpen->Shapes.begin(), fOpen->Shapes.end(), [](const TOpenShape& open) {
           return CornersOf(*open.Shape) != open.Corners || ColoursOf(*open.Shape) != open.Colours;
         });
}

void THistory::MarkClean() {
  // What an open edit has changed so far belongs to the clean state, so it becomes a step before
  // the count is taken. The edit stays open, and later changes make a further step.
  CloseOpenEditSoFar();
  // Without this the next arrow key would alter the step that the clean point counts as done, and
  // the picture would differ from its clean state while fDone still matched.
  fKeyMoveRun = false;
  fClean = fDone;
  if (fObserver) fObserver->MarkedClean();
  Changed();
}

bool THistory::RestoreCleanPoint(std::optional<std::size_t> done) {
  // The count may equal the number of steps, which makes the state after the last one clean. An
  // empty value is accepted too and means that no state in the history is the clean one.
  if (done && *done > fSteps.size()) return false;
  fClean = done;
  Changed();
  return true;
}

void THistory::Clear() {
  Report({TListChange::TKind::kReset, nullptr, 0});
  // Dropped without being recorded, so the shapes the edit points to are not read here. That
  // matters when the list has been replaced before the call.
  fOpen.reset();
  fKeyMoveRun = false;
  fLastApplied = SIZE_MAX;
  fSteps.clear();
  fSteps.shrink_to_fit();
  fDone = 0;
  fClean = 0;
  // The list as it stands is handed over, since it is the starting point from which the coming
  // steps are counted.
  if (fObserver) fObserver->Cleared(fMetas);
  Changed();
}

std::size_t THistory::MemoryBytes() const {
  // Capacity is counted rather than size, since reserved room takes memory too. Shapes are added
  // only where a step owns them; those in the list belong to the picture.
  std::size_t bytes = fSteps.capacity() * sizeof(TStep);
  for (const TStep& step : fSteps) {
    if (step.Owned) bytes += ObjectSize(KindOf(*step.Owned));
    bytes += step.OwnedAll.capacity() * sizeof(std::unique_ptr<TMeta>);
    for (const auto& shape : step.OwnedAll) bytes += ObjectSize(KindOf(*shape));
    bytes += step.Parts.capacity() * sizeof(TStep) + step.Edits.capacity() * sizeof(TEditPart);
    for (const TStep& part : step.Parts)
      if (part.Owned) bytes += ObjectSize(KindOf(*part.Owned));
  }
  return bytes;
}

// data is the shape a step inserts, erases or moves, as it was at that step. Swaps, edits and
// resizes take what they need from the step itself and ignore it.
TStepInfo THistory::DescribeStep(const TStep& step, const TShapeData& data) {
  TStepInfo info;
  info.Name = step.Name;
  if (step.Kind == TKind::kGroup) {
    // Each part as it is now: the newest step's shapes have not changed since.
    for (const TStep& part : step.Parts) {
      const TStepInfo described = DescribeStep(part, TShapeData::Of(*part.Shape));
      info.Changes.insert(info.Changes.end(), described.Changes.begin(), described.Changes.end());
    }
    for (const TEditPart& edit : step.Edits)
      info.Changes.push_back(
          DescribeStep(EditStep(edit, step.Name), TShapeData::Of(*edit.Shape)).Changes.front());
    return info;
  }
  if (step.Kind == TKind::kMoveTo) {
    // A move becomes an erase and an insert. To already counts with the shape taken out, so a
    // reader can carry out the two changes in order without adjusting the second place.
    TStepChange erase, insert;
    erase.Op = TStepChange::TOp::kErase;
    erase.Index = step.Index;
    erase.Before = data;
    insert.Op = TStepChange::TOp::kInsert;
    insert.Index = step.To;
    insert.After = data;
    info.Changes = {erase, insert};
    return info;
  }
  TStepChange change;
  change.Index = step.Index;
  switch (step.Kind) {
    case TKind::kAppend:
      change.Op = TStepChange::TOp::kInsert;
      change.After = data;
      break;
    case TKind::kRemove:
      change.Op = TStepChange::TOp::kErase;
      change.Before = data;
      break;
    case TKind::kSwap:
      change.Op = TStepChange::TOp::kSwap;
      change.To = step.To;
      break;
    case TKind::kAppendAll:
    case TKind::kGroup:
    case TKind::kMoveTo:
      // Described shape by shape elsewhere.
      break;
    case TKind::kEdit: {
      change.Op = TStepChange::TOp::kChange;
      const TShapeData now = TShapeData::Of(*step.Shape);
      // Both sides start from the live shape to get what an edit does not record, such as its
      // kind. Corners and colours are then overwritten from the step, because later steps may have
      // changed them.
      change.Before = change.After = now;
      change.Before.Corners = step.Before;
      change.Before.Fore = step.ColoursBefore[0];
      change.Before.Back = step.ColoursBefore[1];
      change.After.Corners = step.After;
      change.After.Fore = step.ColoursAfter[0];
      change.After.Back = step.ColoursAfter[1];
      break;
    }
    case TKind::kResize:
      change.Op = TStepChange::TOp::kResize;
      change.SizeBefore = step.SizeBefore;
      change.SizeAfter = step.SizeAfter;
      break;
  }
  info.Changes.push_back(change);
  return info;
}

TStepInfo THistory::DescribeAppendAll(const TStep& step, const std::vector<TShapeData>& shapes) {
  TStepInfo info;
  info.Name = step.Name;
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    TStepChange change;
    change.Op = TStepChange::TOp::kInsert;
    // The shapes lie one above the other: three of them appended to a list of four are inserted at
    // 4, 5 and 6.
    change.Index = step.Index + i;
    change.After = shapes[i];
    info.Changes.push_back(change);
  }
  return info;
}

TStepInfo THistory::DescribeNewest() const {
  const TStep& step = fSteps.back();
  if (step.Kind == TKind::kAppendAll) {
    std::vector<TShapeData> shapes;
    for (std::size_t i = 0; i < step.Count; ++i)
      shapes.push_back(TShapeData::Of(*fMetas[step.Index + i]));
    return DescribeAppendAll(step, shapes);
  }
  // A resize sets no shape, so it is described with empty data that its case does not read.
  return DescribeStep(step, step.Shape ? TShapeData::Of(*step.Shape) : TShapeData{});
}

// Describes one step while walk, a plain copy of the picture, stands on one side of it, then
// brings walk to the other side. The live shapes are left alone. The changes come out in forward
// order in both directions, as they are meant to be replayed.
void THistory::DescribeWalk(const TStep& step, std::vector<TShapeData>& walk, bool forward,
                            std::vector<TStepChange>& changes) {
  const auto at = [&](std::size_t i) { return walk.begin() + static_cast<std::ptrdiff_t>(i); };
  TStepInfo info;
  switch (step.Kind) {
    case TKind::kGroup:
      if (forward) {
        for (const TStep& part : step.Parts) DescribeWalk(part, walk, true, changes);
        for (const TEditPart& edit : step.Edits)
          DescribeWalk(EditStep(edit, step.Name), walk, true, changes);
      } else {
        // Walked back part by part; the changes still go in the order the parts are made. An
        // edit changes one shape in place: the edits come back in their own order after the
        // parts' changes.
        std::vector<TStepChange> edits(step.Edits.size());
        // Edits follow the parts when a step is made, so going back they come first. Each result
        // goes into its own slot, which restores the forward order.
        for (std::size_t i = step.Edits.size(); i-- > 0;) {
          std::vector<TStepChange> one;
          DescribeWalk(EditStep(step.Edits[i], step.Name), walk, false, one);
          edits[i] = one.front();
        }
        std::vector<std::vector<TStepChange>> parts(step.Parts.size());
        for (std::size_t i = step.Parts.size(); i-- > 0;)
          DescribeWalk(step.Parts[i], walk, false, parts[i]);
        for (const auto& part : parts) changes.insert(changes.end(), part.begin(), part.end());
        changes.insert(changes.end(), edits.begin(), edits.end());
      }
      return;
    case TKind::kAppendAll:
      if (forward) {
        std::vector<TShapeData> shapes;
        for (const auto& shape : step.OwnedAll) shapes.push_back(TShapeData::Of(*shape));
        info = DescribeAppendAll(step, shapes);
      } else {
        info = DescribeAppendAll(
            step, std::vector<TShapeData>(at(step.Index), at(step.Index + step.Count)));
      }
      break;
    case TKind::kAppend:
      // Going back, the shape is read from the walk, not from the live object. One drawn with its
      // right edge at 50 and later dragged to 80 is 80 now, but the walk has already passed back
      // through the drag and holds 50. Going forward, the undone step still owns the shape as it
      // was inserted.
      info = DescribeStep(step, forward ? TShapeData::Of(*step.Owned) : walk[step.Index]);
      break;
    case TKind::kRemove:
      // The mirror image of an append: a removal that is done owns its shape, and one that is
      // undone finds it in the walk.
      info = DescribeStep(step, forward ? walk[step.Index] : TShapeData::Of(*step.Owned));
      break;
    case TKind::kMoveTo:
      info = DescribeStep(step, walk[forward ? step.Index : step.To]);
      break;
    case TKind::kSwap:
    case TKind::kEdit:
    case TKind::kResize:
      info = DescribeStep(step, TShapeData{});
      break;
  }
  // Skipping this would leave the next step reading its places and shapes from the wrong state.
  ApplyStep(walk, info, forward);
  changes.insert(changes.end(), info.Changes.begin(), info.Changes.end());
}

// The shapes the steps inserted or erased may have changed since, through later steps; so the
// plain picture is walked back through the done steps and forward through the undone ones,
// and each step takes its shape as the walk finds it there.
std::vector<TStepInfo> THistory::Describe(std::vector<TShapeData>& base) const {
  TPictureSize baseSize;
  return Describe(base, baseSize);
}

std::vector<TStepInfo> THistory::Describe(std::vector<TShapeData>& base,
                                          TPictureSize& baseSize) const {
  // Holds done and undone steps alike, each at its own place in fSteps, although the two walks
  // below fill it from the middle outwards.
  std::vector<TStepInfo> steps(fSteps.size());
  std::vector<TShapeData> list;
  list.reserve(fMetas.size());
  for (const auto& shape : fMetas) list.push_back(TShapeData::Of(*shape));
  // Edit steps recorded while no record was kept do not know their place: the walk then also
  // follows the shapes themselves, to find it. (The parts of a step of several always know.)
  const bool finding = std::any_of(fSteps.begin(), fSteps.end(), [](const TStep& step) {
    return step.Kind == TKind::kEdit && !step.Placed;
  });
  std::vector<const TMeta*> shapes, current;
  if (finding)
    for (const auto& shape : fMetas) current.push_back(shape.get());
  // Follows the order of the shape pointers in step with the plain walk, which has no identities.
  // Edits and resizes change no order, so they do nothing here.
  const std::function<void(const TStep&, bool)> track = [&](const TStep& step, bool forward) {
    const auto at = [&](std::size_t i) { return shapes.begin() + static_cast<std::ptrdiff_t>(i); };
    switch (step.Kind) {
      case TKind::kAppend:
      case TKind::kRemove:
        if ((step.Kind == TKind::kAppend) == forward)
          shapes.insert(at(step.Index), step.Shape);
        else
          shapes.erase(at(step.Index));
        break;
      case TKind::kSwap:
        std::swap(shapes[step.Index], shapes[step.To]);
        break;
      case TKind::kMoveTo: {
        const std::size_t from = forward ? step.Index : step.To,
                          to = forward ? step.To : step.Index;
        const TMeta* moved = shapes[from];
        shapes.erase(at(from));
        shapes.insert(at(to), moved);
        break;
      }
      case TKind::kAppendAll:
        if (forward) {
          for (std::size_t i = 0; i < step.Count; ++i)
            shapes.insert(at(step.Index + i), step.OwnedAll[i].get());
        } else {
          shapes.erase(at(step.Index), at(step.Index + step.Count));
        }
        break;
      case TKind::kGroup:
        if (forward) {
          for (const TStep& part : step.Parts) track(part, true);
        } else {
          for (auto it = step.Parts.rbegin(); it != step.Parts.rend(); ++it) track(*it, false);
        }
        break;
      case TKind::kEdit:
        break;
      case TKind::kResize:
        break;
    }
  };
  // One step described from the walk, which it brings to its other side.
  const auto describe = [&](const TStep& step, std::vector<TShapeData>& plain, bool forward,
                            TStepInfo& info) {
    info.Name = step.Name;
    if (finding && step.Kind == TKind::kEdit && !step.Placed) {
      info = DescribeStep(step, TShapeData{});
      // Looked up before track runs and before the change is applied, as ApplyStep needs the place
      // to find the shape in the plain list.
      info.Changes.front().Index = static_cast<std::size_t>(
          std::find(shapes.begin(), shapes.end(), step.Shape) - shapes.begin());
      ApplyStep(plain, info, forward);
    } else {
      DescribeWalk(step, plain, forward, info.Changes);
    }
    if (finding) track(step, forward);
  };
  std::vector<TShapeData> walk = list;
  shapes = current;
  // The size before the first step: the size now, walked back through the done resizes.
  baseSize = fSize;
  // The loop runs down to the first step, so the earliest resize has the last word. After 300 to
  // 400 and 400 to 500 the result is 300.
  for (std::size_t i = fDone; i-- > 0;)
    if (fSteps[i].Kind == TKind::kResize) baseSize = fSteps[i].SizeBefore;
  for (std::size_t i = fDone; i-- > 0;) describe(fSteps[i], walk, false, steps[i]);
  // The backward walk has now undone every done step, so it holds the picture from which the whole
  // history starts.
  base = walk;
  // The undone steps follow from the present picture, so the second walk starts there again, and
  // the list of pointers with it.
  walk = list;
  shapes = current;
  for (std::size_t i = fDone; i < fSteps.size(); ++i) describe(fSteps[i], walk, true, steps[i]);
  return steps;
}

// Makes one change of a group directly on the list and fills part so that Apply can take it back.
// Each case checks that the change fits before touching anything, so on false the list is as it
// was.
bool THistory::ReplayPart(const TStepChange& change, TImage* image, TStep& part) {
  const std::size_t size = fMetas.size();
  const auto listedIs = [&](const TShapeData& data) {
    // The place is tested first, which keeps the read within the list. The shape there must equal
    // the recorded one exactly, so a record that has drifted from the picture is refused.
    return change.Index < size && TShapeData::Of(*fMetas[change.Index]) == data;
  };
  part.Index = change.Index;
  switch (change.Op) {
    case TStepChange::TOp::kInsert:
      if (change.Index > size) return false;
      part.Kind = TKind::kAppend;
      part.Owned = change.After.Make(image);
      part.Shape = part.Owned.get();
      // The move leaves part.Owned null, which marks the shape as listed, just as after a normal
      // append.
      InsertAt(change.Index, std::move(part.Owned));
      return true;
    case TStepChange::TOp::kErase:
      if (!listedIs(change.Before)) return false;
      part.Kind = TKind::kRemove;
      part.Owned = TakeAt(change.Index);
      part.Shape = part.Owned.get();
      return true;
    case TStepChange::TOp::kSwap:
      if (change.Index >= size || change.To >= size || change.Index == change.To) return false;
      part.Kind = TKind::kSwap;
      part.Shape = fMetas[change.Index].get();
      part.To = change.To;
      SwapAt(change.Index, change.To);
      return true;
    case TStepChange::TOp::kChange:
      if (!listedIs(change.Before) || change.Before.Kind != change.After.Kind) return false;
      part.Kind = TKind::kEdit;
      part.Shape = fMetas[change.Index].get();
      part.Before = change.Before.Corners;
      part.After = change.After.Corners;
      part.ColoursBefore = {change.Before.Fore, change.Before.Back};
      part.ColoursAfter = {change.After.Fore, change.After.Back};
      Apply(part, true);
      return true;
    case TStepChange::TOp::kResize:
      // A change of size is a step of its own, never a part of another.
      return false;
  }
  return false;
}

bool THistory::Replay(const TStepInfo& info, TImage* image) {
  const TStepName name = info.Name;
  if (info.Changes.size() > 1) {
    // Several shapes put on top in one step (a paste of several).
    bool appends = true;
    for (std::size_t i = 0; i < info.Changes.size(); ++i) {
      const TStepChange& change = info.Changes[i];
      // Each insert must land on top of the one before: with four shapes listed, the places have
      // to be 4, 5, 6 and so on. Any gap, or any other kind of change, sends the step to the
      // general path.
      appends =
          appends && change.Op == TStepChange::TOp::kInsert && change.Index == fMetas.size() + i;
    }
    if (appends) {
      std::vector<std::unique_ptr<TMeta>> shapes;
      for (const TStepChange& change : info.Changes) shapes.push_back(change.After.Make(image));
      AppendAll(std::move(shapes), name);
      return true;
    }
    // Any other step of several changes (the selection moved, deleted, reordered): made part
    // by part, and taken back if one does not fit.
    EndEdit();
    TStep step;
    step.Kind = TKind::kGroup;
    step.Name = name;
    for (const TStepChange& change : info.Changes) {
      TStep part;
      if (!ReplayPart(change, image, part)) {
        // The parts made so far are taken back in reverse, as each one's places hold only in the
        // state the later ones started from.
        for (auto it = step.Parts.rbegin(); it != step.Parts.rend(); ++it) Apply(*it, false);
        return false;
      }
      step.Parts.push_back(std::move(part));
    }
    step.Shape = step.Parts.back().Shape;
    Push(std::move(step));
    return true;
  }
  if (info.Changes.size() != 1) return false;
  const TStepChange& change = info.Changes.front();
  const std::size_t size = fMetas.size();
  const auto listedIs = [&](const TShapeData& data) {
    return change.Index < size && TShapeData::Of(*fMetas[change.Index]) == data;
  };
  switch (change.Op) {
    case TStepChange::TOp::kInsert:
      if (change.Index != size) return false;
      Append(change.After.Make(image), name);
      return true;
    case TStepChange::TOp::kErase:
      if (!listedIs(change.Before)) return false;
      Remove(change.Index, name);
      return true;
    case TStepChange::TOp::kSwap: {
      const std::size_t a = change.Index, b = change.To;
      // A swap standing alone is accepted only between neighbours, so 2 with 3 passes and 2 with 4
      // does not. Within a group ReplayPart takes any two different places.
      if (a >= size || b >= size || (a + 1 != b && b + 1 != a)) return false;
      Swap(a, b, name);
      return true;
    }
    case TStepChange::TOp::kResize:
      // The record must start from the present size, really change it, and end at a valid one;
      // otherwise the later steps would rest on a different picture.
      if (change.SizeBefore != fSize || change.SizeAfter == fSize || !change.SizeAfter.Valid())
        return false;
      Resize(change.SizeAfter);
      return true;
    case TStepChange::TOp::kChange: {
      // An edit that changes nothing has to be refused here: EndEdit would make no step for it,
      // and the lines below would then mark an older step with this place.
      if (!listedIs(change.Before) || change.Before == change.After) return false;
      if (change.Before.Kind != change.After.Kind) return false;
      TMeta& shape = *fMetas[change.Index];
      // An edit already open on this shape would otherwise be continued by BeginEdit, and the step
      // would begin at that edit's start rather than at change.Before.
      EndEdit();
      // Chosen so that closing the edit gives back the recorded kind of name: equal corners make a
      // recolour, a recorded move stays a move, and other changed corners make a reshape.
      BeginEdit(&shape, name == TStepName::kMove                        ? TEdit::kMove
                        : change.Before.Corners == change.After.Corners ? TEdit::kRecolour
                                                                        : TEdit::kReshape);
      change.After.ApplyTo(shape);
      EndEdit();  // records the step: the shape changed
      // The place is known from the record, so the step is marked as placed and Describe need not
      // search for its shape.
      fSteps[fDone - 1].Index = change.Index;
      fSteps[fDone - 1].Placed = true;
      return true;
    }
  }
  return false;
}

// Replaces the newest step with its amended form: the old one is taken back, then the new one is
// replayed from the same starting state. An empty step means that the run returned to its start,
// so taking it back is all there is to do.
bool THistory::ReplayAmend(const std::optional<TStepInfo>& step, TImage* image) {
  // Only a run of key moves is amended, and a run always ends before the clean point is marked.
  if (fBusy || fOpen || fDone == 0 || fDone != fSteps.size() || fClean == fDone ||
      (fSteps.back().Kind != TKind::kEdit && fSteps.back().Kind != TKind::kGroup))
    return false;
  TStep last = std::move(fSteps.back());
  fSteps.pop_back();
  --fDone;
  fLastApplied = SIZE_MAX;
  Apply(last, false);
  if (!step || Replay(*step, image)) {
    // A replayed step is closed to further key presses; the next arrow key adds a step of its own.
    fKeyMoveRun = false;
    Changed();
    return true;
  }
  // The replacement did not fit, so the old step is made again and put back, which leaves the
  // steps and their count as they were.
  Apply(last, true);
  fSteps.push_back(std::move(last));
  ++fDone;
  return false;
}
