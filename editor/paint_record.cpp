#include "editor/paint_record.h"

#include <algorithm>
#include <cstring>
#include <typeinfo>

namespace {

bool IsEmpty(const TRect& r) { return r.Left >= r.Right || r.Top >= r.Bottom; }

// The smallest rectangle holding both; an empty one adds nothing.
TRect Union(const TRect& a, const TRect& b) {
  if (IsEmpty(a)) return IsEmpty(b) ? TRect{} : b;
  if (IsEmpty(b)) return a;
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
          std::max(a.Bottom, b.Bottom)};
}

// How far past its corners' columns and rows a shape can write; see TPaintRecord::BoxOf.
constexpr std::int64_t kReach = 3;

}  // namespace

void TPaintRecord::Clear() {
  fEntries.clear();
  fCopy.reset();
  fOther = false;
}

// A shape writes only these pixels, with l, r the smaller and larger of fLeft and fRight, and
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
// overflow, and the box is then cut to the raster, which makes it fit 32 bits again.
TRect TPaintRecord::BoxOf(const TMeta& shape, std::int32_t width, std::int32_t height) {
  const std::int64_t left = std::int64_t{std::min(shape.fLeft, shape.fRight)} - kReach;
  const std::int64_t right = std::int64_t{std::max(shape.fLeft, shape.fRight)} + kReach;
  const std::int64_t top = std::int64_t{std::min(shape.fTop, shape.fBottom)} - kReach;
  const std::int64_t bottom = std::int64_t{std::max(shape.fTop, shape.fBottom)} + kReach;
  const TRect box{static_cast<std::int32_t>(std::max<std::int64_t>(left, 0)),
                  static_cast<std::int32_t>(std::max<std::int64_t>(top, 0)),
                  static_cast<std::int32_t>(std::min<std::int64_t>(right, width)),
                  static_cast<std::int32_t>(std::min<std::int64_t>(bottom, height))};
  return IsEmpty(box) ? TRect{} : box;
}

bool TPaintRecord::TEntry::SamePaint(const TEntry& other) const {
  return Kind == other.Kind && Transparent == other.Transparent && Selected == other.Selected &&
         Fore == other.Fore && Back == other.Back && Left == other.Left && Top == other.Top &&
         Right == other.Right && Bottom == other.Bottom;
}

TPaintRecord::TEntry TPaintRecord::EntryOf(const TMeta& shape, std::int32_t width,
                                           std::int32_t height) {
  TEntry e;
  e.Shape = &shape;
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
                           const TBitmap& raster) {
  const std::int32_t width = raster.Width();
  const std::int32_t height = raster.Height();
  const TRect whole{0, 0, width, height};
  if (!fCopy || fCopy->Width() != width || fCopy->Height() != height || fOther) {
    fEntries.clear();
    fEntries.reserve(shapes.size());
    fOther = false;
    for (const std::unique_ptr<TMeta>& shape : shapes) {
      fEntries.push_back(EntryOf(*shape, width, height));
      fOther = fOther || fEntries.back().Kind == TKind::kOther;
    }
    return IsEmpty(whole) ? TRect{} : whole;
  }

  TRect damage = Differences(raster);
  const auto update = [&](TEntry& was, const TMeta& shape) {
    const TEntry now = EntryOf(shape, width, height);
    if (!was.SamePaint(now)) damage = Union(damage, Union(was.Box, now.Box));
    was = now;
  };
  // Every edit of the list keeps a run at its start and one at its end in place, so the shapes
  // there are matched one to one and only their changes count. All the others count as
  // removed and added: the shapes between those runs, and with them any whose order changed.
  // A shape kept in place keeps its order relative to every other shape kept in place.
  const std::size_t oldCount = fEntries.size();
  const std::size_t newCount = shapes.size();
  const std::size_t common = std::min(oldCount, newCount);
  std::size_t head = 0;
  while (head < common && fEntries[head].Shape == shapes[head].get()) {
    update(fEntries[head], *shapes[head]);
    ++head;
  }
  std::size_t tail = 0;
  while (tail < common - head &&
         fEntries[oldCount - 1 - tail].Shape == shapes[newCount - 1 - tail].get()) {
    update(fEntries[oldCount - 1 - tail], *shapes[newCount - 1 - tail]);
    ++tail;
  }
  if (head + tail < oldCount || head + tail < newCount) {
    const auto oldFirst = fEntries.begin() + static_cast<std::ptrdiff_t>(head);
    const auto oldLast = fEntries.end() - static_cast<std::ptrdiff_t>(tail);
    for (auto it = oldFirst; it != oldLast; ++it) damage = Union(damage, it->Box);
    std::vector<TEntry> added;
    added.reserve(newCount - head - tail);
    for (std::size_t i = head; i < newCount - tail; ++i) {
      added.push_back(EntryOf(*shapes[i], width, height));
      damage = Union(damage, added.back().Box);
      fOther = fOther || added.back().Kind == TKind::kOther;
    }
    const auto at = fEntries.erase(oldFirst, oldLast);
    fEntries.insert(at, added.begin(), added.end());
  }
  return fOther ? whole : damage;
}

void TPaintRecord::Painted(const TBitmap& raster, const TRect& area) {
  if (!fCopy || fCopy->Width() != raster.Width() || fCopy->Height() != raster.Height()) {
    fCopy = std::make_unique<TBitmap>(raster);
    return;
  }
  const auto n = static_cast<std::size_t>(area.Right - area.Left);
  for (std::int32_t y = area.Top; y < area.Bottom; ++y)
    std::memcpy(fCopy->Row(y) + area.Left, raster.Row(y) + area.Left, n * sizeof(Pixel));
}

TRect TPaintRecord::Differences(const TBitmap& raster) const {
  const std::int32_t width = raster.Width();
  const auto rowBytes = static_cast<std::size_t>(width) * sizeof(Pixel);
  TRect found;
  for (std::int32_t y = 0; y < raster.Height(); ++y) {
    const Pixel* now = raster.Row(y);
    const Pixel* was = fCopy->Row(y);
    if (std::memcmp(now, was, rowBytes) == 0) continue;
    std::int32_t first = 0;
    while (now[first] == was[first]) ++first;
    std::int32_t last = width - 1;
    while (now[last] == was[last]) --last;
    found = Union(found, TRect{first, y, last + 1, y + 1});
  }
  return found;
}
