// The records of the new FILES.QX, and the edits that the BBS makes to the old
// one while a save writes it.
//
// A save reads each record of FILES.QX as it writes Files.NEW, while a node's
// sysop may edit a record in place (a BBS editor may also write the list anew
// and rename it in). An edit made after the save's read would go into the file
// that becomes Files.Old. So the save looks again: before it publishes, every
// record whose bytes in FILES.QX now differ from its bytes in Files.NEW is
// carried to its new place, until a look finds none; just before the rename
// once more; and after the rename the old file (still under the name Files.Old)
// is read again for an edit that a node made between the last look and the
// rename, which is carried into FILES.QX in place. A node that writes FILES.QX
// whole from a copy it read earlier, or that changes the number of records,
// cannot be followed so: the number of records is checked at each look.
#pragma once

#include <string_view>
#include <vector>

#include "common/area_record.h"
#include "pallidor/journal.h"
#include "platform/files/file_system.h"

namespace qx::pallidor {

// The records a completed rewrite writes: the new order, and behind a full
// list the records behind area MAX_AREAS.
uint64_t new_area_records(const Journal& journal);
// Where each record of the new list comes from: the old record number at each
// position (index 0 is position 1), 0 for the blank area record.
std::vector<int> new_list_sources(const Journal& journal);

// Every record of an area list, read in one block; a failure is a run-time
// stop. A partial record at the end is not counted.
std::vector<AreaRecord> read_whole_list(FileSystem& files, std::string_view path);

// The records of `old_list` (the list as it is now) that differ, at their new
// positions, from `written` (the new list as written so far) are written into
// `target` at those positions, and into `written`. With `target_now` (the
// target as it is now, when others may write it too) a record that changed
// there since `written` is left alone: that edit is the later one. Returns
// how many were carried; a failed write is a run-time stop.
int carry_edits(const std::vector<AreaRecord>& old_list, const std::vector<int>& sources,
                std::vector<AreaRecord>& written, DosFile& target,
                const std::vector<AreaRecord>* target_now = nullptr);

// After the rename: reads Files.Old (the old FILES.QX, whatever a node wrote
// into it since the last look) and carries its edits into FILES.QX. When the
// BBS was seen writing during the save, waits a moment and looks again until a
// look carries nothing, so that a node's edit under way at the rename is in.
void carry_edits_after_publishing(FileSystem& files, const std::vector<int>& sources,
                                  std::vector<AreaRecord>& published, bool bbs_writing);

}  // namespace qx::pallidor
