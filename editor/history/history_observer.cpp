/*
 * Turns shapes into plain values and back, and plays a step over a list of such values in either
 * direction. ApplyStep asks Fits about each change just before ApplyChange makes it, because a
 * change's index counts places in the list as the earlier changes left it.
 */
#include "editor/history/history_observer.h"

#include <utility>

TShapeData TShapeData::Of(const TMeta& shape) {
  TShapeData data;
  data.Kind = KindOf(shape);
  data.Corners = {shape.fLeft, shape.fTop, shape.fRight, shape.fBottom};
  data.Fore = shape.fForeColor;
  data.Back = shape.fBackColor;
  return data;
}

std::unique_ptr<TMeta> TShapeData::Make(TImage* image) const {
  std::unique_ptr<TMeta> shape = MakeShape(Kind, image);
  ApplyTo(*shape);
  return shape;
}

void TShapeData::ApplyTo(TMeta& shape) const {
  shape.fLeft = Corners[0];
  shape.fTop = Corners[1];
  shape.fRight = Corners[2];
  shape.fBottom = Corners[3];
  shape.fForeColor = Fore;
  shape.fBackColor = Back;
}

namespace {

bool Fits(const std::vector<TShapeData>& list, const TStepChange& change, bool forward) {
  // Undoing an erase puts a shape in and undoing an insertion takes one out: kErase with `forward`
  // false compares false with false, so it inserts.
  const bool inserting = (change.Op == TStepChange::TOp::kInsert) == forward;
  switch (change.Op) {
    case TStepChange::TOp::kInsert:
    case TStepChange::TOp::kErase:
      // An index equal to the size is allowed here, as it adds at the end; taking out needs an
      // existing place.
      if (inserting) return change.Index <= list.size();
      return change.Index < list.size() &&
             list[change.Index] ==
                 (change.Op == TStepChange::TOp::kInsert ? change.After : change.Before);
    case TStepChange::TOp::kSwap:
      return change.Index < list.size() && change.To < list.size();
    case TStepChange::TOp::kChange:
      return change.Index < list.size() &&
             list[change.Index] == (forward ? change.Before : change.After);
    case TStepChange::TOp::kResize:
      return true;
  }
  return false;
}

// Checks nothing itself, so Fits must have accepted the change for this list and direction first.
// A swap is its own inverse and ignores `forward`.
void ApplyChange(std::vector<TShapeData>& list, const TStepChange& change, bool forward) {
  const auto at = [&list](std::size_t i) { return list.begin() + static_cast<std::ptrdiff_t>(i); };
  const bool inserting = (change.Op == TStepChange::TOp::kInsert) == forward;
  switch (change.Op) {
    case TStepChange::TOp::kInsert:
    case TStepChange::TOp::kErase:
      if (inserting)
        list.insert(at(change.Index),
                    change.Op == TStepChange::TOp::kInsert ? change.After : change.Before);
      else
        list.erase(at(change.Index));
      break;
    case TStepChange::TOp::kSwap:
      std::swap(list[change.Index], list[change.To]);
      break;
    case TStepChange::TOp::kChange:
      list[change.Index] = forward ? change.After : change.Before;
      break;
    case TStepChange::TOp::kResize:
      break;
  }
}

}  // namespace

// A step of several changes is checked change by change as it goes; one that does not fit
// puts back what the step had changed so far.
bool ApplyStep(std::vector<TShapeData>& list, const TStepInfo& step, bool forward) {
  const std::size_t count = step.Changes.size();
  for (std::size_t done = 0; done < count; ++done) {
    const TStepChange& change = step.Changes[forward ? done : count - 1 - done];
    if (!Fits(list, change, forward)) {
      // The newest change goes back first. If undoing three changes fails at Changes[0], `done` is
      // 2 and Changes[1], then Changes[2], are made again; with `done` 0 the loop does nothing.
      for (std::size_t back = done; back-- > 0;)
        ApplyChange(list, step.Changes[forward ? back : count - 1 - back], !forward);
      return false;
    }
    ApplyChange(list, change, forward);
  }
  return true;
}
