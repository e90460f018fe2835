// Little-endian integers and counted strings, byte by byte.
#include "common/record_bytes.h"

#include <algorithm>

namespace qx {

// The low byte comes first: 0x34, 0x12 reads as 0x34 | 0x1200 = 0x1234. Offsets are not checked
// here or below, so the caller must keep the whole field inside the span.
uint16_t get_u16(std::span<const uint8_t> bytes, size_t offset) {
  return static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

void put_u16(std::span<uint8_t> bytes, size_t offset, uint16_t value) {
  bytes[offset] = static_cast<uint8_t>(value & 0xFF);
  bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

uint32_t get_u32(std::span<const uint8_t> bytes, size_t offset) {
  // Each byte is widened to 32 unsigned bits before its shift; as a plain int, a top byte of 0x80
  // or more would be shifted into the sign bit.
  return static_cast<uint32_t>(bytes[offset]) | (static_cast<uint32_t>(bytes[offset + 1]) << 8) |
         (static_cast<uint32_t>(bytes[offset + 2]) << 16) |
         (static_cast<uint32_t>(bytes[offset + 3]) << 24);
}

void put_u32(std::span<uint8_t> bytes, size_t offset, uint32_t value) {
  for (size_t i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

std::string get_counted(std::span<const uint8_t> bytes, size_t offset, size_t capacity) {
  return std::string(counted_view(bytes, offset, capacity));
}

// The view points into `bytes` and is valid only as long as they are; get_counted makes the copy
// that outlives them.
std::string_view counted_view(std::span<const uint8_t> bytes, size_t offset, size_t capacity) {
  const size_t length = std::min<size_t>(bytes[offset], capacity);
  return {reinterpret_cast<const char*>(bytes.data() + offset + 1), length};
}

void put_counted(std::span<uint8_t> bytes, size_t offset, size_t capacity,
                 std::string_view text) {
  // Longer text is cut without notice. The length must fit its single byte, so a capacity may be
  // at most 255.
  const size_t length = std::min(text.size(), capacity);
  bytes[offset] = static_cast<uint8_t>(length);
  std::copy_n(text.begin(), length, bytes.begin() + static_cast<std::ptrdiff_t>(offset) + 1);
}

}  // namespace qx
