// FileSystem operations on directory entries: rename and link (never
// replacing), publishing a finished file over another (flushed at once, or by
// the caller), removing, making directories and flushing a directory to disk.
// Each acts on a name in a directory held open (host_walk.h).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/files/file_system.h"
#include "platform/files/host_lookup.h"
#include "platform/files/host_rename.h"

namespace qx {
namespace {

// DOS refuses to delete or overwrite a read-only file or a directory; a link
// stands where the BBS keeps a file only if someone planted it, so it stays.
DosCode refuse_unwritable(const Location& at) {
  struct stat info {};
  if (fstatat(at.fd(), at.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    return dos_code_from_errno(errno);
  }
  if (S_ISDIR(info.st_mode) || S_ISLNK(info.st_mode)) return DOS_ACCESS_DENIED;
  if (S_ISREG(info.st_mode) && (info.st_mode & S_IWUSR) == 0) return DOS_ACCESS_DENIED;
  return DOS_OK;
}

DosCode fsync_descriptor(int fd) {
  if (fd < 0) return dos_code_from_errno(errno);
  const int result = fsync(fd);
  const int error = errno;
  ::close(fd);
  return result != 0 ? dos_code_from_errno(error) : DOS_OK;
}

bool entry_there(const Location& at) {
  struct stat info {};
  return fstatat(at.fd(), at.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

}  // namespace

DosCode FileSystem::rename(std::string_view from, std::string_view to) {
  if (const DosCode fault = fault_point()) return fault;
  const Location source = locate(from);
  const Location target = locate(to);
  if (!source.directory) return source.unreached;
  if (!target.directory) return DOS_PATH_NOT_FOUND;
  const int error =
      rename_no_replace(source.fd(), source.name.c_str(), target.fd(), target.name.c_str());
  if (error == 0) {
    entry_removed(source.host);
    entry_added(target.host);
    if (power_cut_) power_cut_->entry_renamed(source.host, target.host);
  }
  return dos_code_from_errno(error);
}

DosCode FileSystem::link(std::string_view existing, std::string_view new_name) {
  if (const DosCode fault = fault_point()) return fault;
  const Location source = locate(existing);
  const Location target = locate(new_name);
  if (!source.directory) return source.unreached;
  if (!target.directory) return DOS_PATH_NOT_FOUND;
  struct stat info {};
  if (fstatat(source.fd(), source.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    return dos_code_from_errno(errno);
  }
  if (!S_ISREG(info.st_mode)) return DOS_ACCESS_DENIED;
  // Flags 0: a link under the existing name would itself be linked, never
  // followed, and it was refused above.
  if (linkat(source.fd(), source.name.c_str(), target.fd(), target.name.c_str(), 0) != 0) {
    return dos_code_from_errno(errno);
  }
  entry_added(target.host);
  if (power_cut_) power_cut_->entry_created(target.host);
  return DOS_OK;
}

DosCode FileSystem::replace(std::string_view finished, std::string_view target) {
  return publish(finished, target, true);
}

DosCode FileSystem::replace_unflushed(std::string_view finished, std::string_view target) {
  return publish(finished, target, false);
}

DosCode FileSystem::publish(std::string_view finished, std::string_view target, bool flushed) {
  if (const DosCode fault = fault_point()) return fault;
  const Location done = locate(finished);
  const Location over = locate(target);
  if (!done.directory) return done.unreached;
  if (!over.directory) return over.unreached;
  if (flushed) {
    // The data first, so the new name never shows a file whose contents are
    // still on their way to the disk.
    const int fd = openat(done.fd(), done.name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (const DosCode code = fsync_descriptor(fd)) return code;
    if (power_cut_) power_cut_->content_flushed(done.host);
  }
  const bool target_there = entry_there(over);
  if (target_there) {
    if (const DosCode code = refuse_unwritable(over)) return code;
  }
  // Until the directory is flushed, a power cut brings the old file back.
  auto removal = power_cut_ && target_there ? power_cut_->removal_of(over.host)
                                            : PowerCutLog::Removal{};
  if (renameat(done.fd(), done.name.c_str(), over.fd(), over.name.c_str()) != 0) {
    return dos_code_from_errno(errno);
  }
  entry_removed(done.host);
  entry_added(over.host);
  if (power_cut_) {
    if (target_there) power_cut_->entry_removed(std::move(removal));
    power_cut_->entry_renamed(done.host, over.host);
  }
  if (!flushed) return DOS_OK;
  if (const DosCode code = flush_directory(*over.directory)) return code;
  if (done.directory->host() == over.directory->host()) return DOS_OK;
  return flush_directory(*done.directory);
}

DosCode FileSystem::remove(std::string_view path) {
  if (const DosCode fault = fault_point()) return fault;
  const Location at = locate(path);
  if (!at.directory) return at.unreached;
  if (const DosCode code = refuse_unwritable(at)) return code;
  auto removal = power_cut_ ? power_cut_->removal_of(at.host) : PowerCutLog::Removal{};
  if (unlinkat(at.fd(), at.name.c_str(), 0) != 0) return dos_code_from_errno(errno);
  entry_removed(at.host);
  if (power_cut_) power_cut_->entry_removed(std::move(removal));
  return DOS_OK;
}

DosResult<bool> FileSystem::entry_exists(std::string_view path) {
  if (const DosCode fault = fault_point()) return {fault, false};
  const Location at = locate(path);
  if (!at.directory) return {at.unreached, false};
  struct stat info {};
  if (fstatat(at.fd(), at.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) return {DOS_OK, true};
  if (errno == ENOENT) return {DOS_OK, false};
  return {dos_code_from_errno(errno), false};
}

DosCode FileSystem::make_directory(std::string_view path) {
  if (const DosCode fault = fault_point()) return fault;
  const Location at = locate(path);
  if (!at.directory) return DOS_PATH_NOT_FOUND;
  if (mkdirat(at.fd(), at.name.c_str(), 0777) != 0) return dos_code_from_errno(errno);
  entry_added(at.host);
  if (power_cut_) power_cut_->entry_created(at.host);
  return DOS_OK;
}

DosCode FileSystem::sync_directory(std::string_view path) {
  if (const DosCode fault = fault_point()) return fault;
  const Walked whole = walk(path);
  if (whole.found) return flush_directory(*whole.directory);
  if (whole.refused) return DOS_PATH_NOT_FOUND;
  // A file's path flushes the directory that holds it; anything missing is
  // a missing path, as the path names a directory.
  const Location at = locate(path);
  if (!at.directory || !entry_there(at)) return DOS_PATH_NOT_FOUND;
  return flush_directory(*at.directory);
}

DosCode FileSystem::flush_directory(const HeldDirectory& directory) {
  if (const DosCode code = fsync_descriptor(directory.open_for_reading())) return code;
  if (power_cut_) power_cut_->directory_flushed(directory.host());
  return DOS_OK;
}

}  // namespace qx
