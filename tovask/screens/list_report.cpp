#include "tovask/screens/list_report.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>

#include "common/area_reading.h"
#include "platform/console/colours.h"
#include "platform/console/cp437.h"
#include "platform/files/checked_steps.h"
#include "platform/files/run_time_error.h"
#include "tovask/screens/area_progress.h"

namespace qx::tovask {

namespace {

constexpr std::string_view LISTING_NAME = "Tovask.Lst";
// Lines go out in blocks of this size, not one write each.
constexpr size_t WRITE_BLOCK_BYTES = 64 * 1024;

// The listing's lines, gathered in a block that goes out in one write.
class ListingBlock {
 public:
  explicit ListingBlock(DosFile& listing) : listing_(listing) {}

  // "   12)   Name" and CR LF: the number in 5 places, the whole name, made in
  // the block itself; a full block goes out.
  void add(int area, std::string_view name) {
    constexpr size_t NUMBER_PLACES = 5;
    char* at = bytes_.get() + used_;
    char number[MOST_DIGITS];
    const auto digits =
        static_cast<size_t>(std::to_chars(number, number + MOST_DIGITS, area).ptr - number);
    if (digits < NUMBER_PLACES) at = std::fill_n(at, NUMBER_PLACES - digits, ' ');
    at = copy(at, std::string_view(number, digits));
    at = copy(at, AFTER_NUMBER);
    at = copy(at, name.substr(0, LONGEST_NAME));
    at = copy(at, "\r\n");
    used_ = static_cast<size_t>(at - bytes_.get());
    if (used_ >= WRITE_BLOCK_BYTES) write_out();
  }

  void write_out() {
    const DosResult<size_t> written =
        listing_.block_write(std::span(reinterpret_cast<const uint8_t*>(bytes_.get()), used_));
    check(written.code, "write", listing_.dos_path());
    check(written.value == used_ ? DOS_OK : DOS_DISK_WRITE_ERROR, "write", listing_.dos_path());
    used_ = 0;
  }

 private:
  static constexpr std::string_view AFTER_NUMBER = ")   ";
  static constexpr size_t MOST_DIGITS = 11;  // any int
  static constexpr size_t LONGEST_NAME = 255;  // what a length byte counts
  static constexpr size_t LONGEST_LINE = MOST_DIGITS + AFTER_NUMBER.size() + LONGEST_NAME + 2;

  static char* copy(char* at, std::string_view text) {
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
  }

  DosFile& listing_;
  // Room for a line past a block's worth, so a line is never cut.
  std::unique_ptr<char[]> bytes_ =
      std::make_unique_for_overwrite<char[]>(WRITE_BLOCK_BYTES + LONGEST_LINE);
  size_t used_ = 0;
};

}  // namespace

int write_area_listing(BbsFiles& bbs, Console& console) {
  console.set_colors(colour::White, colour::Black);
  console.write_char(CP437_SMALL_SQUARE);
  console.write(" FILES.QX  >  Tovask.Lst");
  console.line_feed();
  // Created first, so a FILES.QX that cannot be read leaves an empty listing.
  DosResult<DosFile> created = bbs.files().create(LISTING_NAME, 1);
  check(created.code, "create", LISTING_NAME);
  DosFile& listing = created.value;
  ListingBlock block(listing);
  int listed = 0;
  AreaProgress progress(console);
  const auto opened = [&](uint64_t) { progress.opened(); };
  const auto each = [&](const AreaRead& read) {
    const std::string_view name = read.record.name_view();
    if (name.empty()) return true;
    progress.show(read);
    block.add(read.area, name);
    listed += 1;
    return true;
  };
  try {
    read_area_records(bbs.files(), bbs.system_file(AREA_FILE_NAME), each, opened);
  } catch (const RunTimeError&) {
    // A damaged FILES.QX stops the program with what was read before it listed.
    block.write_out();
    throw;
  }
  block.write_out();
  close_checked(listing);
  return listed;
}

}  // namespace qx::tovask
