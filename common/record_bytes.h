// Little-endian integers and counted strings inside record byte arrays. Records
// are never cast over structs: every field is read and written through these, so
// the bytes no accessor names are carried unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace qx {

uint16_t get_u16(std::span<const uint8_t> bytes, size_t offset);
void put_u16(std::span<uint8_t> bytes, size_t offset, uint16_t value);
uint32_t get_u32(std::span<const uint8_t> bytes, size_t offset);
void put_u32(std::span<uint8_t> bytes, size_t offset, uint32_t value);

// A counted string of `capacity` characters at offset: one length byte, then the
// characters. A length byte above the capacity is clamped to it.
std::string get_counted(std::span<const uint8_t> bytes, size_t offset, size_t capacity);
// The same characters in place, for a reader that only looks at them.
std::string_view counted_view(std::span<const uint8_t> bytes, size_t offset, size_t capacity);
// Stores at most `capacity` characters; bytes behind the new length are left as
// they were (as a Pascal string assignment leaves them).
void put_counted(std::span<uint8_t> bytes, size_t offset, size_t capacity,
                 std::string_view text);

}  // namespace qx
