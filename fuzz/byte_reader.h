#pragma once

#include <cstddef>
#include <cstdint>

// Reads the fuzzer's bytes front to back. Once they run out every read yields zero, so a
// truncated input still decodes to a complete, if dull, event.
class ByteReader final {
 public:
  ByteReader(const std::uint8_t* data, std::size_t size) : fData(data), fSize(size) {}

  bool Empty() const { return fPos >= fSize; }

  std::uint8_t Byte() { return Empty() ? 0 : fData[fPos++]; }

  std::uint16_t Word() {
    const std::uint16_t low = Byte();
    return static_cast<std::uint16_t>(low | Byte() << 8);
  }

  std::int32_t Int32() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= std::uint32_t{Byte()} << (8 * i);
    return static_cast<std::int32_t>(value);
  }

 private:
  const std::uint8_t* fData;
  std::size_t fSize;
  std::size_t fPos = 0;
};
