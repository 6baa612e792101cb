#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The framing of the recovery journal's records, after LevelDB's log: each record is
//
//   checksum (4 bytes) | length (4) | type (1) | payload (length bytes)
//
// little-endian, the checksum a CRC-32C of the length, type and payload. A reader takes the
// records in order and stops at the first one that is cut short, fails its checksum or has a
// length no record can have, so that a journal cut at any byte, or with garbage after a
// record, reads as the longest run of whole records from its start.

// The CRC-32C (Castagnoli) of `bytes`, continuing from `crc`.
std::uint32_t Crc32c(std::string_view bytes, std::uint32_t crc = 0);

constexpr std::size_t kRecordHeaderBytes = 9;
// No record comes near this: a picture of ten million shapes is about 260 MB.
constexpr std::uint32_t kMaxRecordBytes = 1u << 30;

// Adds one record of `type` holding `payload` to `out`.
void AppendRecord(std::string& out, std::uint8_t type, std::string_view payload);

struct TRecord {
  std::uint8_t Type = 0;
  std::string_view Payload;  // a view into the bytes the reader reads
};

class TRecordReader final {
 public:
  explicit TRecordReader(std::string_view bytes) : fBytes(bytes) {}
  // The next whole record, or none at the end or at the first bad record.
  std::optional<TRecord> Next();
  // Where the records read so far end.
  std::size_t Offset() const { return fOffset; }
  // Whether bytes were left after the last whole record (cut short or damaged).
  bool StoppedEarly() const { return fOffset < fBytes.size(); }

 private:
  std::string_view fBytes;
  std::size_t fOffset = 0;
};

// Builds a payload: integers little-endian at fixed width, strings as a length and bytes.
class TPayloadWriter final {
 public:
  void U8(std::uint8_t v) { fBytes.push_back(static_cast<char>(v)); }
  void U32(std::uint32_t v);
  void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
  void U64(std::uint64_t v);
  void String(std::string_view s);
  const std::string& Bytes() const { return fBytes; }
  void Reset() { fBytes.clear(); }

 private:
  std::string fBytes;
};

// Reads a payload back; once anything was missing every read gives 0 and Ok() is false.
class TPayloadReader final {
 public:
  explicit TPayloadReader(std::string_view bytes) : fBytes(bytes) {}
  std::uint8_t U8();
  std::uint32_t U32();
  std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
  std::uint64_t U64();
  std::string String();
  // Whether every read so far found its bytes.
  bool Ok() const { return fOk; }
  // Whether every read found its bytes and nothing was left over.
  bool Done() const { return fOk && fOffset == fBytes.size(); }
  std::size_t Left() const { return fBytes.size() - fOffset; }

 private:
  bool Take(std::size_t n);

  std::string_view fBytes;
  std::size_t fOffset = 0;
  bool fOk = true;
};
