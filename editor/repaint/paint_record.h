#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "editor/history/list_change.h"
#include "editor/repaint/saved_tiles.h"
#include "editor/repaint/shape_index.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "shapes/box.h"
#include "shapes/kind.h"
#include "shapes/meta.h"

// What the last repaint left on the drawing area, so that the next one paints only the part
// that changed since: each listed shape as it was painted (its class, corners, colours, fill
// and selection), what it left on the raster (TSavedTiles), and the spatial index of the
// listed shapes.
//
// A repaint that paints every listed shape in order on the surface colour makes each pixel
// the last write of the last shape that writes it, and what a shape writes depends only on
// its class, corners, colours, fill and selection. So where no shape that was added, removed,
// changed or moved in the order can write, the new repaint equals the old one, and the raster
// still holds it if nothing else wrote there: the raster is compared with what the repaint
// left, saved before anything else wrote (Saving), which catches the shape that a finished
// creation drag draws at once and anything else.
//
// Which shapes changed is not found by looking at every shape: the list's editor reports each
// change (Note), and only the shapes reported since the last repaint are looked at.
class TPaintRecord final {
 public:
  // Forgets the last repaint, so that the next damage is the whole raster.
  void Clear();

  // Takes note of a change of `shapes` (the list as it is after the change). A changed shape
  // is looked at only by the next Damage, so a change may be reported before it is made.
  void Note(const TListChange& change, const std::vector<std::unique_ptr<TMeta>>& shapes) {
    // Inline, the report of a shape changed in place: a selection of thousands reports each
    // of its shapes.
    if (change.Kind != TListChange::TKind::kChanged) return NoteListChange(change, shapes);
    if (fWhole)
      Count(change.Shape);
    else
      Mark(change.Shape);
  }

  // The part of `raster` that must be painted again to show `shapes`: the boxes (see BoxOf) of
  // every shape added, removed or changed since the last repaint, and of those whose place in
  // the order changed, together with every pixel where `raster` no longer holds what the last
  // repaint left. Such pixels are looked for only in `written`, which must hold every pixel
  // written since the last repaint other than by the repaint (see TImage::TakeWritten). Then
  // records `shapes` as painted. Empty (all zero) when nothing changed; the whole raster at
  // first, after Clear or a reset of the list, and when thousands of shapes changed (then the
  // index is not Ready until a repaint after fewer changes files everything afresh).
  TRect Damage(const std::vector<std::unique_ptr<TMeta>>& shapes, const TBitmap& raster,
               const TRect& written);

  // Records `area` of `raster` as what the repaint left there.
  void Painted(const TBitmap& raster, const TRect& area);
  // Must be called before anything other than the repaint writes `area` of `raster`: keeps
  // what the repaint left there, so that the next damage finds what was changed.
  void Saving(const TBitmap& raster, const TRect& area) { fCopy.Save(raster, area); }

  // The listed shapes as of the last Damage, by place on the raster and in the order.
  const TShapeIndex& Index() const { return fIndex; }

  // Appends to `found` every listed shape whose box (see shapes/box.h: BoxOf) may be `box` now:
  // those the index files with that box, and every shape reported since the last repaint, whose
  // place it may not know yet; without looking at the other shapes. False when it cannot tell
  // (nothing recorded since a reset of the list), and the caller must look at every shape.
  bool ShapesThatMayHaveBox(const TRect& box, std::vector<const TMeta*>& found) const;

  // Appends to `found` every listed shape whose box may lie wholly within `area` now: those the
  // index files there, and every shape reported since the last repaint, whose place it may not
  // know yet (given with the box it is filed under); without looking at the others. False
  // when it cannot tell (nothing recorded since a reset of the list).
  bool ShapesThatMayLieWithin(const TRect& area, std::vector<TShapeIndex::TFound>& found) const;

  // The bytes the record and its index hold for the shapes (not the raster's copy).
  std::size_t MemoryBytes() const;

 private:
  struct TEntry {
    const TMeta* Shape = nullptr;  // whose entry it is; none for a free number
    TShapeKind Kind = TShapeKind::kLine;
    bool Selected = false;
    TColor Fore = 0;
    TColor Back = 0;
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    TRect Box;

    // Equal when painting either writes the same pixels in the same colours.
    bool SamePaint(const TEntry& other) const;
  };

  // `box` is the shape's BoxOf for the raster.
  static TEntry EntryOf(const TMeta& shape, const TRect& box);
  // A shape is usually reported several times between repaints (every move of a drag); once
  // in the list is enough when it is the last one reported.
  void Mark(const TMeta* shape) {
    if (fMarked.empty() || fMarked.back() != shape) fMarked.push_back(shape);
  }
  // While fWhole nothing is kept until the next whole repaint; how many shapes changed till
  // then says whether filing them all again is worth it.
  void Count(const TMeta* shape) {
    if (shape == fLastCounted) return;
    fLastCounted = shape;
    ++fChangedSinceWhole;
  }
  // The next damage is the whole raster, and nothing is kept or counted till then.
  void StartWhole() {
    fWhole = true;
    fMarked.clear();
    fRemoved = {};
    fChangedSinceWhole = 0;
    fLastCounted = nullptr;
  }
  // Note of an insertion, a removal or a reset.
  void NoteListChange(const TListChange& change, const std::vector<std::unique_ptr<TMeta>>& shapes);
  // Makes every entry afresh from `shapes`, which the index has just filed and numbered 0, 1,
  // ... in list order, with the boxes it took.
  void EnterAll(const std::vector<std::unique_ptr<TMeta>>& shapes);

  // The listed shapes as painted, by their numbers in the index (TShapeIndex::IdOf).
  std::vector<TEntry> fEntries;
  std::vector<const TMeta*> fMarked;  // reported since the last repaint (maybe gone since)
  TRect fRemoved;                     // the boxes of shapes taken out since then
  TShapeIndex fIndex;
  TSavedTiles fCopy;   // Fits nothing until the first repaint, and after Clear.
  bool fWhole = true;  // the next damage is the whole raster
  // While fWhole: the shapes reported changed since (each run of reports of one shape once).
  std::size_t fChangedSinceWhole = 0;
  const TMeta* fLastCounted = nullptr;
};
