#include "editor/repaint/paint_record.h"

#include <algorithm>
#include <cstring>
#include <typeinfo>

void TPaintRecord::Clear() {
  fEntries.clear();
  fMarked.clear();
  fRemoved = {};
  fCopy.reset();
  fWhole = true;
  fOther = false;
}

void TPaintRecord::Mark(const TMeta* shape) {
  // A shape is usually reported several times between repaints (every move of a drag); once
  // in the list is enough when it is the last one reported.
  if (fMarked.empty() || fMarked.back() != shape) fMarked.push_back(shape);
}

void TPaintRecord::Note(const TListChange& change,
                        const std::vector<std::unique_ptr<TMeta>>& shapes) {
  if (fWhole) {
    // Nothing is kept until the next whole repaint, which files everything again.
    return;
  }
  switch (change.Kind) {
    case TListChange::TKind::kInserted:
      fIndex.Inserted(shapes, change.Index);
      Mark(change.Shape);
      break;
    case TListChange::TKind::kRemoved: {
      fIndex.Removed(change.Shape);
      const auto it = fEntries.find(change.Shape);
      if (it != fEntries.end()) {
        fRemoved = UnionOf(fRemoved, it->second.Box);
        fEntries.erase(it);
      }
      break;
    }
    case TListChange::TKind::kChanged:
      Mark(change.Shape);
      break;
    case TListChange::TKind::kReset:
      fWhole = true;
      fMarked.clear();
      break;
  }
}

// TPaintRecord::BoxOf: a shape writes only these pixels, with l, r the smaller and larger of fLeft and fRight, and
// t, b those of fTop and fBottom:
//  - a rectangle or an ellipse, and the dashed selection frame, lie in columns l .. r - 1 and
//    rows t .. b - 1;
//  - a line's pixels step from (fLeft, fTop) towards (fRight, fBottom) and round to the nearest
//    pixel between them on the minor axis, so they lie in columns l .. r and rows t .. b;
//  - each handle square is centred on a corner or an edge middle, all within l .. r and
//    t .. b, and covers 3 pixels left of and above its centre and 2 right of and below it:
//    columns l - 3 .. r + 2 and rows t - 3 .. b + 2.
// So columns l - 3 .. r + 2 and rows t - 3 .. b + 2 hold all of them: the half-open box from
// (l - 3, t - 3) to (r + 3, b + 3). The sums are taken in 64 bits, where 32-bit corners cannot
// overflow, and the box is then cut to the raster, which makes it fit 32 bits again. (BoxOf
// is defined in the header, to be inlined.)

bool TPaintRecord::TEntry::SamePaint(const TEntry& other) const {
  return Kind == other.Kind && Transparent == other.Transparent && Selected == other.Selected &&
         Fore == other.Fore && Back == other.Back && Left == other.Left && Top == other.Top &&
         Right == other.Right && Bottom == other.Bottom;
}

TPaintRecord::TEntry TPaintRecord::EntryOf(const TMeta& shape, std::int32_t width,
                                           std::int32_t height) {
  TEntry e;
  const std::type_info& type = typeid(shape);
  if (type == typeid(TMetaLine)) {
    e.Kind = TKind::kLine;
  } else if (type == typeid(TMetaElps)) {
    e.Kind = TKind::kEllipse;
    e.Transparent = static_cast<const TMetaElps&>(shape).fTransparent;
  } else if (type == typeid(TMetaRect)) {
    e.Kind = TKind::kRectangle;
    e.Transparent = static_cast<const TMetaRect&>(shape).fTransparent;
  }
  e.Selected = shape.fSelected;
  e.Fore = shape.fForeColor;
  // A hollow figure and a line never use their fill colour.
  e.Back = e.Kind == TKind::kLine || e.Transparent ? 0 : shape.fBackColor;
  e.Left = shape.fLeft;
  e.Top = shape.fTop;
  e.Right = shape.fRight;
  e.Bottom = shape.fBottom;
  e.Box = BoxOf(shape, width, height);
  return e;
}

TRect TPaintRecord::Damage(const std::vector<std::unique_ptr<TMeta>>& shapes,
                           const TBitmap& raster, const TRect& written) {
  const std::int32_t width = raster.Width();
  const std::int32_t height = raster.Height();
  const TRect whole{0, 0, width, height};
  if (fWhole || !fCopy || fCopy->Width() != width || fCopy->Height() != height || fOther) {
    fEntries.clear();
    fEntries.reserve(shapes.size());
    fOther = false;
    for (const std::unique_ptr<TMeta>& shape : shapes) {
      const TEntry e = EntryOf(*shape, width, height);
      fOther = fOther || e.Kind == TKind::kOther;
      fEntries[shape.get()] = e;
    }
    fIndex.Reset(shapes, width, height);
    fMarked.clear();
    fRemoved = {};
    fWhole = false;
    return whole.Empty() ? TRect{} : whole;
  }

  TRect damage = UnionOf(Differences(raster, written), fRemoved);
  fRemoved = {};
  // Only listed shapes are looked at: a reported shape that has left the list since may be
  // gone, and its box was counted when it left.
  for (const TMeta* marked : fMarked) {
    if (!fIndex.Contains(marked)) continue;
    const TEntry now = EntryOf(*marked, width, height);
    fOther = fOther || now.Kind == TKind::kOther;
    const auto [it, added] = fEntries.try_emplace(marked, now);
    if (added) {
      damage = UnionOf(damage, now.Box);
      fIndex.Update(*marked);
      continue;
    }
    if (it->second.SamePaint(now)) continue;
    damage = UnionOf(damage, UnionOf(it->second.Box, now.Box));
    fIndex.Update(*marked);
    it->second = now;
  }
  fMarked.clear();
  return fOther ? whole : damage;
}

bool TPaintRecord::ShapesThatMayHaveBox(const TRect& box, std::vector<const TMeta*>& found) const {
  if (fWhole || !fIndex.Ready()) return false;
  fIndex.WithBox(box, found);
  // A reported shape that has left the list since may be gone: only listed ones are looked at.
  for (const TMeta* marked : fMarked)
    if (fIndex.Contains(marked)) found.push_back(marked);
  return true;
}

void TPaintRecord::Painted(const TBitmap& raster, const TRect& area) {
  if (!fCopy || fCopy->Width() != raster.Width() || fCopy->Height() != raster.Height()) {
    fCopy = std::make_unique<TBitmap>(raster);
    return;
  }
  CopyArea(raster, *fCopy, area);
}

std::size_t TPaintRecord::MemoryBytes() const {
  // A node of the map holds its pair and a link; each bucket a pointer.
  return fIndex.MemoryBytes() +
         fEntries.size() * (sizeof(std::pair<const TMeta*, TEntry>) + 2 * sizeof(void*)) +
         fEntries.bucket_count() * sizeof(void*) + fMarked.capacity() * sizeof(const TMeta*);
}

TRect TPaintRecord::Differences(const TBitmap& raster, const TRect& area) const {
  const TRect part{std::max(area.Left, 0), std::max(area.Top, 0),
                   std::min(area.Right, raster.Width()), std::min(area.Bottom, raster.Height())};
  if (part.Empty()) return {};
  const auto rowBytes = static_cast<std::size_t>(part.Right - part.Left) * sizeof(Pixel);
  TRect found;
  for (std::int32_t y = part.Top; y < part.Bottom; ++y) {
    const Pixel* now = raster.Row(y);
    const Pixel* was = fCopy->Row(y);
    if (std::memcmp(now + part.Left, was + part.Left, rowBytes) == 0) continue;
    std::int32_t first = part.Left;
    while (now[first] == was[first]) ++first;
    std::int32_t last = part.Right - 1;
    while (now[last] == was[last]) --last;
    found = UnionOf(found, TRect{first, y, last + 1, y + 1});
  }
  return found;
}
