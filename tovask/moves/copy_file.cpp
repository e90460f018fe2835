#include "tovask/moves/copy_file.h"

#include <algorithm>
#include <span>

#include "platform/files/checked_steps.h"
#include "platform/files/dos_time.h"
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
  const DosResult<FileLook> before = source.value.look();
  if (!before.ok()) return give_up(bbs, target.value, to, {CopyOutcome::failed, before.code});
  // Exactly the bytes the file had when the copy began, which the room was
  // checked for: a source that grows meanwhile is not followed.
  const uint64_t size = before.value.size;
  std::span<uint8_t> buffer = bbs.db.description_buffer;
  uint64_t copied = 0;
  while (copied < size) {
    const size_t block_size = static_cast<size_t>(std::min<uint64_t>(buffer.size(), size - copied));
    const DosResult<DosFile::BlockCopy> block =
        target.value.copy_block(source.value, buffer.first(block_size));
    if (!block.ok()) return give_up(bbs, target.value, to, {CopyOutcome::failed, block.code});
    if (block.value.read == 0) break;
    copied += block.value.written;
    if (progress) progress(copied, size);
    if (block.value.written != block.value.read) {
      return give_up(bbs, target.value, to, {CopyOutcome::disk_full, DOS_DISK_WRITE_ERROR});
    }
  }
  if (copied == 0 && progress) progress(0, 0);
  // A source that changed its size, or whose name now holds another file, is
  // in another program's hands: the copy is not the file, and the file stays.
  const DosResult<FileLook> after = source.value.look();
  if (!after.ok()) return give_up(bbs, target.value, to, {CopyOutcome::failed, after.code});
  const DosResult<bool> source_named = source.value.is_under_name(from);
  if (!source_named.ok())
    return give_up(bbs, target.value, to, {CopyOutcome::failed, source_named.code});
  if (copied != size || after.value.size != size || !source_named.value) {
    return give_up(bbs, target.value, to, {CopyOutcome::failed, DOS_LOCK_VIOLATION});
  }
  if (const DosCode code = target.value.set_time(pack_dos_time(after.value.modified.tv_sec))) {
    return give_up(bbs, target.value, to, {CopyOutcome::failed, code});
  }
  if (const DosCode code = target.value.set_permissions(after.value.permissions)) {
    return give_up(bbs, target.value, to, {CopyOutcome::failed, code});
  }
  if (const DosCode code = target.value.flush()) {
    return give_up(bbs, target.value, to, {CopyOutcome::failed, code});
  }
  // The source goes only while the target's name holds the file written: a
  // copy renamed away and a link put in its place would leave it nowhere.
  const DosResult<bool> target_named = target.value.is_under_name(to);
  if (!target_named.ok())
    return give_up(bbs, target.value, to, {CopyOutcome::failed, target_named.code});
  if (!target_named.value) {
    // What holds the name now is not the copy's to remove.
    (void)target.value.close();
    return {CopyOutcome::failed, DOS_ACCESS_DENIED};
  }
  if (const DosCode code = target.value.close()) {
    return give_up(bbs, target.value, to, {CopyOutcome::failed, code});
  }
  (void)source.value.close();
  flush_directory(files, to);
  return {};
}

}  // namespace qx::tovask
