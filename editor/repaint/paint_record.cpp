#include "editor/repaint/paint_record.h"

#include <algorithm>
#include <cstring>

void TPaintRecord::Clear() {
  fEntries.clear();
  fMarked.clear();
  fRemoved = {};
  fCopy.reset();
  fWhole = true;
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

bool TPaintRecord::TEntry::SamePaint(const TEntry& other) const {
  return Kind == other.Kind && Selected == other.Selected && Fore == other.Fore &&
         Back == other.Back && Left == other.Left && Top == other.Top && Right == other.Right &&
         Bottom == other.Bottom;
}

TPaintRecord::TEntry TPaintRecord::EntryOf(const TMeta& shape, std::int32_t width,
                                           std::int32_t height) {
  TEntry e;
  e.Kind = KindOf(shape);
  e.Selected = shape.fSelected;
  e.Fore = shape.fForeColor;
  // A hollow figure and a line never use their fill colour.
  e.Back = IsFilled(e.Kind) ? shape.fBackColor : 0;
  e.Left = shape.fLeft;
  e.Top = shape.fTop;
  e.Right = shape.fRight;
  e.Bottom = shape.fBottom;
  e.Box = BoxOf(shape, width, height);
  return e;
}

TRect TPaintRecord::Damage(const std::vector<std::unique_ptr<TMeta>>& shapes, const TBitmap& raster,
                           const TRect& written) {
  const std::int32_t width = raster.Width();
  const std::int32_t height = raster.Height();
  const TRect whole{0, 0, width, height};
  // When a good part of the list changed (a move of a large selection), filing each changed
  // shape again in the index costs far more than filing every shape afresh, and the damage is
  // most of the raster anyway.
  constexpr std::size_t kManyMarked = 4096;
  const bool many = fMarked.size() > kManyMarked && fMarked.size() * 4 > shapes.size();
  const bool sameRaster = fCopy && fCopy->Width() == width && fCopy->Height() == height;
  if (fWhole || many || !sameRaster) {
    // The entries still follow the list (every removal was noted) unless it was reset: then
    // they are kept and overwritten, which saves making them all again.
    if (fWhole || !sameRaster) {
      fEntries.clear();
      fEntries.reserve(shapes.size());
    }
    for (const std::unique_ptr<TMeta>& shape : shapes)
      fEntries.insert_or_assign(shape.get(), EntryOf(*shape, width, height));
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
  return damage;
}

bool TPaintRecord::ShapesThatMayHaveBox(const TRect& box, std::vector<const TMeta*>& found) const {
  if (fWhole || !fIndex.Ready()) return false;
  fIndex.WithBox(box, found);
  // A reported shape that has left the list since may be gone: only listed ones are looked at.
  for (const TMeta* marked : fMarked)
    if (fIndex.Contains(marked)) found.push_back(marked);
  return true;
}

bool TPaintRecord::ShapesThatMayMeet(const TRect& area, std::vector<TMeta*>& found) const {
  if (fWhole || !fIndex.Ready()) return false;
  std::vector<TShapeIndex::TFound> filed;
  fIndex.Query(area, filed);
  for (const TShapeIndex::TFound& f : filed) found.push_back(f.Shape);
  // The index hands out its own shapes; the reported ones are the same listed shapes.
  for (const TMeta* marked : fMarked)
    if (fIndex.Contains(marked)) found.push_back(const_cast<TMeta*>(marked));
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
