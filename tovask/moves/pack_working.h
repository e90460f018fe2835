// An area's working files FDBn.$$$ while a pack writes them: the kept pairs of
// a snapshot of the old files (pack_snapshot.h), and, once published, the
// area's new HDR and IDX files, still open for what reached the old ones late.
#pragma once

#include <span>
#include <string>

#include "tovask/tables/bbs_files.h"
#include "tovask/moves/pack_snapshot.h"

namespace qx::tovask {

class WorkingPair {
 public:
  WorkingPair(BbsFiles& bbs, AreaNumber area);

  // Both files empty, each locked whole (a DOS program in an emulator that
  // maps its locks onto ours waits on them once they are published).
  void create();
  // From what the files hold, made of `before`, to what `now` makes of the
  // old files: the pairs whose bytes changed written again in place, and from
  // the first pair that is new or whose kept-or-dropped changed, everything
  // written anew. With a watcher, the pass shows its percentage. False when
  // nothing differed.
  bool bring_up_to_date(const PackView& before, const PackView& now, PackWatcher* watcher);
  // What was written since the last flush, to disk.
  void flush();
  void remove();
  // Published over the old names, one rename right after the other.
  void publish(const std::string& hdr_name, const std::string& idx_name);
  void close();

  // Once published: the bytes at `offset` of a record in the new file
  // replaced, the rest of it as the file holds it now.
  void patch_record(DatabaseKind kind, uint64_t record, size_t offset,
                    std::span<const uint8_t> bytes);
  // Records put in at record `at` of the new file, the whole records it holds
  // from there on moved behind them.
  void insert_records(DatabaseKind kind, uint64_t at, std::span<const uint8_t> records);

  const std::string& hdr_name() const { return hdr_name_; }
  const std::string& idx_name() const { return idx_name_; }

 private:
  DosFile& file_of(DatabaseKind kind) { return kind == DatabaseKind::hdr ? hdr_ : idx_; }
  void write_at(DosFile& file, uint64_t record, std::span<const uint8_t> bytes);
  void rewrite_from(const PackView& now, uint64_t pair, uint64_t position, PackWatcher* watcher);

  BbsFiles& bbs_;
  std::string hdr_name_;
  std::string idx_name_;
  DosFile hdr_;
  DosFile idx_;
  bool unflushed_ = false;
};

}  // namespace qx::tovask
