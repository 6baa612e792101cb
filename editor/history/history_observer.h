#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "editor/history/step_name.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/color.h"
#include "shapes/kind.h"
#include "shapes/meta.h"

// A shape as plain values: what a step needs to make it again or recognise it.
struct TShapeData {
  TShapeKind Kind = TShapeKind::kLine;
  std::array<std::int32_t, 4> Corners{};  // fLeft, fTop, fRight, fBottom
  TColor Fore = 0;
  TColor Back = 0;

  friend bool operator==(const TShapeData&, const TShapeData&) = default;

  static TShapeData Of(const TMeta& shape);
  // A new shape of this kind, corners and colours on `image`; not selected.
  std::unique_ptr<TMeta> Make(TImage* image) const;
  // Gives `shape` these corners and colours (its kind stays).
  void ApplyTo(TMeta& shape) const;
};

// One step of the history as plain values, whatever made it: the changes that doing it makes
// to the list, in order. Undoing it makes their inverses in reverse order.
struct TStepChange {
  enum class TOp : std::uint8_t {
    kInsert,  // Index: where After goes in
    kErase,   // Index: where Before is taken out
    kSwap,    // Index and To trade places
    kChange,  // Index: the shape there goes from Before to After
    kResize,  // the picture goes from SizeBefore to SizeAfter; the list stays
  };
  TOp Op = TOp::kInsert;
  std::size_t Index = 0;
  std::size_t To = 0;
  TShapeData Before;
  TShapeData After;
  TPictureSize SizeBefore;
  TPictureSize SizeAfter;

  friend bool operator==(const TStepChange&, const TStepChange&) = default;
};

struct TStepInfo {
  TStepName Name = TStepName::kCreateLine;
  std::vector<TStepChange> Changes;

  friend bool operator==(const TStepInfo&, const TStepInfo&) = default;
};

// Applies `step` to a list of plain shapes, forward (do) or backward (undo). False, with the
// list unchanged, when the step does not fit the list (a place out of range, a shape that is
// not the one the step expects).
bool ApplyStep(std::vector<TShapeData>& list, const TStepInfo& step, bool forward);

// Told of everything the history records, so that a record of it can be kept elsewhere (the
// recovery journal) without the history doing any input or output of its own.
class THistoryObserver {
 public:
  virtual ~THistoryObserver() = default;
  // A step was recorded; it is now the last done step and nothing can be redone.
  virtual void StepDone(const TStepInfo& step) = 0;
  // The last step, done with nothing to redo after it, became `step` (a run of arrow-key moves
  // of one shape grew), or went when there is none (the run came back to where it started).
  // The history is already in its new state: one event for the whole change.
  virtual void LastStepAmended(const std::optional<TStepInfo>& step) = 0;
  virtual void Undone() = 0;
  virtual void Redone() = 0;
  // The current state was marked clean (a save).
  virtual void MarkedClean() = 0;
  // The history was forgotten and `metas` is the new, clean picture (new, open), of the
  // history's Size().
  virtual void Cleared(const std::vector<std::unique_ptr<TMeta>>& metas) = 0;
};
