// The tables of the sample BBS. Areas lie on C: (hard disk), D: (a CD-ROM) and
// E: (a second disk); names run up to the full 40 characters and use a few
// CP437 letters. Files are drawn from one pool, so the same name turns up in
// several areas, as it does on a real board.
#include "tools/sample_content.h"

#include <string_view>

#include "common/area_record.h"
#include "common/hdr_record.h"
#include "platform/files/dos_date.h"

namespace qx::sample {

namespace {

// Attribute sets shared by the rows of sample_areas; USUAL contains SCAN, so a bit added here
// reaches both kinds of area.
constexpr uint8_t SCAN = AREA_NEW_FILES_SCAN | AREA_UPLOAD_DUPE_SCAN;
constexpr uint8_t USUAL = SCAN | AREA_LONG_DESCRIPTIONS | AREA_SCAN_UPLOADS;
// The AREA_ON_CDROM bit also decides the media device: area_record in sample_bbs.cpp sets device 1
// for an area that has it and 0 otherwise.
constexpr uint8_t CDROM = AREA_NEW_FILES_SCAN | AREA_ON_CDROM | AREA_FREE_FILES;

// One entry to draw files from. The views point at string literals, which live as long as the
// program; sample_files copies them into the strings of its drafts.
struct PoolFile {
  std::string_view name;
  std::string_view description;
  // In bytes, before the division by SIZE_DIVISOR.
  int32_t size;
};

// Descriptions of one line and of several (CR LF between the lines).
constexpr PoolFile POOL[] = {
    {"PKZ204G.EXE", "PKZIP 2.04g - the standard archiver, self-extracting", 202574},
    {"ARJ241A.EXE", "ARJ 2.41a archiver\r\nMulti-volume archives, strong compression", 259120},
    {"LHA213.EXE", "LHA 2.13 archiver for DOS", 44112},
    {"QEDIT30.ZIP", "Q-Edit 3.0 text editor\r\nFast, small, with macros\r\nShareware", 157300},
    {"4DOS60.ZIP", "4DOS 6.0 - command interpreter replacement", 512000},
    {"LIST97.ZIP", "LIST file viewer 9.7", 78211},
    {"TDRAW463.ZIP", "TheDraw 4.63 ANSI screen editor", 182734},
    {"DOOM19S.ZIP", "DOOM shareware episode 1, version 1.9\r\nRequires a 386 and 4 MB", 2394894},
    {"WOLF3D14.ZIP", "Wolfenstein 3-D shareware 1.4", 708312},
    {"SCORCH12.ZIP", "Scorched Earth 1.2 - the mother of all games", 270560},
    {"KEEN1.ZIP", "Commander Keen: Marooned on Mars", 287104},
    {"FRACT182.ZIP", "FRACTINT 18.2 fractal generator\r\nHundreds of fractal types\r\nVGA, SVGA", 652431},
    {"MODPLAY.ZIP", "MOD player for Sound Blaster and PC speaker", 63020},
    {"ST3TUT.TXT", "Scream Tracker 3 tutorial, plain text", 41290},
    {"NODELST.123", "Nodelist, day 123", 1934211},
    {"NODEDIFF.A30", "Nodediff for day 130 (ARC)", 24816},
    {"BBSLIST.TXT", "Local BBS list - updated monthly", 18233},
    {"QXDOOR11.ZIP", "Door kit for Quorvex boards\r\nFOSSIL support", 97770},
    {"VIRSCAN.ZIP", "Virus scanner with signature update", 402112},
    {"FPROT227.ZIP", "F-PROT 2.27 anti-virus", 556010},
    {"GIFVIEW.ZIP", "GIF viewer for VGA", 60200},
    {"SUNSET.GIF", "Sunset over the lake, 640x480, 256 colours", 212331},
    {"CATS.GIF", "Two cats on a sofa", 98310},
    {"PASCAL7.ZIP", "Pascal units: windows, menus, mouse", 133900},
    {"CSRC.ZIP", "C sources: linked lists and hash tables", 35412},
    {"ASM86.ZIP", "8086 assembly tutorial with examples", 74562},
    {"TSRCOM.ZIP", "TSR utilities: MARK, RELEASE, WATCH", 58001},
    {"DISKED.ZIP", "Disk sector editor", 49320},
    {"MODEM.TXT", "Modem AT command reference", 22110},
    {"ZMODEM.DOC", "ZMODEM protocol description", 76003},
    {"README.1ST", "Read this first: rules of the board", 3120},
    {"NEWUSER.TXT", "Information for new callers", 5410},
    {"RECIPES.ZIP", "Recipes from the sysop's kitchen", 45500},
    {"CHESS.ZIP", "Chess game with 10 levels", 120340},
    {"TETRIS.ZIP", "Tetris clone, EGA/VGA", 51200},
    {"PLANETS.ZIP", "Planetarium program, star charts", 310220},
};
// 36 entries. Adding, removing or reordering entries changes which files nearly every area gets,
// since sample_files picks them by position modulo this count.
constexpr int POOL_SIZE = static_cast<int>(std::size(POOL));
// The files on disk are kept small: a sixteenth of the sizes they had.
constexpr int32_t SIZE_DIVISOR = 16;

// One description longer than 600 characters, for the list's 559-character cut.
std::string long_description() {
  // This first line is 40 characters long with its CR LF, and each part added below is 70. The
  // size is tested before a part is added, so the loop goes on at 600 and stops after part 9 with
  // 670 characters.
  std::string text = "Collection of utilities for the sysop.\r\n";
  for (int part = 1; text.size() <= 640; ++part) {
    text += "Part " + std::to_string(part) +
            ": tools to pack, sort and check file areas, with documentation. ";
  }
  return text;
}

// Makes a repeatable date from two counters, neither of which may be negative. A month has 25 days
// here and a year 300, so each day is valid in every month and a larger day number is always a
// later date: 310 gives year 1995, month 1, day 11. Hours stay within 8 to 19, and seconds are
// even because DOS stores them in units of two.
uint32_t fixed_date(int day_number, int minute) {
  return pack_dos_date_time({.year = 1994 + day_number / 300,
                             .month = 1 + (day_number / 25) % 12,
                             .day = 1 + day_number % 25,
                             .hour = 8 + minute / 60 % 12,
                             .minute = minute % 60,
                             .second = 2 * (minute % 30)});
}

}  // namespace

// A row's position is its area number, counted from 1, so rows with an empty name must stay to
// keep the later numbers in place. The special cases in sample_files, the password of area 15 and
// the move of old files to area 25 all rely on these numbers. The table is built on the first
// call, and every caller gets a reference to the same one.
const std::vector<SampleArea>& sample_areas() {
  // Each row ends with the number of files to draw. Some paths are in lower case or lack the final
  // backslash; write_area adds the backslash before it joins a file name. The literal with \x87 is
  // split in two because the letter a after it is a hex digit and would be read as part of the
  // escape.
  static const std::vector<SampleArea> areas = {
      {"General Uploads", "C:\\FILES\\UPLOADS\\", 1, {}, USUAL, AREA2_ALL_GROUPS, 6},
      {"Archivers", "C:\\FILES\\ARCHIVE\\", 1, {2, 0, 0}, USUAL, 0, 4},
      {"Editors and Viewers", "C:\\FILES\\EDITORS\\", 1, {}, USUAL, 0, 5},
      {"Games", "C:\\FILES\\GAMES\\", 2, {3, 0, 0}, SCAN | AREA_FREE_FILES, 0, 7},
      {"", "", 0, {}, 0, 0, 0},
      {"Graphics", "C:\\FILES\\GFX\\", 3, {}, USUAL, 0, 4},
      {"Sound & Music", "C:\\FILES\\SOUND", 3, {4, 5, 0}, USUAL, 0, 3},
      {"Programming: Pascal, C and Assembler", "C:\\FILES\\PROG\\", 4, {}, USUAL, 0, 6},
      {"Utilit\x82s fran\x87" "aises", "C:\\FILES\\FRANCAIS\\", 5, {}, USUAL, 0, 3},
      {"Musik und Kl\x84nge", "C:\\FILES\\MUSIK\\", 5, {3, 0, 0}, USUAL, 0, 2},
      {"Programas en espa\xA4ol", "c:\\files\\espanol\\", 5, {}, USUAL, 0, 2},
      {"Nodelists", "C:\\FILES\\NODELIST\\", 6, {}, SCAN, 0, 3},
      {"BBS Lists and Information", "C:\\FILES\\INFO\\", 6, {1, 0, 0}, USUAL, AREA2_ALL_GROUPS, 4},
      {"Anti-Virus", "C:\\FILES\\VIRUS\\", 7, {}, USUAL | AREA_PASSWORD_UPLOADS, 0, 3},
      {"Sysop Only", "C:\\FILES\\SYSOP\\", 0, {}, 0, 0, 2},
      {"", "", 0, {}, 0, 0, 0},
      {"Communications", "C:\\FILES\\COMM\\", 6, {7, 0, 0}, USUAL, 0, 4},
      {"Door Games and Kits", "C:\\FILES\\DOORS\\", 2, {6, 0, 0}, USUAL, 0, 3},
      {"Disk Utilities", "C:\\FILES\\DISK\\", 4, {}, USUAL, 0, 3},
      {"TSR Programs", "C:\\FILES\\TSR\\", 4, {}, USUAL, 0, 2},
      {"Pictures (GIF)", "C:\\FILES\\GIF\\", 3, {}, SCAN | AREA_DIRECT_DOWNLOADS, 0, 3},
      {"Text Files and Documents", "C:\\FILES\\TEXT\\", 6, {}, USUAL, 0, 4},
      {"New Uploads Awaiting Check", "C:\\FILES\\NEW\\", 0, {}, AREA_SCAN_UPLOADS, 0, 0},
      {"CD-ROM: Shareware Collection Volume 1", "D:\\SHARE\\", 8, {2, 3, 4}, CDROM, 0, 8},
      {"Old Games Archive", "E:\\OLD\\GAMES\\", 2, {}, SCAN, 0, 5},
      {"Old Utilities Archive", "E:\\OLD\\UTILS", 4, {}, SCAN, 0, 5},
      {"Old Programming Archive", "e:\\old\\prog\\", 4, {}, SCAN, 0, 4},
      {"", "", 0, {}, 0, 0, 0},
      {"Hobbies: Cooking, Chess, Astronomy", "E:\\HOBBY\\", 9, {}, USUAL, 0, 3},
      {"Windows 3.1 Programs", "E:\\WIN31\\", 4, {1, 0, 0}, USUAL, 0, 4},
      {"OS/2 Programs", "E:\\OS2\\", 4, {}, USUAL, 0, 2},
      {"Amiga Corner", "E:\\AMIGA\\", 9, {}, USUAL, 0, 2},
      {"Ham Radio", "E:\\HAMRADIO\\", 9, {6, 0, 0}, USUAL, 0, 2},
      {"Business and Finance", "E:\\BUSINESS\\", 9, {}, USUAL, 0, 3},
      {"Education", "E:\\EDU\\", 9, {}, USUAL, 0, 2},
      {"Fonts", "E:\\FONTS\\", 3, {}, USUAL, 0, 2},
      {"ANSI Art and Screen Editors for the BBS!", "E:\\ANSI\\", 3, {6, 0, 0}, USUAL, 0, 3},
      {"Upload Area for Registered Users Only", "E:\\REGUP\\", 1, {}, USUAL | AREA_PASSWORD_UPLOADS, 0, 2},
      {"", "", 0, {}, 0, 0, 0},
      {"Miscellaneous", "E:\\MISC\\", 1, {9, 0, 0}, USUAL, AREA2_ALL_GROUPS, 5},
  };
  return areas;
}

// Derives everything from the area number and the file's place k, with no random source, so that
// each run gives the same drafts. A file count of 0, as in area 23, gives an empty list.
std::vector<FileDraft> sample_files(int area, const SampleArea& draft) {
  std::vector<FileDraft> files;
  for (int k = 1; k <= draft.file_count; ++k) {
    // Steps of 3 through 36 entries come round after 12 files, so an area with more than 12 would
    // get the same name twice; the largest count in the table is 8.
    const PoolFile& pool = POOL[(area * 7 + k * 3) % POOL_SIZE];
    // For area 2 and k 1 the index is 17, QXDOOR11.ZIP, with 97770 / 16 = 6110 bytes and 85
    // downloads. Its upload day number is 27 and its file day number 14; the second is always
    // lower by 2 * area + 9, so a file is older than its upload. The lowest file day number, for
    // area 1 and k 1, is 3, so the - 9 never makes it negative.
    FileDraft file{.name = std::string(pool.name),
                   .description = std::string(pool.description),
                   .size = pool.size / SIZE_DIVISOR,
                   .download_count = static_cast<uint16_t>((area * 37 + k * 11) % 400),
                   .upload_date = fixed_date(area * 13 + k, area + k * 7),
                   .file_date = fixed_date(area * 11 + k - 9, area * 3 + k)};
    // A few records of every kind a board collects over the years.
    if ((area + k) % 9 == 0) file.flags |= FILE_DELETED;
    // Independent of the test above, so a record may carry both flags. The fifth file of area 1 is
    // one that meets this test: 5 % 11 is 5.
    if ((area * k) % 11 == 5) file.flags |= FILE_NOT_AVAILABLE;
    // From here on single files are picked by area and place to show rarer cases; each needs its
    // area to keep at least k files in the table.
    if (area == 4 && k == 2) file.flags |= FILE_FREE | FILE_NO_TIME_LIMIT;
    if (area == 13 && k == 1) file.flags |= FILE_LOCKED | FILE_UNLISTED;
    // Replaces only the description; the name and size from the pool stay.
    if (area == 8 && k == 3) file.description = long_description();
    // A file moved away leaves its deleted record; a missing one its mark.
    file.on_disk = (file.flags & FILE_DELETED) == 0;
    // Must follow the assignment of on_disk above, which would set it back to true, as this file
    // is not deleted. The record still goes into the database, but write_area creates no file for
    // it.
    if (area == 25 && k == 4) {
      file.flags |= FILE_MISSING;
      file.on_disk = false;
    }
    files.push_back(std::move(file));
  }
  // Done after the loop, so that the extra record does not shift k and with it the names, dates
  // and flags of the others.
  if (area == 1) {
    // An HDR record whose name is empty.
    const FileDraft unused{.name = "",
                           .description = "",
                           .size = 0,
                           .upload_date = 0,
                           .file_date = 0,
                           .on_disk = false};
    // Becomes the third record and makes seven out of area 1's six files. The position needs at
    // least two files already in the list. on_disk is false because an empty name would leave
    // write_area with only the directory as the path to create.
    files.insert(files.begin() + 2, unused);
  }
  return files;
}

}  // namespace qx::sample
