#include "tovask/list_report.h"

#include <span>
#include <string>

#include "common/area_reading.h"
#include "platform/console/colours.h"
#include "platform/files/checked_steps.h"
#include "platform/files/run_time_error.h"
#include "tovask/number_text.h"

namespace qx::tovask {

namespace {

constexpr uint8_t SMALL_SQUARE = 254;
constexpr std::string_view LISTING_NAME = "Tovask.Lst";

// "   12)   Name" and CR LF: the number in 5 places, the whole name.
std::string listing_line(int area, const std::string& name) {
  std::string number = std::to_string(area);
  if (number.size() < 5) number.insert(0, 5 - number.size(), ' ');
  return number + ")   " + name + "\r\n";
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
  check(created.code, "create " + std::string(LISTING_NAME));
  DosFile& listing = created.value;
  std::string lines;
  const auto opened = [&](uint64_t) {
    console.set_colors(colour::Yellow, colour::Black);
    console.write("  0% Complete");
    console.set_colors(colour::White, colour::Black);
  };
  const auto each = [&](const AreaRead& read) {
    const std::string name = read.record.name();
    if (name.empty()) return true;
    console.write("\r");
    console.write(percent_text(static_cast<uint64_t>(read.area), read.total));
    console.present();
    lines += listing_line(read.area, name);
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
