#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

// The numbers the repaint gives its shapes, found by their address: a flat table with linear
// probing. The repaint files and looks up every shape of a picture of 100,000 on one frame,
// where a node per shape (std::unordered_map) costs more in allocations than the filing itself;
// here nothing is allocated once the table has grown, and Clear keeps the table.
class TPointerIds final {
 public:
  static constexpr std::uint32_t kNone = UINT32_MAX;

  // The number of `key`, or kNone.
  std::uint32_t Find(const void* key) const {
    if (fSize == 0) return kNone;
    for (std::size_t at = SlotOf(key);; at = (at + 1) & fMask) {
      const TSlot& slot = fSlots[at];
      if (slot.Key == key) return slot.Id;
      if (slot.Key == nullptr) return kNone;
    }
  }
  bool Contains(const void* key) const { return Find(key) != kNone; }

  // Gives `key` (not null) the number `id`, replacing any it had.
  void Set(const void* key, std::uint32_t id) {
    if ((fSize + 1) * 2 > fSlots.size()) Grow(fSize + 1);
    for (std::size_t at = SlotOf(key);; at = (at + 1) & fMask) {
      TSlot& slot = fSlots[at];
      if (slot.Key == key) {
        slot.Id = id;
        return;
      }
      if (slot.Key == nullptr) {
        slot = TSlot{key, id};
        ++fSize;
        return;
      }
    }
  }

  // Forgets `key`; the entries after it in its run move back so that no search stops short.
  void Erase(const void* key) {
    if (fSize == 0) return;
    std::size_t at = SlotOf(key);
    while (fSlots[at].Key != key) {
      if (fSlots[at].Key == nullptr) return;
      at = (at + 1) & fMask;
    }
    for (std::size_t next = (at + 1) & fMask;; next = (next + 1) & fMask) {
      const TSlot& moving = fSlots[next];
      if (moving.Key == nullptr) break;
      // An entry may fill the hole when its home lies cyclically at or before the hole.
      const std::size_t home = SlotOf(moving.Key);
      if (((next - home) & fMask) >= ((next - at) & fMask)) {
        fSlots[at] = moving;
        at = next;
      }
    }
    fSlots[at] = TSlot{};
    --fSize;
  }

  // Forgets every key, keeping the table for the next filing.
  void Clear() {
    if (fSize == 0) return;
    std::fill(fSlots.begin(), fSlots.end(), TSlot{});
    fSize = 0;
  }
  // Makes room for `count` keys without growing.
  void Reserve(std::size_t count) {
    if (count * 2 > fSlots.size()) Grow(count);
  }
  std::size_t Size() const { return fSize; }
  std::size_t MemoryBytes() const { return fSlots.capacity() * sizeof(TSlot); }

 private:
  struct TSlot {
    const void* Key = nullptr;
    std::uint32_t Id = 0;
  };

  std::size_t SlotOf(const void* key) const {
    // Fibonacci hashing: addresses differ in their middle bits, which the product spreads
    // into the top ones.
    const auto bits = reinterpret_cast<std::uintptr_t>(key);
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> fShift);
  }

  void Grow(std::size_t count) {
    const std::size_t room = std::max<std::size_t>(16, std::bit_ceil(count * 2));
    std::vector<TSlot> old = std::move(fSlots);
    fSlots.assign(room, TSlot{});
    fMask = room - 1;
    fShift = 64 - std::countr_zero(room);
    fSize = 0;
    for (const TSlot& slot : old)
      if (slot.Key != nullptr) Set(slot.Key, slot.Id);
  }

  std::vector<TSlot> fSlots;
  std::size_t fMask = 0;
  int fShift = 64;
  std::size_t fSize = 0;
};
