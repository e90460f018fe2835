// The state of one tovask run on the screens: the BBS's files, the area table,
// the file list of one area, the two list windows, and the area whose tagged
// files wait for a target. Nothing of the program lives outside this struct,
// so a test can run tovask twice in one process. The rooms below the screens
// (moves/, check/, tables/) and the jobs beside them never see it: they take
// only the parts they use.
#pragma once

#include <algorithm>

#include "platform/console/console.h"
#include "platform/console/list_window.h"
#include "textui/text_ui.h"
#include "tovask/tables/area_table.h"
#include "tovask/tables/bbs_files.h"
#include "tovask/tables/file_table.h"

namespace qx::tovask {

struct TovaskState {
  TovaskState(Console& console_in, Process& process_in)
      : console(console_in), ui(console_in), bbs(process_in) {}

  Console& console;
  TextUi ui;
  BbsFiles bbs;
  AreaTable areas;
  FileList list;
  // The area the tagged files of the held list come from, set when the list is
  // left with files tagged; none otherwise.
  AreaNumber source_area = AreaNumber::none;

  // The picker on screen rows 2-21 with the bar on row 12, the file list on
  // rows 2-11 with the bar on row 7.
  ListWindow picker{.lines = 20, .bar_offset = 10, .top = 1};
  ListWindow file_list{.lines = 10, .bar_offset = 5, .top = 1};

  TagTotals tag_totals() const { return list.tag_totals(areas); }
  // The row under the picker's bar, kept inside the filled rows (0, an empty
  // entry, when the table is empty).
  int picker_bar_row() const { return std::clamp(picker.bar_row(), 0, areas.area_count); }
  AreaEntry& bar_area() { return areas.row(picker_bar_row()); }
};

}  // namespace qx::tovask
