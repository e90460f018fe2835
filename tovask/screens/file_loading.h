// Loading an area's file list: every used record of its HDR file into
// file_table, each row keeping the number of the record it came from, with a
// running percentage at the cursor.
#pragma once

#include <functional>
#include <string>

#include "common/hdr_record.h"
#include "tovask/screens/tovask_state.h"

namespace qx::tovask {

// An HDR file that cannot be opened gives one beep and an empty list. Only the
// first FILE_TABLE_ROWS used records fit; more sets files_cut_off. A file that
// is not a whole number of records is a run-time stop (error 100).
void load_file_list(TovaskState& state, AreaNumber area);

// The same rows without a screen: `figure` is given each new percentage. False
// (an empty list) when the HDR file cannot be opened.
bool read_file_rows(BbsFiles& bbs, AreaNumber area, FileList& list,
                    const std::function<void(const std::string&)>& figure);

}  // namespace qx::tovask
