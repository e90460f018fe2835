// FileSystem operations on directory entries: rename and link (never
// replacing), publishing a finished file over another (flushed at once, or by
// the caller), removing, making directories and flushing a directory to disk.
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
DosCode refuse_unwritable(const std::string& host) {
  struct stat info {};
  if (lstat(host.c_str(), &info) != 0) return failure_code(errno, host);
  if (S_ISDIR(info.st_mode) || S_ISLNK(info.st_mode)) return DOS_ACCESS_DENIED;
  if (S_ISREG(info.st_mode) && (info.st_mode & S_IWUSR) == 0) return DOS_ACCESS_DENIED;
  return DOS_OK;
}

DosCode fsync_path(const std::string& host, int flags) {
  const int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC | flags);
  if (fd < 0) return failure_code(errno, host);
  const int result = fsync(fd);
  const int error = errno;
  ::close(fd);
  return result != 0 ? dos_code_from_errno(error) : DOS_OK;
}

}  // namespace

DosCode FileSystem::rename(std::string_view from, std::string_view to) {
  if (const DosCode fault = fault_point()) return fault;
  const std::string from_host = host_path(from);
  const std::string to_host = host_path(to);
  if (from_host.empty() || to_host.empty()) return DOS_PATH_NOT_FOUND;
  const int error = rename_no_replace(from_host, to_host);
  if (error == ENOENT) {
    // The source or the target's directory is missing; only a failed rename
    // pays for finding out which (a save makes thousands that succeed).
    struct stat info {};
    if (lstat(from_host.c_str(), &info) != 0) return failure_code(errno, from_host);
    return DOS_PATH_NOT_FOUND;
  }
  if (error == 0) {
    entry_removed(from_host);
    entry_added(to_host);
    if (power_cut_) power_cut_->entry_renamed(from_host, to_host);
  }
  return dos_code_from_errno(error);
}

DosCode FileSystem::link(std::string_view existing, std::string_view new_name) {
  if (const DosCode fault = fault_point()) return fault;
  const std::string existing_host = host_path(existing);
  const std::string new_host = host_path(new_name);
  if (existing_host.empty() || new_host.empty()) return DOS_PATH_NOT_FOUND;
  struct stat info {};
  if (lstat(existing_host.c_str(), &info) != 0) return failure_code(errno, existing_host);
  if (!S_ISREG(info.st_mode)) return DOS_ACCESS_DENIED;
  // Flags 0: a link under the existing name would itself be linked, never
  // followed, and it was refused above.
  if (linkat(AT_FDCWD, existing_host.c_str(), AT_FDCWD, new_host.c_str(), 0) != 0) {
    return failure_code(errno, new_host);
  }
  entry_added(new_host);
  if (power_cut_) power_cut_->entry_created(new_host);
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
  const std::string finished_host = host_path(finished);
  const std::string target_host = host_path(target);
  if (finished_host.empty() || target_host.empty()) return DOS_PATH_NOT_FOUND;
  if (flushed) {
    // The data first, so the new name never shows a file whose contents are
    // still on their way to the disk.
    if (const DosCode code = fsync_path(finished_host, 0)) return code;
    if (power_cut_) power_cut_->content_flushed(finished_host);
  }
  struct stat info {};
  const bool target_there = lstat(target_host.c_str(), &info) == 0;
  if (target_there) {
    if (const DosCode code = refuse_unwritable(target_host)) return code;
  }
  // Until the directory is flushed, a power cut brings the old file back.
  auto removal = power_cut_ && target_there ? power_cut_->removal_of(target_host)
                                            : PowerCutLog::Removal{};
  if (std::rename(finished_host.c_str(), target_host.c_str()) != 0) {
    return failure_code(errno, target_host);
  }
  entry_removed(finished_host);
  entry_added(target_host);
  if (power_cut_) {
    if (target_there) power_cut_->entry_removed(std::move(removal));
    power_cut_->entry_renamed(finished_host, target_host);
  }
  if (!flushed) return DOS_OK;
  const std::string target_directory = host_parent(target_host);
  if (const DosCode code = flush_directory(target_directory)) return code;
  const std::string finished_directory = host_parent(finished_host);
  if (finished_directory == target_directory) return DOS_OK;
  return flush_directory(finished_directory);
}

DosCode FileSystem::remove(std::string_view path) {
  if (const DosCode fault = fault_point()) return fault;
  const std::string host = host_path(path);
  if (host.empty()) return DOS_PATH_NOT_FOUND;
  if (const DosCode code = refuse_unwritable(host)) return code;
  auto removal = power_cut_ ? power_cut_->removal_of(host) : PowerCutLog::Removal{};
  if (unlink(host.c_str()) != 0) return failure_code(errno, host);
  entry_removed(host);
  if (power_cut_) power_cut_->entry_removed(std::move(removal));
  return DOS_OK;
}

DosResult<bool> FileSystem::entry_exists(std::string_view path) {
  if (const DosCode fault = fault_point()) return {fault, false};
  const std::string host = host_path(path);
  if (host.empty()) return {DOS_PATH_NOT_FOUND, false};
  struct stat info {};
  if (lstat(host.c_str(), &info) == 0) return {DOS_OK, true};
  if (errno == ENOENT) return {DOS_OK, false};
  return {failure_code(errno, host), false};
}

DosCode FileSystem::make_directory(std::string_view path) {
  if (const DosCode fault = fault_point()) return fault;
  const std::string host = host_path(path);
  if (host.empty()) return DOS_PATH_NOT_FOUND;
  if (mkdir(host.c_str(), 0777) == 0) {
    entry_added(host);
    if (power_cut_) power_cut_->entry_created(host);
    return DOS_OK;
  }
  // The new directory itself cannot be missing: ENOENT is its parent.
  return errno == ENOENT ? DOS_PATH_NOT_FOUND : dos_code_from_errno(errno);
}

DosCode FileSystem::sync_directory(std::string_view path) {
  if (const DosCode fault = fault_point()) return fault;
  const std::string host = host_path(path);
  if (host.empty()) return DOS_PATH_NOT_FOUND;
  struct stat info {};
  // The path names a directory, so anything missing is a missing path.
  if (stat(host.c_str(), &info) != 0) {
    return errno == ENOENT ? DOS_PATH_NOT_FOUND : dos_code_from_errno(errno);
  }
  return flush_directory(S_ISDIR(info.st_mode) ? host : host_parent(host));
}

DosCode FileSystem::flush_directory(const std::string& host_directory) {
  if (const DosCode code = fsync_path(host_directory, O_DIRECTORY)) return code;
  if (power_cut_) power_cut_->directory_flushed(host_directory);
  return DOS_OK;
}

}  // namespace qx
