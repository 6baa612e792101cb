#include "editor/repaint/shape_index.h"

#include <algorithm>
#include <bit>

void TShapeIndex::MakeLevels(std::int32_t width, std::int32_t height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (!fLevels.empty() && width == fWidth && height == fHeight) {
    EmptyTiles();
    return;
  }
  fWidth = width;
  fHeight = height;
  fStarts = width <= kMaxStartSide && height <= kMaxStartSide;
  fLevels.clear();
  // Levels up to the first whose one tile holds the raster.
  for (int shift = kFinestShift;; ++shift) {
    TLevel level;
    level.Shift = shift;
    level.Cols = std::max(1, (fWidth + (1 << shift) - 1) >> shift);
    level.Rows = std::max(1, (fHeight + (1 << shift) - 1) >> shift);
    level.Tiles.resize(static_cast<std::size_t>(level.Cols) * level.Rows);
    if (fStarts) level.Starts.resize(level.Tiles.size());
    const bool last = level.Cols == 1 && level.Rows == 1;
    fLevels.push_back(std::move(level));
    if (last) break;
  }
}

void TShapeIndex::EmptyTiles() {
  for (TLevel& level : fLevels) {
    for (std::vector<std::uint32_t>& tile : level.Tiles) tile.clear();
    for (TStarts& starts : level.Starts) {
      starts.List.clear();
      starts.Sorted = true;
    }
  }
}

void TShapeIndex::Reset(const std::vector<std::unique_ptr<TMeta>>& shapes, std::int32_t width,
                        std::int32_t height) {
  MakeLevels(width, height);
  ++fResets;
  fRecords.clear();
  fFree.clear();
  fFilledArea = 0;
  fIds.Clear();
  fIds.Reserve(shapes.size());
  fRecords.reserve(shapes.size());
  std::uint64_t key = kGap;
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    if (i + kAhead < shapes.size()) __builtin_prefetch(shapes[i + kAhead].get());
    FileOnTop(NewRecord(shapes[i].get(), key));
    key += kGap;
  }
  fReady = true;
}

void TShapeIndex::RefileAll(const std::vector<std::unique_ptr<TMeta>>& shapes) {
  // The numbers follow the list exactly when no number is free and each record's shape is
  // the listed one at its place: then nothing needs looking up.
  bool same = !fLevels.empty() && fFree.empty() && fRecords.size() == shapes.size();
  for (std::size_t i = 0; same && i < shapes.size(); ++i)
    same = fRecords[i].Shape == shapes[i].get();
  if (!same) {
    Reset(shapes, fWidth, fHeight);
    return;
  }
  // A change of selection or colour alone leaves every box as it was, and the tiles with it.
  bool moved = false;
  std::uint64_t key = kGap;
  for (std::size_t i = 0; i < fRecords.size(); ++i) {
    // Each shape lives on its own in the heap: fetching the next ones ahead hides the wait.
    if (i + kAhead < shapes.size()) __builtin_prefetch(shapes[i + kAhead].get());
    TRecord& r = fRecords[i];
    const TRect was = r.Box;
    TakeBox(r);
    moved = moved || !(r.Box == was) || r.Key != key;
    r.Key = key;
    key += kGap;
  }
  fReady = true;
  if (!moved) return;
  EmptyTiles();
  for (std::uint32_t id = 0; id < fRecords.size(); ++id) FileOnTop(id);
}

void TShapeIndex::TakeBox(TRecord& r) {
  if (r.Filled) fFilledArea -= PixelsOf(r.Box);
  r.Box = BoxOf(*r.Shape, fWidth, fHeight);
  r.Level = LevelOf(r.Box);
  r.Filled = FillsItsBox(*r.Shape);
  if (r.Filled) fFilledArea += PixelsOf(r.Box);
}

std::uint32_t TShapeIndex::NewRecord(TMeta* shape, std::uint64_t key) {
  std::uint32_t id;
  if (!fFree.empty()) {
    id = fFree.back();
    fFree.pop_back();
  } else {
    id = static_cast<std::uint32_t>(fRecords.size());
    fRecords.emplace_back();
  }
  TRecord& r = fRecords[id];
  r = TRecord{};
  r.Shape = shape;
  r.Key = key;
  TakeBox(r);
  fIds.Set(shape, id);
  return id;
}

std::int8_t TShapeIndex::LevelOf(const TRect& box) const {
  if (box.Empty()) return kNoLevel;
  // A box m pixels across spans at least (m - 1) >> shift + 1 tiles: no level below the one
  // where that is 3 can hold it, so the search starts there.
  const auto across =
      static_cast<std::uint32_t>(std::max(box.Right - box.Left, box.Bottom - box.Top) - 1);
  const int least = std::bit_width(across / 3) - kFinestShift;
  for (std::size_t l = static_cast<std::size_t>(std::max(least, 0)); l < fLevels.size(); ++l) {
    const int s = fLevels[l].Shift;
    if (((box.Right - 1) >> s) - (box.Left >> s) <= 2 &&
        ((box.Bottom - 1) >> s) - (box.Top >> s) <= 2)
      return static_cast<std::int8_t>(l);
  }
  return static_cast<std::int8_t>(fLevels.size() - 1);
}

template <class Each>
void TShapeIndex::ForEachTile(const TRecord& r, Each&& each) {
  if (r.Level == kNoLevel) return;
  TLevel& level = fLevels[static_cast<std::size_t>(r.Level)];
  const int s = level.Shift;
  for (int ty = r.Box.Top >> s; ty <= (r.Box.Bottom - 1) >> s; ++ty)
    for (int tx = r.Box.Left >> s; tx <= (r.Box.Right - 1) >> s; ++tx)
      each(level.Tiles[static_cast<std::size_t>(ty) * level.Cols + tx]);
}

void TShapeIndex::FileOnTop(std::uint32_t id) {
  ForEachTile(fRecords[id], [&](std::vector<std::uint32_t>& tile) { tile.push_back(id); });
  AddStart(id);
}

void TShapeIndex::AddStart(std::uint32_t id) {
  TRecord& r = fRecords[id];
  if (!fStarts || r.Level == kNoLevel) return;
  TLevel& level = fLevels[static_cast<std::size_t>(r.Level)];
  const int s = level.Shift;
  TStarts& starts =
      level.Starts[static_cast<std::size_t>(r.Box.Top >> s) * level.Cols + (r.Box.Left >> s)];
  r.StartAt = static_cast<std::uint32_t>(starts.List.size());
  starts.List.push_back(TStart{
      static_cast<std::uint16_t>(r.Box.Left), static_cast<std::uint16_t>(r.Box.Top),
      static_cast<std::uint16_t>(r.Box.Right), static_cast<std::uint16_t>(r.Box.Bottom), id});
  starts.Sorted = false;
}

// The last start takes the dropped one's place: nothing else moves.
void TShapeIndex::DropStart(std::uint32_t id) {
  const TRecord& r = fRecords[id];
  if (!fStarts || r.Level == kNoLevel) return;
  TLevel& level = fLevels[static_cast<std::size_t>(r.Level)];
  const int s = level.Shift;
  TStarts& starts =
      level.Starts[static_cast<std::size_t>(r.Box.Top >> s) * level.Cols + (r.Box.Left >> s)];
  const TStart last = starts.List.back();
  starts.List.pop_back();
  if (last.Id == id) return;
  starts.List[r.StartAt] = last;
  fRecords[last.Id].StartAt = r.StartAt;
  starts.Sorted = false;
}

void TShapeIndex::SortStarts(TStarts& starts, int s) const {
  std::sort(starts.List.begin(), starts.List.end(), [s](const TStart& a, const TStart& b) {
    return StartOrder(a.Top, a.Left, s) < StartOrder(b.Top, b.Left, s);
  });
  for (std::uint32_t i = 0; i < starts.List.size(); ++i) fRecords[starts.List[i].Id].StartAt = i;
  starts.Sorted = true;
}

// Each tile's ids stay in key order; a shape added at the top goes to the end at once.
void TShapeIndex::File(std::uint32_t id) {
  const std::uint64_t key = fRecords[id].Key;
  ForEachTile(fRecords[id], [&](std::vector<std::uint32_t>& tile) {
    if (tile.empty() || fRecords[tile.back()].Key < key) {
      tile.push_back(id);
      return;
    }
    const auto at =
        std::lower_bound(tile.begin(), tile.end(), key,
                         [&](std::uint32_t a, std::uint64_t k) { return fRecords[a].Key < k; });
    tile.insert(at, id);
  });
  AddStart(id);
}

// A shape is filed in every tile of its box's level that its box meets, the one holding the
// box's top-left pixel among them.
void TShapeIndex::WithBox(const TRect& box, std::vector<const TMeta*>& found) const {
  const std::int8_t l = LevelOf(box);
  if (l == kNoLevel || box.Left < 0 || box.Top < 0 || box.Right > fWidth || box.Bottom > fHeight)
    return;
  const TLevel& level = fLevels[static_cast<std::size_t>(l)];
  const int s = level.Shift;
  for (const std::uint32_t id :
       level.Tiles[static_cast<std::size_t>(box.Top >> s) * level.Cols + (box.Left >> s)])
    if (fRecords[id].Box == box) found.push_back(fRecords[id].Shape);
}

void TShapeIndex::Unfile(std::uint32_t id) {
  const std::uint64_t key = fRecords[id].Key;
  ForEachTile(fRecords[id], [&](std::vector<std::uint32_t>& tile) {
    auto at =
        std::lower_bound(tile.begin(), tile.end(), key,
                         [&](std::uint32_t a, std::uint64_t k) { return fRecords[a].Key < k; });
    while (at != tile.end() && *at != id && fRecords[*at].Key == key) ++at;
    if (at != tile.end() && *at == id) tile.erase(at);
  });
  DropStart(id);
}

void TShapeIndex::Inserted(const std::vector<std::unique_ptr<TMeta>>& shapes, std::size_t index) {
  if (!fReady) return;
  // Filed already (a renumbering filed it with its neighbours): its key is in order.
  if (Contains(shapes[index].get())) return;
  const bool top = index + 1 >= shapes.size();
  // Neighbours that are not filed would leave no order to fit in: everything is filed again.
  if ((index > 0 && !Contains(shapes[index - 1].get())) ||
      (!top && !Contains(shapes[index + 1].get()))) {
    Renumber(shapes);
    return;
  }
  const std::uint64_t below = index > 0 ? KeyOf(shapes[index - 1].get()) : 0;
  const std::uint64_t above = top ? below + 2 * kGap : KeyOf(shapes[index + 1].get());
  if (above <= below || above - below < 2) {
    // No key left between the neighbours: every shape gets a fresh one, and this one fits.
    Renumber(shapes);
    return;
  }
  File(NewRecord(shapes[index].get(), top ? below + kGap : below + (above - below) / 2));
}

void TShapeIndex::Renumber(const std::vector<std::unique_ptr<TMeta>>& shapes) {
  // Every filed shape that left the list was reported (Removed), so the records still filed
  // are listed ones; those the list holds anew get records here.
  EmptyTiles();
  std::uint64_t key = kGap;
  for (const std::unique_ptr<TMeta>& shape : shapes) {
    const std::uint32_t id = fIds.Find(shape.get());
    if (id == TPointerIds::kNone) {
      FileOnTop(NewRecord(shape.get(), key));
    } else {
      fRecords[id].Key = key;
      FileOnTop(id);
    }
    key += kGap;
  }
  // A filed shape no longer listed would stay filed under a stale key: everything afresh.
  if (fIds.Size() != shapes.size()) Reset(shapes, fWidth, fHeight);
}

void TShapeIndex::Removed(const TMeta* shape) {
  if (!fReady) return;
  const std::uint32_t id = fIds.Find(shape);
  if (id == TPointerIds::kNone) return;
  Unfile(id);
  if (fRecords[id].Filled) fFilledArea -= PixelsOf(fRecords[id].Box);
  fRecords[id] = TRecord{};
  fFree.push_back(id);
  fIds.Erase(shape);
}

void TShapeIndex::Update(const TMeta& shape, const TRect& box) {
  if (!fReady) return;
  const std::uint32_t id = fIds.Find(&shape);
  if (id == TPointerIds::kNone) return;
  TRecord& r = fRecords[id];
  if (box == r.Box) return;
  Unfile(id);
  if (r.Filled) fFilledArea += PixelsOf(box) - PixelsOf(r.Box);
  r.Box = box;
  r.Level = LevelOf(box);
  File(id);
}

std::uint64_t TShapeIndex::KeyOf(const TMeta* shape) const {
  const std::uint32_t id = fIds.Find(shape);
  return id == TPointerIds::kNone ? 0 : fRecords[id].Key;
}

// A shape filed in several tiles that meet `area` is reported from one of them: the tile that
// holds the top-left corner of its box cut to `area`.
void TShapeIndex::Query(const TRect& area, std::vector<TFound>& found, std::uint64_t below) const {
  const TRect a = InRaster(area);
  if (a.Empty()) return;
  for (const TLevel& level : fLevels) {
    const int s = level.Shift;
    for (int ty = a.Top >> s; ty <= (a.Bottom - 1) >> s; ++ty) {
      for (int tx = a.Left >> s; tx <= (a.Right - 1) >> s; ++tx) {
        for (const std::uint32_t id : level.Tiles[static_cast<std::size_t>(ty) * level.Cols + tx]) {
          const TRecord& r = fRecords[id];
          if (r.Key >= below) break;
          if (!r.Box.Overlaps(a)) continue;
          if (std::max(r.Box.Left, a.Left) >> s != tx || std::max(r.Box.Top, a.Top) >> s != ty)
            continue;
          found.push_back(TFound{r.Key, r.Shape, r.Box, r.Filled});
        }
      }
    }
  }
}

// Within a tile, the starts lie by band of rows, then by left: in a tile whose columns the
// area only partly covers, each band it meets is searched for the area's left and read up to
// its right; in one whose columns it all covers, the bands it meets are read as one run.
// A box wholly within the area starts in it, so only the tiles meeting it are looked at.
void TShapeIndex::Inside(const TRect& area, std::vector<TFound>& found) const {
  const TRect a = InRaster(area);
  if (a.Empty()) return;
  const auto report = [&](std::uint32_t id) {
    const TRecord& r = fRecords[id];
    found.push_back(TFound{r.Key, r.Shape, r.Box, r.Filled});
  };
  if (!fStarts) {
    std::vector<TFound> meeting;
    Query(a, meeting);
    for (const TFound& f : meeting)
      if (f.Box.Left >= a.Left && f.Box.Top >= a.Top && f.Box.Right <= a.Right &&
          f.Box.Bottom <= a.Bottom)
        found.push_back(f);
    return;
  }
  const auto within = [&](const TStart& b) {
    return b.Left >= a.Left && b.Top >= a.Top && b.Right <= a.Right && b.Bottom <= a.Bottom;
  };
  for (TLevel& level : fLevels) {
    const int s = level.Shift;
    for (int ty = a.Top >> s; ty <= (a.Bottom - 1) >> s; ++ty) {
      const std::int32_t y0 = ty << s, y1 = (ty + 1) << s;
      for (int tx = a.Left >> s; tx <= (a.Right - 1) >> s; ++tx) {
        TStarts& starts = level.Starts[static_cast<std::size_t>(ty) * level.Cols + tx];
        if (starts.List.empty()) continue;
        const std::int32_t x0 = tx << s, x1 = (tx + 1) << s;
        const TStart* begin = starts.List.data();
        const TStart* end = begin + starts.List.size();
        if (a.Left <= x0 && x1 <= a.Right && a.Top <= y0 && y1 <= a.Bottom) {
          for (const TStart* b = begin; b != end; ++b)
            if (within(*b)) report(b->Id);
          continue;
        }
        if (!starts.Sorted) SortStarts(starts, s);
        const auto left = static_cast<std::uint32_t>(std::max(a.Left, x0));
        const auto right = static_cast<std::uint32_t>(std::min(a.Right, x1));
        const auto first = static_cast<std::uint32_t>(std::max(a.Top, y0));
        const auto last = static_cast<std::uint32_t>(std::min(a.Bottom, y1) - 1);
        const auto before = [s](const TStart& e, std::uint32_t k) {
          return StartOrder(e.Top, e.Left, s) < k;
        };
        // Every column of the tile is in the area: its bands from the first to the last form
        // one run.
        if (a.Left <= x0 && x1 <= a.Right) {
          const std::uint32_t to = StartOrder(last, UINT16_MAX, s);
          for (const TStart* b = std::lower_bound(begin, end, StartOrder(first, 0, s), before);
               b != end && StartOrder(b->Top, b->Left, s) <= to; ++b)
            if (within(*b)) report(b->Id);
          continue;
        }
        const int shift = s - kBandShift;
        for (std::uint32_t band = first >> shift; band <= last >> shift; ++band) {
          const std::uint32_t to = StartOrder(band << shift, right, s);
          const TStart* b =
              std::lower_bound(begin, end, StartOrder(band << shift, left, s), before);
          for (; b != end && StartOrder(b->Top, b->Left, s) < to; ++b)
            if (within(*b)) report(b->Id);
          begin = b;
        }
      }
    }
  }
}

void TShapeIndex::Cursors(const std::vector<TRect>& areas, std::uint64_t below,
                          std::vector<TCursor>& cursors) const {
  // The cursor of each tile met, by level and tile; few areas meet few tiles.
  std::unordered_map<std::uint64_t, std::uint32_t> made;
  for (const TRect& area : areas) {
    const TRect a = InRaster(area);
    if (a.Empty()) continue;
    for (std::size_t l = 0; l < fLevels.size(); ++l) {
      const TLevel& level = fLevels[l];
      const int s = level.Shift;
      for (int ty = a.Top >> s; ty <= (a.Bottom - 1) >> s; ++ty) {
        for (int tx = a.Left >> s; tx <= (a.Right - 1) >> s; ++tx) {
          const std::size_t t = static_cast<std::size_t>(ty) * level.Cols + tx;
          const std::vector<std::uint32_t>& tile = level.Tiles[t];
          if (tile.empty()) continue;
          const TRect part{std::max(a.Left, tx << s), std::max(a.Top, ty << s),
                           std::min(a.Right, (tx + 1) << s), std::min(a.Bottom, (ty + 1) << s)};
          const auto [it, fresh] = made.try_emplace((std::uint64_t{l} << 32) | t,
                                                    static_cast<std::uint32_t>(cursors.size()));
          if (!fresh) {
            TRect& f = cursors[it->second].Filter;
            f = {std::min(f.Left, part.Left), std::min(f.Top, part.Top),
                 std::max(f.Right, part.Right), std::max(f.Bottom, part.Bottom)};
            continue;
          }
          const auto end = below == UINT64_MAX
                               ? tile.end()
                               : std::lower_bound(tile.begin(), tile.end(), below,
                                                  [&](std::uint32_t id, std::uint64_t k) {
                                                    return fRecords[id].Key < k;
                                                  });
          cursors.push_back(TCursor{tile.data(), tile.data() + (end - tile.begin()), part,
                                    static_cast<std::uint32_t>(l), tx, ty});
        }
      }
    }
  }
}

void TShapeIndex::QuerySorted(const TRect& area, std::vector<TFound>& found,
                              std::uint64_t below) const {
  const std::size_t first = found.size();
  Query(area, found, below);
  std::sort(found.begin() + static_cast<std::ptrdiff_t>(first), found.end(),
            [](const TFound& a, const TFound& b) { return a.Key < b.Key; });
}

std::size_t TShapeIndex::MemoryBytes() const {
  std::size_t bytes =
      fRecords.capacity() * sizeof(TRecord) + fFree.capacity() * sizeof(std::uint32_t);
  bytes += fIds.MemoryBytes();
  for (const TLevel& level : fLevels) {
    bytes += level.Tiles.capacity() * sizeof(std::vector<std::uint32_t>);
    for (const auto& tile : level.Tiles) bytes += tile.capacity() * sizeof(std::uint32_t);
    bytes += level.Starts.capacity() * sizeof(TStarts);
    for (const TStarts& starts : level.Starts) bytes += starts.List.capacity() * sizeof(TStart);
  }
  return bytes;
}
