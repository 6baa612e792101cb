#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "editor/history/list_change.h"
#include "editor/repaint/shape_index.h"
#include "platform/graphics/bitmap.h"
#include "shapes/meta.h"

// During a drag one shape changes from frame to frame and every other shape stays as it is.
// What all the others paint is then the same in every frame, however many they are: it is
// kept, as a raster of the picture without the dragged shape, and a frame copies the damage
// from it and paints over it only the dragged shape and the shapes above it that reach the
// damage, in list order. Where a shape above writes a pixel it is the last to write it; where
// none does, the kept raster holds what the shapes below left, and the dragged shape's pixels
// go over that. So the frame equals painting every shape in list order.
//
// The raster is kept once two repaints in a row each followed changes of one and the same
// shape and of nothing else; any other change of the list lets it go.
class TDragCache final {
 public:
  // Takes note of a change of the list, as the repaint's record is told of it (a new picture
  // or a cleared one is a reset, which lets the kept raster go).
  // Inline: a change of a selection of thousands reports each of its shapes.
  void Note(const TListChange& change) {
    if (change.Kind == TListChange::TKind::kChanged && (fOnly == nullptr || fOnly == change.Shape))
      fOnly = change.Shape;
    else
      fMixed = true;
    // The kept raster holds every shape but the held one as it was.
    if (fKept && (change.Kind != TListChange::TKind::kChanged || change.Shape != fHeld))
      fKept.reset();
  }

  // Paints `damage` (not empty) of the image's raster as PaintTheCheaperWay would, from the kept
  // raster, when it can: then true. False, the raster left as it is, when it cannot. Either
  // way it ends the changes noted since the last call. `index` must file `shapes` as they are now
  // (the record's, after its Damage). The canvas's clip is left unset.
  bool Paint(TImage& image, const std::vector<std::unique_ptr<TMeta>>& shapes,
             const TShapeIndex& index, const TRect& damage);

  // The shape whose frames are painted from the kept raster; none when nothing is kept.
  const TMeta* Held() const { return fKept ? fHeld : nullptr; }

 private:
  // Puts in fAbove fHeld and the shapes above it whose boxes meet `area` (in the raster), from
  // the top down; false when there are too many to be worth it.
  bool FindAbove(const std::vector<std::unique_ptr<TMeta>>& shapes, const TShapeIndex& index,
                 const TRect& area);
  // Paints `area` (in the raster) as the kept raster and the shapes of fAbove give it.
  void PaintFrame(TImage& image, const TRect& area);

  // Changes noted since the last Paint: those of fOnly alone, unless fMixed.
  const TMeta* fOnly = nullptr;
  bool fMixed = false;
  // The shape that alone changed before the last Paint; only compared, never looked at.
  const TMeta* fLastOnly = nullptr;

  const TMeta* fHeld = nullptr;    // Every other shape is in fKept, when there is one.
  std::unique_ptr<TBitmap> fKept;  // None when nothing is kept.
  std::vector<TMeta*> fAbove;      // Working storage of a frame.
};
