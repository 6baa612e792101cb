#include "editor/repaint/paint_record.h"

#include <algorithm>
#include <cstring>

void TPaintRecord::Clear() {
  fEntries.clear();
  fCopy.Clear();
  StartWhole();
}

void TPaintRecord::NoteListChange(const TListChange& change,
                                  const std::vector<std::unique_ptr<TMeta>>& shapes) {
  if (fWhole) {
    if (change.Kind == TListChange::TKind::kReset)
      StartWhole();
    else
      Count(change.Shape);
    return;
  }
  switch (change.Kind) {
    case TListChange::TKind::kInserted: {
      const std::uint64_t resets = fIndex.Resets();
      fIndex.Inserted(shapes, change.Index);
      Mark(change.Shape);
      // The entries follow the index's numbers: numbered afresh, they no longer fit.
      if (fIndex.Resets() != resets) StartWhole();
      break;
    }
    case TListChange::TKind::kRemoved: {
      const std::uint32_t id = fIndex.IdOf(change.Shape);
      if (id < fEntries.size() && fEntries[id].Shape == change.Shape) {
        fRemoved = UnionOf(fRemoved, fEntries[id].Box);
        fEntries[id] = TEntry{};
      }
      fIndex.Removed(change.Shape);
      break;
    }
    case TListChange::TKind::kChanged:
      Mark(change.Shape);
      break;
    case TListChange::TKind::kReset:
      StartWhole();
      break;
  }
}

bool TPaintRecord::TEntry::SamePaint(const TEntry& other) const {
  return Kind == other.Kind && Selected == other.Selected && Fore == other.Fore &&
         Back == other.Back && Left == other.Left && Top == other.Top && Right == other.Right &&
         Bottom == other.Bottom;
}

TPaintRecord::TEntry TPaintRecord::EntryOf(const TMeta& shape, const TRect& box) {
  TEntry e;
  e.Shape = &shape;
  e.Kind = KindOf(shape);
  e.Selected = shape.fSelected;
  e.Fore = shape.fForeColor;
  // A hollow figure and a line never use their fill colour.
  e.Back = IsFilled(e.Kind) ? shape.fBackColor : 0;
  e.Left = shape.fLeft;
  e.Top = shape.fTop;
  e.Right = shape.fRight;
  e.Bottom = shape.fBottom;
  e.Box = box;
  return e;
}

TRect TPaintRecord::Damage(const std::vector<std::unique_ptr<TMeta>>& shapes, const TBitmap& raster,
                           const TRect& written) {
  const std::int32_t width = raster.Width();
  const std::int32_t height = raster.Height();
  const TRect whole{0, 0, width, height};
  // When a good part of the list changed (a move of a large selection), filing each changed
  // shape again costs more than filing every shape afresh, and the damage is most of the
  // raster anyway; and while such changes follow one another (a run of arrow keys, then
  // Deselect), filing at all costs more than painting the whole raster from the list. So the
  // index and the entries are left behind, and filed afresh at the first repaint after fewer
  // changes.
  constexpr std::size_t kManyChanged = 4096;
  const auto many = [&](std::size_t changed) {
    return changed > kManyChanged && changed * 4 > shapes.size();
  };
  const bool sameRaster = fCopy.Fits(width, height);
  if (sameRaster && (fWhole ? many(fChangedSinceWhole) : many(fMarked.size()))) {
    fIndex.Forget();
    StartWhole();
    return whole.Empty() ? TRect{} : whole;
  }
  if (fWhole || !sameRaster) {
    if (!sameRaster || fIndex.Width() != width || fIndex.Height() != height)
      fIndex.Reset(shapes, width, height);
    else
      fIndex.RefileAll(shapes);
    EnterAll(shapes);
    fMarked.clear();
    fRemoved = {};
    fWhole = false;
    return whole.Empty() ? TRect{} : whole;
  }

  TRect damage = UnionOf(fCopy.Differences(raster, written), fRemoved);
  fRemoved = {};
  // Only listed shapes are looked at: a reported shape that has left the list since may be
  // gone, and its box was counted when it left.
  for (const TMeta* marked : fMarked) {
    const std::uint32_t id = fIndex.IdOf(marked);
    if (id == TPointerIds::kNone) continue;
    if (id >= fEntries.size()) fEntries.resize(fIndex.IdLimit());
    TEntry& was = fEntries[id];
    const TEntry now = EntryOf(*marked, BoxOf(*marked, width, height));
    if (was.Shape != marked) {
      damage = UnionOf(damage, now.Box);
    } else if (was.SamePaint(now)) {
      continue;
    } else {
      damage = UnionOf(damage, UnionOf(was.Box, now.Box));
    }
    fIndex.Update(*marked, now.Box);
    was = now;
  }
  fMarked.clear();
  return damage;
}

void TPaintRecord::EnterAll(const std::vector<std::unique_ptr<TMeta>>& shapes) {
  fEntries.resize(shapes.size());
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    if (i + 8 < shapes.size()) __builtin_prefetch(shapes[i + 8].get());
    fEntries[i] = EntryOf(*shapes[i], fIndex.BoxOfId(static_cast<std::uint32_t>(i)));
  }
}

bool TPaintRecord::ShapesThatMayHaveBox(const TRect& box, std::vector<const TMeta*>& found) const {
  if (fWhole || !fIndex.Ready()) return false;
  fIndex.WithBox(box, found);
  // A reported shape that has left the list since may be gone: only listed ones are looked at.
  for (const TMeta* marked : fMarked)
    if (fIndex.Contains(marked)) found.push_back(marked);
  return true;
}

bool TPaintRecord::ShapesThatMayLieWithin(const TRect& area,
                                          std::vector<TShapeIndex::TFound>& found) const {
  if (fWhole || !fIndex.Ready()) return false;
  fIndex.Inside(area, found);
  for (const TMeta* marked : fMarked) {
    const std::uint32_t id = fIndex.IdOf(marked);
    if (id == TPointerIds::kNone) continue;
    found.push_back(TShapeIndex::TFound{fIndex.KeyOf(marked), const_cast<TMeta*>(marked),
                                        fIndex.BoxOfId(id), false});
  }
  return true;
}

void TPaintRecord::Painted(const TBitmap& raster, const TRect& area) {
  fCopy.Painted(raster, area);
}

std::size_t TPaintRecord::MemoryBytes() const {
  return fIndex.MemoryBytes() + fEntries.capacity() * sizeof(TEntry) +
         fMarked.capacity() * sizeof(const TMeta*);
}
