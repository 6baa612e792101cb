#include "editor/history/history.h"

#include "shapes/kind.h"

#include <algorithm>
#include <utility>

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

void THistory::InsertAt(std::size_t index, std::unique_ptr<TMeta> shape) {
  const TMeta* const inserted = shape.get();
  fMetas.insert(fMetas.begin() + static_cast<std::ptrdiff_t>(index), std::move(shape));
  Report({TListChange::TKind::kInserted, inserted, index});
}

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
  if (fOpen && fOpen->Shape == step.Shape) fOpen.reset();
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
  if (OnResize) OnResize(size);
  Push(std::move(step));
}

void THistory::BeginEdit(TMeta* shape, TEdit edit) {
  // The change that follows is reported now: it is looked at by the next repaint.
  Report({TListChange::TKind::kChanged, shape, 0});
  // A key move is a step of its own, never part of a gesture's edit.
  const bool keyMove = edit == TEdit::kKeyMove || (fOpen && fOpen->Edit == TEdit::kKeyMove);
  if (fOpen && fOpen->Shape == shape && !keyMove) {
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
  if (!reshaped && colours == fOpen->Colours) return;
  if (fOpen->Edit == TEdit::kKeyMove) {
    RecordKeyMove(corners);
    return;
  }
  TStep step;
  step.Kind = TKind::kEdit;
  step.Shape = &shape;
  step.Name = !reshaped                     ? TStepName::kRecolour
              : fOpen->Edit == TEdit::kMove ? TStepName::kMove
                                            : TStepName::kReshape;
  step.Before = fOpen->Corners;
  step.After = corners;
  step.ColoursBefore = fOpen->Colours;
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
  fOpen->Corners = corners;
  fOpen->Colours = colours;
  Push(std::move(step));
}

void THistory::RecordKeyMove(const TCorners& corners) {
  TMeta* shape = fOpen->Shape;
  const TCorners before = fOpen->Corners;
  fOpen->Corners = corners;
  const bool joins = fKeyMoveRun && fDone == fSteps.size() && fDone > 0 &&
                     fSteps.back().Kind == TKind::kEdit && fSteps.back().Shape == shape;
  if (!joins) {
    TStep step;
    step.Kind = TKind::kEdit;
    step.Name = TStepName::kMove;
    step.Shape = shape;
    step.Before = before;
    step.After = corners;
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
  if (last.After == last.Before) {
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
  fKeyMoveRun = false;
  fSteps.erase(fSteps.begin() + static_cast<std::ptrdiff_t>(fDone), fSteps.end());
  if (fClean && *fClean > fDone) fClean.reset();
  fSteps.push_back(std::move(step));
  fDone = fSteps.size();
  if (fObserver) fObserver->StepDone(DescribeNewest());
  Changed();
}

void THistory::Apply(TStep& step, bool forward) {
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
        step.OwnedAll.clear();
      } else {
        step.OwnedAll.resize(step.Count);
        for (std::size_t i = step.Count; i-- > 0;) step.OwnedAll[i] = TakeAt(step.Index + i);
      }
      break;
    case TKind::kEdit:
      SetCorners(*step.Shape, forward ? step.After : step.Before);
      SetColours(*step.Shape, forward ? step.ColoursAfter : step.ColoursBefore);
      Report({TListChange::TKind::kChanged, step.Shape, 0});
      break;
    case TKind::kResize:
      fSize = forward ? step.SizeAfter : step.SizeBefore;
      if (OnResize) OnResize(fSize);
      break;
  }
}

TMeta* THistory::Listed(const TStep& step) const {
  return step.Owned || !step.OwnedAll.empty() ? nullptr : step.Shape;
}

// An open edit (a colour sweep still held) is recorded first, so that it is what goes back.
std::optional<TMeta*> THistory::Undo() {
  if (fBusy) return std::nullopt;
  EndEdit();
  if (!CanUndo()) return std::nullopt;
  fKeyMoveRun = false;
  TStep& step = fSteps[--fDone];
  Apply(step, false);
  if (fObserver) fObserver->Undone();
  Changed();
  return Listed(step);
}

std::optional<TMeta*> THistory::Redo() {
  if (fBusy) return std::nullopt;
  EndEdit();
  if (!CanRedo()) return std::nullopt;
  fKeyMoveRun = false;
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

bool THistory::OpenEditChanged() const {
  return fOpen && (CornersOf(*fOpen->Shape) != fOpen->Corners ||
                   ColoursOf(*fOpen->Shape) != fOpen->Colours);
}

void THistory::MarkClean() {
  CloseOpenEditSoFar();
  fKeyMoveRun = false;
  fClean = fDone;
  if (fObserver) fObserver->MarkedClean();
  Changed();
}

bool THistory::RestoreCleanPoint(std::optional<std::size_t> done) {
  if (done && *done > fSteps.size()) return false;
  fClean = done;
  Changed();
  return true;
}

void THistory::Clear() {
  Report({TListChange::TKind::kReset, nullptr, 0});
  fOpen.reset();
  fKeyMoveRun = false;
  fSteps.clear();
  fSteps.shrink_to_fit();
  fDone = 0;
  fClean = 0;
  if (fObserver) fObserver->Cleared(fMetas);
  Changed();
}

std::size_t THistory::MemoryBytes() const {
  std::size_t bytes = fSteps.capacity() * sizeof(TStep);
  for (const TStep& step : fSteps) {
    if (step.Owned) bytes += ObjectSize(KindOf(*step.Owned));
    bytes += step.OwnedAll.capacity() * sizeof(std::unique_ptr<TMeta>);
    for (const auto& shape : step.OwnedAll) bytes += ObjectSize(KindOf(*shape));
  }
  return bytes;
}

TStepInfo THistory::DescribeStep(const TStep& step, const TShapeData& data) {
  TStepInfo info;
  info.Name = step.Name;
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
      // Described shape by shape by DescribeAppendAll.
      break;
    case TKind::kEdit: {
      change.Op = TStepChange::TOp::kChange;
      const TShapeData now = TShapeData::Of(*step.Shape);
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
  return DescribeStep(step, step.Shape ? TShapeData::Of(*step.Shape) : TShapeData{});
}

// The shapes the steps inserted or erased may have changed since, through later steps; so the
// plain picture is walked back through the done steps and forward through the undone ones,
// and each step takes its shape as the walk finds it there.
std::vector<TStepInfo> THistory::Describe(std::vector<TShapeData>& base) const {
  TPictureSize baseSize;
  return Describe(base, baseSize);
}

std::vector<TStepInfo> THistory::Describe(std::vector<TShapeData>& base, TPictureSize& baseSize) const {
  std::vector<TStepInfo> steps(fSteps.size());
  std::vector<TShapeData> list;
  list.reserve(fMetas.size());
  for (const auto& shape : fMetas) list.push_back(TShapeData::Of(*shape));
  // Edit steps recorded while no record was kept do not know their place: the walk then also
  // follows the shapes themselves, to find it.
  const bool finding = std::any_of(fSteps.begin(), fSteps.end(), [](const TStep& step) {
    return step.Kind == TKind::kEdit && !step.Placed;
  });
  std::vector<const TMeta*> shapes, current;
  if (finding)
    for (const auto& shape : fMetas) current.push_back(shape.get());
  const auto follow = [&](const TStep& step, TStepInfo& info, bool forward) {
    if (!finding) return;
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
      case TKind::kAppendAll:
        if (forward) {
          for (std::size_t i = 0; i < step.Count; ++i)
            shapes.insert(at(step.Index + i), step.OwnedAll[i].get());
        } else {
          shapes.erase(at(step.Index), at(step.Index + step.Count));
        }
        break;
      case TKind::kEdit:
        if (!step.Placed)
          info.Changes.front().Index = static_cast<std::size_t>(
              std::find(shapes.begin(), shapes.end(), step.Shape) - shapes.begin());
        break;
      case TKind::kResize:
        break;
    }
  };
  std::vector<TShapeData> walk = list;
  shapes = current;
  baseSize = fSize;
  for (std::size_t i = fDone; i-- > 0;) {
    const TStep& step = fSteps[i];
    if (step.Kind == TKind::kResize) baseSize = step.SizeBefore;
    TShapeData data;
    if (step.Kind == TKind::kAppend)
      data = walk[step.Index];
    else if (step.Kind == TKind::kRemove)
      data = TShapeData::Of(*step.Owned);
    if (step.Kind == TKind::kAppendAll) {
      steps[i] = DescribeAppendAll(
          step, std::vector<TShapeData>(walk.begin() + static_cast<std::ptrdiff_t>(step.Index),
                                        walk.begin() + static_cast<std::ptrdiff_t>(step.Index + step.Count)));
    } else {
      steps[i] = DescribeStep(step, data);
    }
    follow(step, steps[i], false);
    ApplyStep(walk, steps[i], false);
  }
  base = walk;
  walk = list;
  shapes = current;
  for (std::size_t i = fDone; i < fSteps.size(); ++i) {
    const TStep& step = fSteps[i];
    TShapeData data;
    if (step.Kind == TKind::kAppend)
      data = TShapeData::Of(*step.Owned);
    else if (step.Kind == TKind::kRemove)
      data = walk[step.Index];
    if (step.Kind == TKind::kAppendAll) {
      std::vector<TShapeData> shapes;
      for (const auto& shape : step.OwnedAll) shapes.push_back(TShapeData::Of(*shape));
      steps[i] = DescribeAppendAll(step, shapes);
    } else {
      steps[i] = DescribeStep(step, data);
    }
    follow(step, steps[i], true);
    ApplyStep(walk, steps[i], true);
  }
  return steps;
}

bool THistory::Replay(const TStepInfo& info, TImage* image) {
  const TStepName name = info.Name;
  // Several shapes put on top in one step (a paste of several).
  if (info.Changes.size() > 1) {
    std::vector<std::unique_ptr<TMeta>> shapes;
    for (std::size_t i = 0; i < info.Changes.size(); ++i) {
      const TStepChange& change = info.Changes[i];
      if (change.Op != TStepChange::TOp::kInsert || change.Index != fMetas.size() + i)
        return false;
      shapes.push_back(change.After.Make(image));
    }
    AppendAll(std::move(shapes), name);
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
      if (a >= size || b >= size || (a + 1 != b && b + 1 != a)) return false;
      Swap(a, b, name);
      return true;
    }
    case TStepChange::TOp::kResize:
      if (change.SizeBefore != fSize || change.SizeAfter == fSize || !change.SizeAfter.Valid())
        return false;
      Resize(change.SizeAfter);
      return true;
    case TStepChange::TOp::kChange: {
      if (!listedIs(change.Before) || change.Before == change.After) return false;
      if (change.Before.Kind != change.After.Kind) return false;
      TMeta& shape = *fMetas[change.Index];
      EndEdit();
      BeginEdit(&shape, name == TStepName::kMove                        ? TEdit::kMove
                        : change.Before.Corners == change.After.Corners ? TEdit::kRecolour
                                                                        : TEdit::kReshape);
      change.After.ApplyTo(shape);
      EndEdit();  // records the step: the shape changed
      fSteps[fDone - 1].Index = change.Index;
      fSteps[fDone - 1].Placed = true;
      return true;
    }
  }
  return false;
}

bool THistory::ReplayAmend(const std::optional<TStepInfo>& step, TImage* image) {
  // Only a run of key moves is amended, and a run always ends before the clean point is marked.
  if (fBusy || fOpen || fDone == 0 || fDone != fSteps.size() || fClean == fDone ||
      fSteps.back().Kind != TKind::kEdit)
    return false;
  TStep last = std::move(fSteps.back());
  fSteps.pop_back();
  --fDone;
  Apply(last, false);
  if (!step || Replay(*step, image)) {
    fKeyMoveRun = false;
    Changed();
    return true;
  }
  Apply(last, true);
  fSteps.push_back(std::move(last));
  ++fDone;
  return false;
}
