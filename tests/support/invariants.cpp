/*
 * Tests the editor state of a form rule by rule and returns a sentence for the first rule that
 * fails, or an empty string. CheckInvariants runs the tool code, the creation state, the shape
 * list, the handle code and the picture size in that order, so a state with several faults reports
 * just the earliest. The form is taken by const reference and the checks keep no state between
 * calls.
 */
#include "tests/support/invariants.h"

#include <cstddef>
#include <memory>
#include <unordered_set>
#include <vector>

namespace {

std::string Shape(std::size_t index) { return "shape " + std::to_string(index); }

std::string CheckList(const TForm1& form) {
  std::unordered_set<const TMeta*> seen;
  const std::vector<std::unique_ptr<TMeta>>& metas = form.Metas();
  for (std::size_t i = 0; i < metas.size(); ++i) {
    const TMeta* shape = metas[i].get();
    // This has to come before the tests below, which dereference the entry.
    if (!shape) return "entry " + std::to_string(i) + " of the shape list is empty";
    if (!seen.insert(shape).second) return Shape(i) + " is listed twice";
    if (shape->fImage != &form.Image1) return Shape(i) + " paints on another drawing area";
    if (shape == form.Meta() && !shape->fSelected) return Shape(i) + " is current but not selected";
    // The shape being created is selected but stays out of the list, so a selected entry here is a
    // leftover from before the drag.
    if (shape->fSelected && form.IsDown()) return Shape(i) + " is selected during a creation drag";
    if (shape->fSelected && !form.Meta()) return Shape(i) + " is selected but none is current";
  }
  return {};
}

bool Listed(const TForm1& form, const TMeta* shape) {
  for (const std::unique_ptr<TMeta>& listed : form.Metas())
    if (listed.get() == shape) return true;
  return false;
}

std::string CheckCreation(const TForm1& form) {
  const TMeta* creating = form.Creating();
  // Past this test the flag and the pointer agree, so the rest branches on the pointer alone.
  if (form.IsDown() != (creating != nullptr))
    return form.IsDown() ? "fDown is set without a shape under creation"
                         : "a shape under creation exists while fDown is clear";
  if (creating) {
    if (form.Meta() != creating)
      return "during a creation drag the current shape is not the shape under creation";
    if (Listed(form, creating)) return "the shape under creation is listed";
    if (creating->fImage != &form.Image1)
      return "the shape under creation paints on another drawing area";
    // CheckList looks at listed shapes only, so it would miss this one.
    if (!creating->fSelected) return "the shape under creation is current but not selected";
  } else if (form.Meta() && !Listed(form, form.Meta())) {
    return "outside a creation drag the current shape is not listed";
  }
  return {};
}

}  // namespace

std::string CheckInvariants(const TForm1& form, bool pressSinceRelease) {
  if (form.Function() < 0 || form.Function() > 5)
    return "the tool code is " + std::to_string(form.Function()) + ", outside 0..5";
  if (std::string fault = CheckCreation(form); !fault.empty()) return fault;
  if (std::string fault = CheckList(form); !fault.empty()) return fault;
  if (form.MetaMove() < kNoHandle || form.MetaMove() > kInterior)
    return "fMetaMove is " + std::to_string(form.MetaMove()) + ", not a handle code";
  // With a press since the last release, a code such as 3 passes; without one, only kNoHandle
  // does.
  if (!pressSinceRelease && form.MetaMove() != kNoHandle)
    return "fMetaMove is " + std::to_string(form.MetaMove()) + " outside a handle drag";
  const TPictureSize size = form.PictureSize();
  const TPictureSize raster = form.Image1.PictureSize();
  if (!size.Valid()) return "the picture's size is out of range";
  if (!(raster == size))
    return "the raster is " + std::to_string(raster.Width) + " x " + std::to_string(raster.Height) +
           " but the picture " + std::to_string(size.Width) + " x " + std::to_string(size.Height);
  return {};
}
