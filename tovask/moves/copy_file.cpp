#include "tovask/moves/copy_file.h"

#include "platform/files/checked_steps.h"
#include "platform/files/run_time_error.h"

namespace qx::tovask {
namespace {

// The partial target goes, on the disk too: nothing half-copied may stay
// where the next start (or the operator) could take it for the file, and a
// file that appears under the name afterwards is not the copy's.
CopyResult give_up(BbsFiles& bbs, DosFile& target, const std::string& to, CopyResult result) {
  (void)target.close();
  check(bbs.files().remove(to), "erase", to);
  flush_directory_that_held(bbs.files(), to);
  return result;
}

}  // namespace

CopyResult copy_file(BbsFiles& bbs, const std::string& from, const std::string& to,
                     const CopyProgress& progress) {
  FileSystem& files = bbs.files();
  DosResult<DosFile> source = files.open(from, 1);
  check(source.code, "open", from);
  // Never over an entry that appeared since the exists check: a link there
  // would take the copy out of the BBS.
  DosResult<DosFile> target = files.create(to, 1, Creation::new_only);
  if (!target.ok()) return {CopyOutcome::not_created, target.code};
  const DosResult<uint64_t> size = source.value.size_in_records();
  if (!size.ok()) return give_up(bbs, target.value, to, {CopyOutcome::failed, size.code});
  std::vector<uint8_t>& buffer = bbs.db.description_buffer;
  uint64_t copied = 0;
  for (;;) {
    const DosResult<DosFile::BlockCopy> block = target.value.copy_block(source.value, buffer);
    if (!block.ok()) return give_up(bbs, target.value, to, {CopyOutcome::failed, block.code});
    if (block.value.read == 0) break;
    copied += block.value.written;
    if (progress) progress(copied, size.value);
    if (block.value.written != block.value.read) {
      return give_up(bbs, target.value, to, {CopyOutcome::disk_full, DOS_DISK_WRITE_ERROR});
    }
  }
  if (copied == 0 && progress) progress(0, 0);
  const DosResult<uint32_t> time = files.file_time(from);
  if (!time.ok()) return give_up(bbs, target.value, to, {CopyOutcome::failed, time.code});
  if (const DosCode code = files.set_file_time(to, time.value)) {
    return give_up(bbs, target.value, to, {CopyOutcome::failed, code});
  }
  if (const DosCode code = target.value.flush()) {
    return give_up(bbs, target.value, to, {CopyOutcome::failed, code});
  }
  if (const DosCode code = target.value.close()) {
    return give_up(bbs, target.value, to, {CopyOutcome::failed, code});
  }
  (void)source.value.close();
  flush_directory(files, to);
  return {};
}

}  // namespace qx::tovask
