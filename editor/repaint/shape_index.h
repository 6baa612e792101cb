#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "editor/repaint/pointer_ids.h"
#include "platform/graphics/canvas.h"
#include "shapes/box.h"
#include "shapes/kind.h"
#include "shapes/meta.h"

// Where the listed shapes lie on the raster, so that the shapes reaching a part of it are found
// without walking the list. Each shape has a place in the list order (a key that grows from the
// bottom of the list to the top, kept when the shape stays listed) and its box (see
// BoxOf). The boxes are filed in a grid of tiles at the level whose tiles are at
// least a third of the box's width and height, in every tile of that level the box meets: at
// most 3 x 3 tiles, whatever the box's size, so memory grows with the number of shapes, not
// with their area. Each tile's list is kept in list order. The tile holding the top-left pixel
// of a box keeps a copy of it besides (see Inside), in no list order.
//
// The index follows the list through Reset, Inserted, Removed and Update, which the list's one
// editor (THistory) reports; the repaint keeps it (see TPaintRecord).

class TShapeIndex final {
 public:
  // One shape found: its place in the list order, its box, and whether it is filled (a filled
  // rectangle or ellipse writes every pixel of its corners' box).
  struct TFound {
    std::uint64_t Key;
    TMeta* Shape;
    TRect Box;
    bool Filled;
  };

  // Forgets everything and files `shapes`, listed bottom up, for a width x height raster. The
  // shapes are numbered 0, 1, ... in list order (see IdOf).
  void Reset(const std::vector<std::unique_ptr<TMeta>>& shapes, std::int32_t width,
             std::int32_t height);
  // Files every shape of `shapes` again, as Reset does, after many of them changed. While the
  // list holds the same shapes in the same order as the index's numbers say (nothing was put
  // in, taken out or reordered since the last Reset), their numbers are kept and nothing is
  // looked up: only their boxes are taken again and the tiles refilled.
  void RefileAll(const std::vector<std::unique_ptr<TMeta>>& shapes);
  // Stops following the list (not Ready, and Inserted, Removed and Update do nothing) until
  // the next RefileAll or Reset; the records are kept for RefileAll to reuse.
  void Forget() { fReady = false; }
  // shapes[index] was just put into the list (its neighbours there are already filed).
  void Inserted(const std::vector<std::unique_ptr<TMeta>>& shapes, std::size_t index);
  // `shape` left the list; it is not looked at, and may already be gone.
  void Removed(const TMeta* shape);
  // The corners of `shape`, a filed shape, may have changed: files it again under `box`, its
  // BoxOf for the index's raster.
  void Update(const TMeta& shape, const TRect& box);

  bool Contains(const TMeta* shape) const { return fIds.Contains(shape); }
  std::size_t Size() const { return fIds.Size(); }
  // The number of a filed shape, below IdLimit(), kept while it stays filed (its key may
  // change); TPointerIds::kNone for one that is not filed. A number left free by a removal is
  // given again.
  std::uint32_t IdOf(const TMeta* shape) const { return fIds.Find(shape); }
  std::size_t IdLimit() const { return fRecords.size(); }
  // The box the index files the shape numbered `id` under (below IdLimit(), filed).
  const TRect& BoxOfId(std::uint32_t id) const { return fRecords[id].Box; }
  // Counts the Resets, which number the shapes afresh.
  std::uint64_t Resets() const { return fResets; }
  bool Ready() const { return fReady; }
  std::int32_t Width() const { return fWidth; }
  std::int32_t Height() const { return fHeight; }
  // The place of a filed shape in the list order.
  std::uint64_t KeyOf(const TMeta* shape) const;
  // The pixels of the boxes of the filed filled shapes (see FillsItsBox), summed: no area of
  // the raster meets more of them.
  std::int64_t FilledArea() const { return fFilledArea; }

  // Calls each(found) for every filed shape whose box meets one of `areas` (within the
  // raster), each once, from the topmost down, while each returns true; shapes whose key is
  // not below `below` are left out. Where several areas meet one tile, a shape that meets only
  // the box around their parts in that tile may be reported too (the repaint then finds
  // nothing open there for it). It looks only at the tiles that meet the areas, and only as
  // far down their lists as the shapes it reports: a walk that stops early costs what it saw.
  template <class Each>
  void FromTheTop(const std::vector<TRect>& areas, Each&& each,
                  std::uint64_t below = UINT64_MAX) const;

  // Appends to `found` every filed shape whose box meets `area` (within the raster), each
  // once, in no particular order; shapes whose key is not below `below` are left out.
  void Query(const TRect& area, std::vector<TFound>& found, std::uint64_t below = UINT64_MAX) const;
  // Appends to `found` every filed shape whose box lies wholly within `area`, each once, in no
  // particular order. Of the tiles' copies of the boxes it reads only those that start (by
  // their top-left pixel) in `area`, or just above or below it in the band of rows its edge
  // cuts: the time grows with the shapes found and those at the area's edges, not with the
  // rest of the tiles' lists. Not for use by several threads at once: the first query through
  // a tile changed since orders its copies.
  void Inside(const TRect& area, std::vector<TFound>& found) const;
  // Appends to `found` every filed shape whose box is exactly `box`, from one tile's list.
  void WithBox(const TRect& box, std::vector<const TMeta*>& found) const;
  // Query, then sorted bottom up (by key).
  void QuerySorted(const TRect& area, std::vector<TFound>& found,
                   std::uint64_t below = UINT64_MAX) const;

  // The bytes the index holds, and per filed shape.
  std::size_t MemoryBytes() const;

 private:
  static constexpr int kFinestShift = 4;  // the finest tiles are 16 x 16 pixels
  static constexpr std::uint64_t kGap = std::uint64_t{1} << 20;
  static constexpr std::int8_t kNoLevel = -1;
  static constexpr std::size_t kAhead = 8;  // shapes fetched ahead on a walk of the list
  static constexpr std::int32_t kMaxStartSide = UINT16_MAX;

  struct TRecord {
    TMeta* Shape = nullptr;
    std::uint64_t Key = 0;
    TRect Box;
    std::int8_t Level = kNoLevel;
    bool Filled = false;
    // Its place among the starts of the tile holding its box's top-left pixel.
    std::uint32_t StartAt = 0;
  };
  // A box kept in the tile holding its top-left pixel, for Inside to read without a visit to
  // the record. The sides fit 16 bits on a raster up to kMaxStartSide; on a larger one the
  // tiles keep no starts and Inside asks Query.
  struct TStart {
    std::uint16_t Left, Top, Right, Bottom;
    std::uint32_t Id;
  };
  // The boxes that start in a tile. Once Sorted, they are in the order of StartOrder: by the
  // band of rows an eighth of the tile high that their top lies in, then by their left; a
  // filing or unfiling appends or swaps and leaves them unsorted, until the next Inside
  // through the tile sorts them.
  struct TStarts {
    std::vector<TStart> List;
    bool Sorted = true;
  };
  struct TLevel {
    int Shift = 0;
    int Cols = 0;
    int Rows = 0;
    std::vector<std::vector<std::uint32_t>> Tiles;  // record ids, by key
    std::vector<TStarts> Starts;                    // by tile, as Tiles
  };

  // The level for `box` (kNoLevel for an empty one) and its tile span there.
  std::int8_t LevelOf(const TRect& box) const;
  void File(std::uint32_t id);
  void Unfile(std::uint32_t id);
  std::uint32_t NewRecord(TMeta* shape, std::uint64_t key);
  // Gives every listed shape a fresh key, spaced kGap apart, in list order, filing those that
  // are not filed yet; the filed ones keep their numbers.
  void Renumber(const std::vector<std::unique_ptr<TMeta>>& shapes);
  // Makes the levels and their empty tiles for a width x height raster, keeping the tiles'
  // storage when the size stays.
  void MakeLevels(std::int32_t width, std::int32_t height);
  // Empties every tile, keeping its storage.
  void EmptyTiles();
  // Takes the box of record `r` from its shape again.
  void TakeBox(TRecord& r);
  // Files `id` on top of every tile it meets: the ids are filed in key order.
  void FileOnTop(std::uint32_t id);
  // Keeps or drops the copy of record `id`'s box in the tile that holds its top-left pixel.
  void AddStart(std::uint32_t id);
  void DropStart(std::uint32_t id);
  // The order of Inside's walk within one tile of level shift `s`: by band, then by left.
  static constexpr int kBandShift = 3;  // eight bands to a tile
  static std::uint32_t StartOrder(std::uint32_t top, std::uint32_t left, int s) {
    return (top >> (s - kBandShift)) << 16 | left;
  }
  // Sorts the starts of a tile of level shift `s`, and tells their records their places.
  void SortStarts(TStarts& starts, int s) const;
  template <class Each>
  void ForEachTile(const TRecord& r, Each&& each);

  // A tile's list being walked from the top: its entries before Pos are still to come, and
  // those meeting Filter (the areas cut to the tile) are reported.
  struct TCursor {
    const std::uint32_t* Begin;
    const std::uint32_t* Pos;
    TRect Filter;
    std::uint32_t Level;
    int Tx;
    int Ty;
  };
  // Moves `cursor` down to its next entry to report: one whose box meets its filter and, when
  // the walk has one area (`one`, else empty), whose box cut to that area starts in the
  // cursor's tile. False when none is left.
  bool SkipToReported(TCursor& cursor, const TRect& one) const;
  // `area` cut to the raster.
  TRect InRaster(const TRect& area) const {
    return TRect{std::max(area.Left, 0), std::max(area.Top, 0), std::min(area.Right, fWidth),
                 std::min(area.Bottom, fHeight)};
  }
  // Asks the processor to fetch record `id`'s key and box into the cache.
  void Prefetch(std::uint32_t id) const {
    const char* at = reinterpret_cast<const char*>(&fRecords[id]);
    __builtin_prefetch(at);
    __builtin_prefetch(at + sizeof(TRecord) - 1);
  }
  // The cursors of the tiles that meet `areas`, one per tile, each at the first entry below
  // `below`.
  void Cursors(const std::vector<TRect>& areas, std::uint64_t below,
               std::vector<TCursor>& cursors) const;

  std::int32_t fWidth = 0;
  std::int32_t fHeight = 0;
  bool fStarts = false;  // the tiles keep the boxes that start in them
  bool fReady = false;
  std::uint64_t fResets = 0;
  std::int64_t fFilledArea = 0;
  // Mutable for Inside, which sorts a tile's starts and so moves their places (StartAt).
  mutable std::vector<TRecord> fRecords;
  std::vector<std::uint32_t> fFree;
  TPointerIds fIds;
  mutable std::vector<TLevel> fLevels;
};

template <class Each>
void TShapeIndex::FromTheTop(const std::vector<TRect>& areas, Each&& each,
                             std::uint64_t below) const {
  std::vector<TCursor> cursors;
  Cursors(areas, below, cursors);
  // One area: a shape filed in several of its tiles is reported from one, the tile holding the
  // top-left pixel of its box cut to the area, and the others pass it by without a turn.
  const TRect one = areas.size() == 1 ? InRaster(areas[0]) : TRect{};
  // A heap of the cursors by the key of their next entry: the topmost comes first.
  std::vector<std::pair<std::uint64_t, std::uint32_t>> heap;
  heap.reserve(cursors.size());
  for (std::uint32_t c = 0; c < cursors.size(); ++c)
    if (SkipToReported(cursors[c], one)) heap.emplace_back(fRecords[cursors[c].Pos[-1]].Key, c);
  std::make_heap(heap.begin(), heap.end());
  // With several areas, a shape filed in several tiles comes out of each in turn, one right
  // after the other.
  std::uint64_t last = UINT64_MAX;
  while (!heap.empty()) {
    std::pop_heap(heap.begin(), heap.end());
    const auto [key, c] = heap.back();
    TCursor& cursor = cursors[c];
    const TRecord& r = fRecords[*--cursor.Pos];
    if (SkipToReported(cursor, one)) {
      heap.back().first = fRecords[cursor.Pos[-1]].Key;
      std::push_heap(heap.begin(), heap.end());
    } else {
      heap.pop_back();
    }
    if (key == last) continue;
    last = key;
    if (!each(TFound{r.Key, r.Shape, r.Box, r.Filled})) return;
  }
}

inline bool TShapeIndex::SkipToReported(TCursor& cursor, const TRect& one) const {
  const TRect& f = cursor.Filter;
  const int s = fLevels[cursor.Level].Shift;
  for (; cursor.Pos != cursor.Begin; --cursor.Pos) {
    // The records lie in no order the walk follows: the one after next is fetched ahead.
    if (cursor.Pos - cursor.Begin >= 2) Prefetch(cursor.Pos[-2]);
    const TRect& box = fRecords[cursor.Pos[-1]].Box;
    if (!box.Overlaps(f)) continue;
    if (one.Right > one.Left && ((std::max(box.Left, one.Left) >> s) != cursor.Tx ||
                                 (std::max(box.Top, one.Top) >> s) != cursor.Ty))
      continue;
    return true;
  }
  return false;
}
