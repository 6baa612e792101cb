/*
 * Turns records and payload fields into bytes and back. Multi-byte integers pass through PutU32
 * and GetU32, which shift bytes explicitly, so the format does not depend on the machine's byte
 * order. AppendRecord and TRecordReader::Next must agree on which bytes the checksum covers. Both
 * readers move an offset that never passes the end of their bytes.
 */
#include "editor/recovery/journal_record.h"

#include <array>

namespace {

constexpr std::uint32_t kCastagnoli = 0x82F63B78u;  // reflected polynomial

// Entry i is byte i after eight shift steps, letting Crc32c take a whole byte at a time.
constexpr std::array<std::uint32_t, 256> MakeTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1u) ? (c >> 1) ^ kCastagnoli : c >> 1;
    table[i] = c;
  }
  return table;
}

constexpr std::array<std::uint32_t, 256> kTable = MakeTable();

void PutU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
}

std::uint32_t GetU32(std::string_view bytes, std::size_t at) {
  std::uint32_t v = 0;
  // Without the unsigned cast, a byte of 0x80 or more could sign-extend and set the bits above it.
  for (int i = 0; i < 4; ++i)
    v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  return v;
}

}  // namespace

// The inversions on entry and exit cancel between chained calls, so AppendRecord can checksum head
// and payload without joining them.
std::uint32_t Crc32c(std::string_view bytes, std::uint32_t crc) {
  crc = ~crc;
  for (const char ch : bytes)
    crc = kTable[(crc ^ static_cast<unsigned char>(ch)) & 0xFFu] ^ (crc >> 8);
  return ~crc;
}

void AppendRecord(std::string& out, std::uint8_t type, std::string_view payload) {
  std::string head;
  PutU32(head, static_cast<std::uint32_t>(payload.size()));
  head.push_back(static_cast<char>(type));
  const std::uint32_t crc = Crc32c(payload, Crc32c(head));
  PutU32(out, crc);
  out += head;
  out += payload;
}

std::optional<TRecord> TRecordReader::Next() {
  const std::size_t left = fBytes.size() - fOffset;
  if (left < kRecordHeaderBytes) return std::nullopt;
  const std::uint32_t crc = GetU32(fBytes, fOffset);
  const std::uint32_t length = GetU32(fBytes, fOffset + 4);
  // Subtracting cannot wrap, as `left` is at least the header's size here.
  if (length > kMaxRecordBytes || length > left - kRecordHeaderBytes) return std::nullopt;
  // A 3-byte payload gives 8 bytes here, in a record of 12.
  const std::string_view typed = fBytes.substr(fOffset + 4, 5 + std::size_t{length});
  if (Crc32c(typed) != crc) return std::nullopt;
  TRecord record;
  record.Type = static_cast<std::uint8_t>(typed[4]);
  record.Payload = typed.substr(5);
  // Moved only on success, so a refused record is refused again on the next call.
  fOffset += kRecordHeaderBytes + length;
  return record;
}

void TPayloadWriter::U32(std::uint32_t v) { PutU32(fBytes, v); }

void TPayloadWriter::U64(std::uint64_t v) {
  U32(static_cast<std::uint32_t>(v));
  U32(static_cast<std::uint32_t>(v >> 32));
}

void TPayloadWriter::String(std::string_view s) {
  U32(static_cast<std::uint32_t>(s.size()));
  fBytes += s;
}

bool TPayloadReader::Take(std::size_t n) {
  if (!fOk || fBytes.size() - fOffset < n) {
    fOk = false;
    return false;
  }
  return true;
}

std::uint8_t TPayloadReader::U8() {
  if (!Take(1)) return 0;
  return static_cast<std::uint8_t>(fBytes[fOffset++]);
}

std::uint32_t TPayloadReader::U32() {
  if (!Take(4)) return 0;
  const std::uint32_t v = GetU32(fBytes, fOffset);
  fOffset += 4;
  return v;
}

std::uint64_t TPayloadReader::U64() {
  // Separate statements fix the order of the reads: low half first.
  const std::uint64_t low = U32();
  const std::uint64_t high = U32();
  return low | high << 32;
}

std::string TPayloadReader::String() {
  const std::uint32_t n = U32();
  // Checked before the string is built, so a damaged length allocates nothing.
  if (!Take(n)) return {};
  std::string s(fBytes.substr(fOffset, n));
  fOffset += n;
  return s;
}
