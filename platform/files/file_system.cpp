// FileSystem: DOS paths to host paths, the fault seam, opening and creating
// files, free space. Renames and removals are in host_entries.cpp, the
// directory search and file times in host_find.cpp, open files in dos_file.cpp.
#include "platform/files/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/files/dos_path.h"
#include "platform/files/fault_count_at_exit.h"
#include "platform/files/host_lookup.h"

namespace qx {
namespace {

bool same_directory(const char* a, const char* b) {
  struct stat first {};
  struct stat second {};
  return stat(a, &first) == 0 && stat(b, &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

// The shell's own name for the current directory ($PWD) when it still names
// it: reached through a symbolic link, it is the name that QX_DRIVES was
// written with, where getcwd would give the link's target.
std::string process_current_directory() {
  const char* shell = std::getenv("PWD");
  if (shell != nullptr && shell[0] == '/' && same_directory(shell, ".")) return shell;
  char* path = getcwd(nullptr, 0);
  if (path == nullptr) return ".";
  std::string directory(path);
  std::free(path);
  return directory;
}

FaultPlan fault_plan_from_environment() {
  const char* text = std::getenv("QX_FAULT");
  if (text == nullptr || *text == '\0') return {};
  if (auto plan = FaultPlan::parse(text)) return *plan;
  std::fprintf(stderr,
               "QX_FAULT=\"%s\" is not N:CODE, N+:CODE, N:crash, N:powercut, N:full or count:PATH\n",
               text);
  std::exit(2);
}

// The programs run as root on directories that the BBS's callers fill, so the
// last component of a path is never followed through a link (a planted link
// would lead a write, or a copy of /dev/zero, out of the BBS), and nothing but
// a regular file is opened; O_NONBLOCK keeps a planted pipe from hanging the
// open. Directories on the way are walked by host_walk.h's rules.
constexpr int NO_LINK_FLAGS = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

// With O_NOFOLLOW, ELOOP is a link in the last component: refused as DOS
// refuses what it cannot open as a file.
DosCode open_failure(int error_number) {
  return error_number == ELOOP ? DOS_ACCESS_DENIED : dos_code_from_errno(error_number);
}

// Refuses what DOS cannot open as a file: anything but a regular file, and
// (for writing) a file whose read-only attribute is set. Root ignores
// permissions, so the owner-write bit is checked here.
DosCode check_opened(int fd, bool writing) {
  struct stat info {};
  if (fstat(fd, &info) != 0) return dos_code_from_errno(errno);
  if (!S_ISREG(info.st_mode)) return DOS_ACCESS_DENIED;
  if (writing && (info.st_mode & S_IWUSR) == 0) return DOS_ACCESS_DENIED;
  return DOS_OK;
}

// The host directory a path starts from; empty when its drive is not mapped.
std::string start_directory(const DosPath& parts, const DriveMap& drives,
                            const std::string& current_directory) {
  switch (parts.start) {
    case DosPath::Start::host_root:
      return std::string(1, '/');
    case DosPath::Start::drive_root:
      return drives.root(parts.drive ? parts.drive : drives.drive_of(current_directory));
    case DosPath::Start::drive_current:
      if (drives.holds(parts.drive, current_directory)) return current_directory;
      return drives.root(parts.drive);
    case DosPath::Start::current_directory:
      break;
  }
  std::string base = current_directory;
  for (int i = 0; i < parts.parent_steps; ++i) base = host_parent(base);
  return base;
}

// The kernel would cut a name at a NUL byte and act on another name.
Walked refused_for_nul() {
  return {nullptr, {}, false, 0, {PathRefusal::Kind::odd_component, {}, 0}};
}

}  // namespace

FileSystem::FileSystem(DriveMap drives, std::string current_directory, FaultPlan faults)
    : drives_(std::move(drives)), current_directory_(std::move(current_directory)), faults_() {
  set_fault_plan(std::move(faults));
}

void FileSystem::set_fault_plan(FaultPlan faults) {
  faults_ = std::move(faults);
  operations_ = 0;
  short_write_done_ = false;
  exit_count_.reset();
  if (faults_.mode == FaultPlan::Mode::count) exit_count_ = count_at_exit(faults_.count_path);
  power_cut_.reset();
  if (faults_.mode == FaultPlan::Mode::power_cut) power_cut_ = std::make_unique<PowerCutLog>();
}

FileSystem FileSystem::from_environment() {
  const char* drives = std::getenv("QX_DRIVES");
  return FileSystem(DriveMap::parse(drives ? drives : ""), process_current_directory(),
                    fault_plan_from_environment());
}

std::string FileSystem::host_path(std::string_view path) const { return locate(path).host; }

std::string FileSystem::refusal(std::string_view path) const {
  return walk(path).refused.reason();
}

Walked FileSystem::walk_parsed(const DosPath& parts, size_t count) const {
  const std::string base = start_directory(parts, drives_, current_directory_);
  if (base.empty()) return {};
  const bool on_drive =
      parts.start == DosPath::Start::drive_root || parts.start == DosPath::Start::drive_current;
  if (on_drive && parts.dot_component) {
    return {nullptr, {}, false, 0, {PathRefusal::Kind::dot_component, {}, 0}};
  }
  const std::vector<std::string> components(parts.components.begin(),
                                            parts.components.begin() + static_cast<ptrdiff_t>(count));
  return walk_components(hold_host_directory(base), base, components,
                         on_drive ? WalkRule::beneath : WalkRule::sysop, pictures_.get());
}

Walked FileSystem::walk(std::string_view directory_path) const {
  if (directory_path.find('\0') != std::string_view::npos) return refused_for_nul();
  if (pictures_) pictures_->catch_up();
  const DosPath parts = parse_dos_path(directory_path);
  return walk_parsed(parts, parts.components.size());
}

Location FileSystem::name_in(const Walked& directory, const std::string& name) const {
  Location location;
  location.refused = directory.refused;
  if (directory.refused || directory.host.empty()) return location;
  if (!directory.found) {
    location.name = name;
    location.host = join_host_path(directory.host, name);
    const bool missing = directory.error == ENOENT || directory.error == ENOTDIR;
    if (!missing) location.unreached = dos_code_from_errno(directory.error);
    return location;
  }
  const std::optional<std::string> on_disk = pictures_ ? pictures_->find(*directory.directory, name)
                                                       : find_case_blind_in(*directory.directory, name);
  location.directory = directory.directory;
  location.name = on_disk ? *on_disk : name;
  location.host = join_host_path(directory.host, location.name);
  return location;
}

Location FileSystem::locate(std::string_view path) const {
  if (path.find('\0') != std::string_view::npos) return name_in(refused_for_nul(), {});
  if (pictures_) {
    pictures_->catch_up();
    if (auto held = held_location(path)) return std::move(*held);
  }
  const DosPath parts = parse_dos_path(path);
  if (parts.components.empty()) {
    // The start directory itself.
    Walked start = walk_parsed(parts, 0);
    Held directory = start.found ? std::move(start.directory) : nullptr;
    return {std::move(directory), std::string(1, '.'), std::move(start.host), DOS_PATH_NOT_FOUND,
            std::move(start.refused)};
  }
  return name_in(walk_parsed(parts, parts.components.size() - 1), parts.components.back());
}

std::optional<Location> FileSystem::held_location(std::string_view path) const {
  const size_t cut = path.find_last_of("\\/");
  if (cut == std::string_view::npos) return std::nullopt;
  const std::string name(path.substr(cut + 1));
  // ".", ".." and names whose trailing dots DOS drops are left to the parser.
  if (name.empty() || name.back() == '.') return std::nullopt;
  const std::string_view directory = path.substr(0, cut + 1);
  if (const DirectoryPictures::Resolved* remembered = pictures_->resolved(directory)) {
    return name_in(*remembered, name);
  }
  const DosPath parts = parse_dos_path(directory);
  const uint64_t unkept_before = pictures_->unkept_reads();
  Walked known = walk_parsed(parts, parts.components.size());
  // A way through a directory nobody can watch is taken afresh every time.
  if (pictures_->unkept_reads() == unkept_before) pictures_->remember(directory, known);
  return name_in(known, name);
}

FileSystem::Placement FileSystem::placement(std::string_view directory,
                                            std::string_view other) const {
  const Walked inner = walk(directory);
  const Walked outer = walk(other);
  if (!inner.found || !outer.found) return Placement::apart;
  struct stat target {};
  if (fstat(outer.directory->fd(), &target) != 0) return Placement::apart;
  // Up from the inner directory by its real parents, not by its path's text.
  Held at = inner.directory;
  for (bool first = true;; first = false) {
    struct stat here {};
    if (fstat(at->fd(), &here) != 0) return Placement::apart;
    if (here.st_dev == target.st_dev && here.st_ino == target.st_ino) {
      return first ? Placement::same : Placement::inside;
    }
    const int parent = openat(at->fd(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0) return Placement::apart;
    Held up = std::make_shared<HeldDirectory>(parent, std::string());
    struct stat above {};
    if (fstat(parent, &above) != 0) return Placement::apart;
    if (above.st_dev == here.st_dev && above.st_ino == here.st_ino) return Placement::apart;
    at = std::move(up);
  }
}

DosCode FileSystem::fault_point() {
  ++operations_;
  if (exit_count_) ++*exit_count_;
  const bool at_or_after = operations_ >= faults_.at;
  switch (faults_.mode) {
    case FaultPlan::Mode::fail_once:
      return operations_ == faults_.at ? faults_.code : DOS_OK;
    case FaultPlan::Mode::fail_from:
      return at_or_after ? faults_.code : DOS_OK;
    case FaultPlan::Mode::crash:
      // As a crash would: nothing flushed, no destructors, no exit handlers.
      if (operations_ == faults_.at) _exit(FAULT_CRASH_EXIT_CODE);
      return DOS_OK;
    case FaultPlan::Mode::power_cut:
      if (operations_ == faults_.at) {
        power_cut_->cut_power();
        _exit(FAULT_CRASH_EXIT_CODE);
      }
      return DOS_OK;
    case FaultPlan::Mode::disk_full:  // the writes themselves come up short
    case FaultPlan::Mode::none:
    case FaultPlan::Mode::count:
    case FaultPlan::Mode::free_space:
      return DOS_OK;
  }
  return DOS_OK;
}

size_t FileSystem::room_for_write(size_t wanted) {
  if (faults_.mode != FaultPlan::Mode::disk_full || operations_ < faults_.at) return wanted;
  if (short_write_done_) return wanted;
  short_write_done_ = true;
  return wanted / 2;
}

void FileSystem::entry_added(const std::string& host_path) {
  if (pictures_) pictures_->added(host_path);
}

void FileSystem::entry_removed(const std::string& host_path) {
  if (pictures_) pictures_->removed(host_path);
}

DosResult<DosFile> FileSystem::open(std::string_view path, uint32_t record_size,
                                    FileAccess access) {
  if (const DosCode fault = fault_point()) return {fault, {}};
  const Location at = locate(path);
  if (!at.directory) return {at.unreached, {}};
  const bool writing = access == FileAccess::read_write;
  const int fd =
      openat(at.fd(), at.name.c_str(), (writing ? O_RDWR : O_RDONLY) | NO_LINK_FLAGS);
  if (fd < 0) return {open_failure(errno), {}};
  DosFile file(this, fd, std::string(path), record_size, writing);
  if (const DosCode refused = check_opened(fd, writing)) return {refused, {}};
  return {DOS_OK, std::move(file)};
}

DosResult<DosFile> FileSystem::create(std::string_view path, uint32_t record_size,
                                      Creation creation) {
  if (const DosCode fault = fault_point()) return {fault, {}};
  const Location at = locate(path);
  if (!at.directory) return {at.unreached, {}};
  struct stat before {};
  const bool existed = fstatat(at.fd(), at.name.c_str(), &before, AT_SYMLINK_NOFOLLOW) == 0;
  if (!existed && errno != ENOENT) return {dos_code_from_errno(errno), {}};
  // What DOS cannot create over: a read-only file, anything but a file; and
  // for new_only anything at all. Refused before anything is made.
  if (existed && (creation == Creation::new_only || !S_ISREG(before.st_mode) ||
                  (before.st_mode & S_IWUSR) == 0)) {
    return {DOS_ACCESS_DENIED, {}};
  }
  if (!existed) {
    const int fd = openat(at.fd(), at.name.c_str(), O_RDWR | O_CREAT | O_EXCL | NO_LINK_FLAGS, 0666);
    if (fd < 0) return {open_failure(errno), {}};
    entry_added(at.host);
    if (power_cut_) power_cut_->entry_created(at.host);
    return {DOS_OK, DosFile(this, fd, std::string(path), record_size, true)};
  }
  return replace_with_new(at, before.st_mode, path, record_size);
}

DosResult<DosFile> FileSystem::replace_with_new(const Location& at, mode_t mode,
                                                std::string_view path, uint32_t record_size) {
  // A fresh name beside it, taken with O_EXCL, then renamed over the old
  // file: its inode and every other name it has stay as they were.
  std::string fresh;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    fresh = ".qx-new-" + std::to_string(getpid()) + "-" + std::to_string(++fresh_names_);
    fd = openat(at.fd(), fresh.c_str(), O_RDWR | O_CREAT | O_EXCL | NO_LINK_FLAGS, 0600);
    if (fd < 0 && errno != EEXIST) return {dos_code_from_errno(errno), {}};
  }
  if (fd < 0) return {DOS_ACCESS_DENIED, {}};
  DosFile file(this, fd, std::string(path), record_size, true);
  const std::string fresh_host = join_host_path(at.directory->host(), fresh);
  auto removal = power_cut_ ? power_cut_->removal_of(at.host) : PowerCutLog::Removal{};
  if (fchmod(fd, mode & 07777) != 0 ||
      renameat(at.fd(), fresh.c_str(), at.fd(), at.name.c_str()) != 0) {
    const int error = errno;
    unlinkat(at.fd(), fresh.c_str(), 0);
    return {dos_code_from_errno(error), {}};
  }
  entry_added(fresh_host);
  entry_removed(fresh_host);
  entry_added(at.host);
  // Told as what it was: a new file made, the old one removed, the new one
  // renamed into its place; none of it is on the disk before the directory
  // is flushed.
  if (power_cut_) {
    power_cut_->entry_created(fresh_host);
    power_cut_->entry_removed(std::move(removal));
    power_cut_->entry_renamed(fresh_host, at.host);
  }
  return {DOS_OK, std::move(file)};
}

int64_t FileSystem::free_space(int drive) const {
  if (drive < 0 || drive > 26) return -1;
  const char letter =
      drive == 0 ? drives_.drive_of(current_directory_) : static_cast<char>('A' + drive - 1);
  if (faults_.mode == FaultPlan::Mode::free_space) {
    return letter >= 'A' && letter <= 'Z' ? faults_.free_bytes[static_cast<size_t>(letter - 'A')]
                                          : -1;
  }
  const std::string& root = drives_.root(letter);
  if (root.empty()) return -1;
  struct statvfs info {};
  if (statvfs(root.c_str(), &info) != 0) return -1;
  const auto limit = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  const uint64_t block = info.f_frsize;
  const uint64_t blocks = info.f_bavail;
  if (block != 0 && blocks > limit / block) return std::numeric_limits<int64_t>::max();
  return static_cast<int64_t>(blocks * block);
}

}  // namespace qx
