// DOS file services on a Linux host. Every file operation of the programs passes
// through FileSystem and DosFile, so DOS paths, case-blind names, DOS error codes
// and fault injection live in exactly one place.
//
// Paths given to these calls are DOS paths ("C:\QX\FILES.QX", "Files.NEW",
// "\QX\CONFIG.QX") or host paths starting with "/". See drive_map.h for the map.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/directory_pictures.h"
#include "platform/files/dos_error.h"
#include "platform/files/dos_name.h"
#include "platform/files/dos_path.h"
#include "platform/files/drive_map.h"
#include "platform/files/fault_plan.h"
#include "platform/files/file_look.h"
#include "platform/files/host_walk.h"
#include "platform/files/power_cut_log.h"

namespace qx {

// DOS file attribute bits, as the directory search reports and filters them.
inline constexpr uint8_t ATTR_READ_ONLY = 0x01;
inline constexpr uint8_t ATTR_HIDDEN = 0x02;
inline constexpr uint8_t ATTR_SYSTEM = 0x04;
inline constexpr uint8_t ATTR_VOLUME_ID = 0x08;
inline constexpr uint8_t ATTR_DIRECTORY = 0x10;
inline constexpr uint8_t ATTR_ARCHIVE = 0x20;
inline constexpr uint8_t ATTR_ANY_FILE = 0x3F;

enum class FileAccess { read_write, read_only };

// Whether a create may empty a file that is there (a working file written
// again) or takes only a name that nothing holds (a copy's target).
enum class Creation { empty_existing, new_only };

struct DirEntry {
  std::string name;  // the host name as it is on disk
  uint8_t attributes = 0;
  uint64_t size = 0;
  uint32_t dos_time = 0;  // DOS packed date (high word) and time (low word)
};

class FileSystem;

// One open file of fixed-size records (record size 1 for byte files). The
// position is counted in records. Closing happens at destruction too, silently.
class DosFile {
 public:
  DosFile() = default;
  DosFile(DosFile&& other) noexcept;
  DosFile& operator=(DosFile&& other) noexcept;
  DosFile(const DosFile&) = delete;
  DosFile& operator=(const DosFile&) = delete;
  ~DosFile();

  bool is_open() const { return fd_ >= 0; }
  const std::string& dos_path() const { return dos_path_; }
  uint32_t record_size() const { return record_size_; }

  [[nodiscard]] DosCode seek(uint64_t record);
  [[nodiscard]] DosResult<uint64_t> position();
  // Whole records in the file; a partial last record does not count.
  [[nodiscard]] DosResult<uint64_t> size_in_records();
  [[nodiscard]] DosResult<bool> eof();
  // Where the next bytes the file holds on disk start, at or after the byte
  // `offset`: the holes of a sparse file read as zero bytes and take no room,
  // so a reader may skip them. The size when only a hole follows; `offset`
  // itself where the file system cannot tell.
  [[nodiscard]] DosResult<uint64_t> data_from(uint64_t offset);
  // One record at the position; fewer bytes than a record is DOS_READ_PAST_END.
  [[nodiscard]] DosCode read_record(std::span<uint8_t> record);
  // One record at the position; a short write is DOS_DISK_WRITE_ERROR.
  [[nodiscard]] DosCode write_record(std::span<const uint8_t> record);
  // Bytes from the position; value = count moved. A short read is no error.
  [[nodiscard]] DosResult<size_t> block_read(std::span<uint8_t> buffer);
  // Bytes at the position; value = count moved; a short count comes with code 0
  // and the caller decides (as DOS BlockWrite with a result variable).
  [[nodiscard]] DosResult<size_t> block_write(std::span<const uint8_t> buffer);
  struct BlockCopy {
    size_t read = 0;     // the source's bytes for this block; 0 at its end
    size_t written = 0;  // of those, the ones in this file: fewer on a full disk
  };
  // Up to a buffer's worth of bytes from the source's position to this file's
  // position, both positions moved on: one write as the fault plan counts it
  // (disk-full mode included). The kernel copies where it can, so the bytes
  // need not pass through the program; between file systems it cannot, and
  // the buffer carries them. A full disk shows as block_write's does.
  [[nodiscard]] DosResult<BlockCopy> copy_block(DosFile& source, std::span<uint8_t> buffer);
  struct Appended {
    uint64_t at = 0;     // the byte where the bytes landed
    size_t written = 0;  // fewer than asked on a full disk
  };
  // Bytes at the end of the file as it is at the moment of the write, in one
  // write that no other append can split or land on (O_APPEND's), wherever
  // another writer moved the end since the file was measured. A short count
  // comes with code 0, as block_write's. The position is left as it was.
  [[nodiscard]] DosResult<Appended> append(std::span<const uint8_t> bytes);
  // Cuts the file at the position.
  [[nodiscard]] DosCode truncate();
  // An fcntl open-file-description lock on the bytes [offset, offset + length)
  // (length 0: from offset to the end and past it), exclusive on a file open
  // for writing, shared on one open for reading. The BBS's nodes take no lock,
  // but a DOS program in an emulator that maps its record locks onto host
  // locks waits for this one, and we for it: held by somebody else past `wait`
  // it is DOS_LOCK_VIOLATION. It ends with unlock_range or when the file closes.
  [[nodiscard]] DosCode lock_range(uint64_t offset, uint64_t length, std::chrono::milliseconds wait);
  [[nodiscard]] DosCode unlock_range(uint64_t offset, uint64_t length);
  // The file as it is now, whatever name it has (file_look.h).
  [[nodiscard]] DosResult<FileLook> look();
  // Whether the name still holds this open file (the same device and inode):
  // false once another program renamed a new file over it, or removed it. A
  // writer that keeps a file open for a while checks before it writes, so its
  // writes never go into a file that nothing names any more.
  [[nodiscard]] DosResult<bool> is_under_name(std::string_view path);
  // Data and size to disk (fsync).
  [[nodiscard]] DosCode flush();
  // The DOS time and the permission bits, set through the descriptor: a name
  // swapped meanwhile for a link is never followed to another file.
  [[nodiscard]] DosCode set_time(uint32_t dos_time);
  [[nodiscard]] DosCode set_permissions(uint32_t permissions);
  [[nodiscard]] DosCode close();

 private:
  friend class FileSystem;
  DosFile(FileSystem* files, int fd, std::string dos_path, uint32_t record_size,
          bool writable = true);
  // Not open: DOS_FILE_NOT_OPEN; else the fault point of the file system.
  DosCode begin_operation();
  // A power-cut plan keeps the content as of the last flush before a change.
  void content_changing();
  // Lets go of the file's locks, then closes the descriptor: ::close's result.
  int close_descriptor();

  FileSystem* files_ = nullptr;
  int fd_ = -1;
  std::string dos_path_;
  uint32_t record_size_ = 1;
  bool writable_ = false;
  uint64_t position_ = 0;  // in bytes, so block reads and writes keep it exact
  // The kernel refused to copy into this file once: it is not asked again.
  bool copies_through_buffer_ = false;
  // This file's size when a copy out of it last measured it.
  uint64_t size_seen_ = 0;
  bool holds_locks_ = false;  // lock_range took one since the open
};

// Open files keep a pointer to their FileSystem, and the operation counter must
// be one per run: a FileSystem is never copied, outlives its open files and is
// not moved while any is open.
class FileSystem {
 public:
  // A count plan registers its counter to be written out at process exit.
  FileSystem(DriveMap drives, std::string current_directory, FaultPlan faults = {});
  FileSystem(const FileSystem&) = delete;
  FileSystem& operator=(const FileSystem&) = delete;
  FileSystem(FileSystem&&) = default;
  FileSystem& operator=(FileSystem&&) = default;
  // QX_DRIVES, the process's current directory and QX_FAULT. A QX_FAULT that
  // cannot be read ends the process with a message on stderr and exit code 2.
  static FileSystem from_environment();

  // The host path of a DOS path: existing components are found case-blind (an
  // exact match first, then the first match in byte order); components that do
  // not exist stay as spelled. Empty when the drive is not mapped, or when the
  // path is refused on its way (host_walk.h): every operation on it is then
  // DOS_PATH_NOT_FOUND, as on a missing drive.
  std::string host_path(std::string_view path) const;
  // Why a path is refused on its way, in words ("C:\X\L is a link of user
  // 1001"); empty when it is not.
  std::string refusal(std::string_view path) const;
  // Where one directory stands to another, both walked as every operation
  // walks them: the same directory, inside it at any depth, or neither (also
  // when either cannot be reached). Not an operation the fault plan counts:
  // it only looks.
  enum class Placement { apart, same, inside };
  Placement placement(std::string_view directory, std::string_view other) const;
  const DriveMap& drives() const { return drives_; }
  const std::string& current_directory() const { return current_directory_; }

  // Opens an existing file. Writing access to a read-only file (owner-write bit
  // clear) is DOS_ACCESS_DENIED, also for root. Open and create never follow a
  // link in the last component and take nothing but a regular file: anything
  // else there is DOS_ACCESS_DENIED, and a link's target is never touched.
  [[nodiscard]] DosResult<DosFile> open(std::string_view path, uint32_t record_size,
                                        FileAccess access = FileAccess::read_write);
  // Creates the file as a new one. With empty_existing a file under the name
  // is replaced by the new one (which keeps its permission bits), never cut in
  // place, so a hard link planted under the name leaves what it links as it
  // was; with new_only an entry of any kind under the name is DOS_ACCESS_DENIED.
  [[nodiscard]] DosResult<DosFile> create(std::string_view path, uint32_t record_size,
                                          Creation creation = Creation::empty_existing);
  // Renames within a drive, also across directories. Never replaces: an existing
  // new name is DOS_ACCESS_DENIED; across host file systems DOS_NOT_SAME_DEVICE.
  [[nodiscard]] DosCode rename(std::string_view from, std::string_view to);
  // A second name for an existing regular file, in the same drive: a backup
  // that costs no copy and that no moment is without. Never replaces: an
  // existing new name, or a link or anything but a regular file under the
  // existing one, is DOS_ACCESS_DENIED; across host file systems
  // DOS_NOT_SAME_DEVICE.
  [[nodiscard]] DosCode link(std::string_view existing, std::string_view new_name);
  // Publishes a finished file over the target: flushes it, renames it over the
  // target in one step, flushes the directory. The target need not exist; a
  // read-only target is DOS_ACCESS_DENIED, as deleting it would be.
  [[nodiscard]] DosCode replace(std::string_view finished, std::string_view target);
  // The same rename over the target, flushing neither the file nor the
  // directory: for many files published together, each flushed before and
  // their directory once after, before anything counts on the new names.
  [[nodiscard]] DosCode replace_unflushed(std::string_view finished, std::string_view target);
  // Deletes a file; a read-only file, a directory or a link is DOS_ACCESS_DENIED
  // (a link in place of a file is left for the sysop to look at).
  [[nodiscard]] DosCode remove(std::string_view path);
  // Whether the name holds an entry of any kind, a dangling link included,
  // which a directory search would not show.
  [[nodiscard]] DosResult<bool> entry_exists(std::string_view path);
  [[nodiscard]] DosCode make_directory(std::string_view path);
  // Directory search with DOS wildcards (* and ? in an 8.3 name) in the last
  // component; entries whose attributes have a bit outside the mask among
  // hidden, system and directory are left out (as DOS find first/next). Host
  // names starting with a dot are hidden, the read-only bit is the owner-write
  // bit, anything neither file nor directory is system. Sorted by name. No
  // match is code DOS_NO_MORE_FILES with an empty list.
  [[nodiscard]] DosResult<std::vector<DirEntry>> find(std::string_view pattern,
                                                      uint8_t attribute_mask);
  // The names find would give, in its order and with its codes; an entry whose
  // type the directory itself tells is not looked at further, so a search of a
  // thousand files needs no thousand stats.
  [[nodiscard]] DosResult<std::vector<std::string>> find_names(std::string_view pattern,
                                                               uint8_t attribute_mask);
  [[nodiscard]] DosResult<uint32_t> file_time(std::string_view path);
  // The file under the name as it is now; a link is looked at, not followed.
  [[nodiscard]] DosResult<FileLook> look(std::string_view path);
  [[nodiscard]] DosCode set_file_time(std::string_view path, uint32_t dos_time);
  // Bytes free for the user on drive (1 = A:, 0 = current drive); -1 when the
  // drive is not mapped or cannot be read.
  int64_t free_space(int drive) const;
  // Flushes a directory's entries to disk (after renames and creates). A path
  // that names a file flushes the directory that holds it.
  [[nodiscard]] DosCode sync_directory(std::string_view path);

  // Inside one job that holds the BBS (a save, a move): until the returned
  // hold ends, each directory is read once for name lookups and kept current
  // by this file system's own creates, renames and removes, and read again
  // after anyone else changed it (directory_pictures.h). Directory searches
  // still read the directory.
  class PicturesHeld {
   public:
    // A hold inside another keeps the outer one's pictures.
    explicit PicturesHeld(FileSystem& files) : files_(files), outermost_(!files.pictures_) {
      if (!outermost_) return;
      if (!files_.watch_) files_.watch_ = std::make_unique<DirectoryWatch>();
      files_.pictures_ = std::make_unique<DirectoryPictures>(*files_.watch_);
    }
    ~PicturesHeld() {
      if (outermost_) files_.pictures_.reset();
    }
    PicturesHeld(const PicturesHeld&) = delete;
    PicturesHeld& operator=(const PicturesHeld&) = delete;

   private:
    FileSystem& files_;
    bool outermost_;
  };
  [[nodiscard]] PicturesHeld hold_directory_pictures() { return PicturesHeld(*this); }

  // Number of file operations made so far (the counter QX_FAULT counts with).
  uint64_t operation_count() const { return operations_; }
  // A new plan, counted from operation 1 again (for tests that sweep over N).
  void set_fault_plan(FaultPlan faults);

 private:
  friend class DosFile;
  // Called at the start of every file operation: counts it and applies the fault
  // plan. Returns the DOS code to fail with, or DOS_OK; may end the process.
  DosCode fault_point();
  // How many of `wanted` bytes a write may move: all of them, but half for the
  // first write that a disk-full plan reaches.
  size_t room_for_write(size_t wanted);
  // find; without details, entries the directory describes are not stat'ed
  // and carry their name and attributes only (no read-only bit, size or time).
  DosResult<std::vector<DirEntry>> search(std::string_view pattern, uint8_t attribute_mask,
                                          bool details);
  // replace, with its flushes or (replace_unflushed) without; the power-cut
  // log is told of the old target's removal and the rename.
  DosCode publish(std::string_view finished, std::string_view target, bool flushed);
  // create over an existing file: a new file under a fresh name, renamed
  // over the old one with its permission bits.
  DosResult<DosFile> replace_with_new(const Location& at, mode_t mode, std::string_view path,
                                      uint32_t record_size);
  // fsync of a held directory, told to the power-cut log.
  DosCode flush_directory(const HeldDirectory& directory);
  // Where an operation on the path acts: its directory walked and held, the
  // last component looked up in it.
  Location locate(std::string_view path) const;
  // The whole path walked as a directory.
  Walked walk(std::string_view directory_path) const;
  // The first `count` components of the parsed path walked from its start.
  Walked walk_parsed(const DosPath& parts, size_t count) const;
  // The name looked up in a walked directory.
  Location name_in(const Walked& directory, const std::string& name) const;
  // locate inside a hold: the directory part walked once, then only the
  // name looked up; nullopt for a path that takes the whole way.
  std::optional<Location> held_location(std::string_view path) const;

  DriveMap drives_;
  std::string current_directory_;
  FaultPlan faults_;
  uint64_t operations_ = 0;
  bool short_write_done_ = false;                // disk-full mode only
  uint64_t fresh_names_ = 0;                     // replace_with_new's names so far
  std::shared_ptr<uint64_t> exit_count_;         // count mode only
  std::unique_ptr<PowerCutLog> power_cut_;       // power-cut mode only
  // One for the program's whole run, from its first hold on: every job's
  // pictures watch through it (directory_watch.h).
  std::unique_ptr<DirectoryWatch> watch_;
  std::unique_ptr<DirectoryPictures> pictures_;  // while a job holds them
  // Keeps the pictures current after an entry was made or removed.
  void entry_added(const std::string& host_path);
  void entry_removed(const std::string& host_path);
};

}  // namespace qx
