// Files.QX as merrith changes it while the BBS stays online. A node's sysop
// edits a record in place, writing the whole record back; a BBS editor may
// write the whole list anew and rename it over Files.QX. Neither takes a lock.
//
// So merrith writes only the bytes its change makes different (a field of the
// node's, written meanwhile, survives), under an OFD lock on the record (a DOS
// program in an emulator that maps its record locks onto host locks waits for
// it, and merrith for it), and only into the file that the name holds at that
// moment: when the name came to hold another file, that one is opened and the
// record's read, change and write are done again there. A writer that read the
// record, or the whole list, before merrith's write and writes it back after
// still undoes the change; keep_changes looks again for that.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "common/area_record.h"
#include "common/numbers.h"
#include "platform/files/file_system.h"

namespace qx::merrith {

// What one change left in its area's record: the bytes [first, end) of
// `record` were written; none when the change made no difference.
struct WrittenChange {
  AreaNumber area = AreaNumber::none;
  size_t first = 0;
  size_t end = 0;
  AreaRecord record;

  bool wrote() const { return end > first; }
};

class SharedAreaFile {
 public:
  using Change = std::function<void(AreaRecord& record)>;

  // Opens Files.QX of the current directory; a failure is a run-time stop.
  explicit SharedAreaFile(FileSystem& files);

  // Reads the area's record, applies the change and writes what it changed;
  // `before_write` runs once, between the first change and the write. Any failed step,
  // and a lock another program holds past its wait, is a run-time stop.
  WrittenChange change(AreaNumber area, const Change& change,
                       const std::function<void()>& before_write);
  // Of these changes, those whose bytes the file under the name no longer holds.
  std::vector<AreaNumber> changes_gone(const std::vector<WrittenChange>& changes);
  void close();

 private:
  // The file the name holds now, opened when it is not the one open.
  void follow_name();

  FileSystem& files_;
  DosFile file_;
};

// After a pass: waits a moment, in which a writer that read before one of our
// writes has written back, then looks; each change gone is made again (by
// `redo`, which replaces its entry) and the look repeated. False when changes
// were still gone after the last of a few looks.
bool keep_changes(SharedAreaFile& file, std::vector<WrittenChange>& changes,
                  const std::function<WrittenChange(AreaNumber area)>& redo);

}  // namespace qx::merrith
