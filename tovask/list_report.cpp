#include "tovask/list_report.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <span>
#include <string>

#include "common/area_reading.h"
#include "platform/console/colours.h"
#include "platform/files/checked_steps.h"
#include "platform/files/run_time_error.h"
#include "tovask/area_progress.h"

namespace qx::tovask {

namespace {

constexpr uint8_t SMALL_SQUARE = 254;
constexpr std::string_view LISTING_NAME = "Tovask.Lst";
constexpr std::string_view AFTER_NUMBER = ")   ";
// 11 places hold any int; a name is at most what its length byte counts.
constexpr size_t LONGEST_LINE = 11 + AFTER_NUMBER.size() + 255 + 2;

// "   12)   Name" and CR LF: the number in 5 places, the whole name. Made in
// place and added to the block at once, so a line makes no string of its own.
void append_listing_line(std::string& lines, int area, std::string_view name) {
  constexpr size_t NUMBER_PLACES = 5;
  std::array<char, LONGEST_LINE> line;
  char number[11];
  const auto digits =
      static_cast<size_t>(std::to_chars(number, number + sizeof number, area).ptr - number);
  const size_t pad = digits < NUMBER_PLACES ? NUMBER_PLACES - digits : 0;
  char* at = std::fill_n(line.data(), pad, ' ');
  at = std::copy_n(number, digits, at);
  at = std::copy(AFTER_NUMBER.begin(), AFTER_NUMBER.end(), at);
  at = std::copy(name.begin(), name.end(), at);
  *at++ = '\r';
  *at++ = '\n';
  lines.append(line.data(), static_cast<size_t>(at - line.data()));
}

// Lines go out in blocks of this size, not one write each.
constexpr size_t WRITE_BLOCK_BYTES = 64 * 1024;

void write_out(DosFile& listing, std::string& lines) {
  const auto bytes = std::span(reinterpret_cast<const uint8_t*>(lines.data()), lines.size());
  const DosResult<size_t> written = listing.block_write(bytes);
  const std::string where = "write " + listing.dos_path();
  check(written.code, where);
  check(written.value == lines.size() ? DOS_OK : DOS_DISK_WRITE_ERROR, where);
  lines.clear();
}

}  // namespace

void write_area_listing(BbsFiles& bbs, Console& console) {
  console.set_colors(colour::White, colour::Black);
  console.write_char(SMALL_SQUARE);
  console.write(" FILES.QX  >  Tovask.Lst");
  console.line_feed();
  // Created first, so a FILES.QX that cannot be read leaves an empty listing.
  DosResult<DosFile> created = bbs.files().create(LISTING_NAME, 1);
  check(created.code, "create", LISTING_NAME);
  DosFile& listing = created.value;
  std::string lines;
  lines.reserve(WRITE_BLOCK_BYTES + LONGEST_LINE);
  AreaProgress progress(console);
  const auto opened = [&](uint64_t) { progress.opened(); };
  const auto each = [&](const AreaRead& read) {
    const std::string_view name = read.record.name_view();
    if (name.empty()) return true;
    progress.show(read);
    append_listing_line(lines, read.area, name);
    if (lines.size() >= WRITE_BLOCK_BYTES) write_out(listing, lines);
    return true;
  };
  try {
    read_area_records(bbs.files(), bbs.system_file(AREA_FILE_NAME), each, opened);
  } catch (const RunTimeError&) {
    // A damaged FILES.QX stops the program with what was read before it listed.
    write_out(listing, lines);
    throw;
  }
  write_out(listing, lines);
  close_checked(listing);
}

}  // namespace qx::tovask
