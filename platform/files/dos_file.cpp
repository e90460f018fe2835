// DosFile: one open file of fixed-size records. Reads and writes go straight to
// the descriptor at the file's own position (pread/pwrite, no user-space
// buffer), so what a program has written is with the kernel even if it crashes.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "platform/files/dos_time.h"
#include "platform/files/file_system.h"

namespace qx {
namespace {

struct Moved {
  size_t count = 0;
  int error = 0;  // errno of the call that stopped the transfer, 0 at end of file
};

// Moves bytes until all are moved, the file ends or the call fails; pread and
// pwrite share this loop.
template <typename Byte, typename Call>
Moved transfer_at(Call call, int fd, Byte* data, size_t size, uint64_t offset) {
  Moved moved;
  while (moved.count < size) {
    const ssize_t n =
        call(fd, data + moved.count, size - moved.count, static_cast<off_t>(offset + moved.count));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) moved.error = errno;
    if (n <= 0) break;
    moved.count += static_cast<size_t>(n);
  }
  return moved;
}

Moved read_at(int fd, uint8_t* data, size_t size, uint64_t offset) {
  return transfer_at(::pread, fd, data, size, offset);
}

Moved write_at(int fd, const uint8_t* data, size_t size, uint64_t offset) {
  return transfer_at(::pwrite, fd, data, size, offset);
}

// A write on a disk with `room` bytes left ends as pwrite ends there: the bytes
// that fit, then ENOSPC.
Moved write_within(size_t room, int fd, const uint8_t* data, size_t size, uint64_t offset) {
  if (room >= size) return write_at(fd, data, size, offset);
  Moved moved = write_at(fd, data, room, offset);
  if (moved.error == 0) moved.error = ENOSPC;
  return moved;
}

// The kernel's copy from one descriptor to another at the given offsets, until
// `size` bytes are across, the source ends or the call fails. `refused`: the
// kernel cannot copy between these two files at all (another file system, an
// old kernel) and nothing was moved.
struct KernelCopy {
  Moved moved;
  bool refused = false;
};

KernelCopy copy_in_kernel(int from, uint64_t from_offset, int to, uint64_t to_offset,
                          size_t size) {
  KernelCopy copy;
  while (copy.moved.count < size) {
    auto in = static_cast<off_t>(from_offset + copy.moved.count);
    auto out = static_cast<off_t>(to_offset + copy.moved.count);
    const ssize_t n = copy_file_range(from, &in, to, &out, size - copy.moved.count, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      const bool cannot = error == EXDEV || error == ENOSYS || error == EINVAL ||
                          error == EOPNOTSUPP || error == ENOTSUP || error == EPERM;
      copy.refused = cannot && copy.moved.count == 0;
      if (!copy.refused) copy.moved.error = error;
      break;
    }
    if (n == 0) break;
    copy.moved.count += static_cast<size_t>(n);
  }
  return copy;
}


bool set_range_lock(int fd, short type, uint64_t offset, uint64_t length) {
  struct flock range {};
  range.l_type = type;
  range.l_whence = SEEK_SET;
  range.l_start = static_cast<off_t>(offset);
  range.l_len = static_cast<off_t>(length);
  return fcntl(fd, F_OFD_SETLK, &range) == 0;
}

}  // namespace

DosFile::DosFile(FileSystem* files, int fd, std::string dos_path, uint32_t record_size,
                 bool writable)
    : files_(files),
      fd_(fd),
      dos_path_(std::move(dos_path)),
      record_size_(record_size == 0 ? 1 : record_size),
      writable_(writable) {}

DosFile::DosFile(DosFile&& other) noexcept
    : files_(other.files_),
      fd_(other.fd_),
      dos_path_(std::move(other.dos_path_)),
      record_size_(other.record_size_),
      writable_(other.writable_),
      position_(other.position_),
      copies_through_buffer_(other.copies_through_buffer_),
      size_seen_(other.size_seen_),
      holds_locks_(other.holds_locks_) {
  other.fd_ = -1;
}

DosFile& DosFile::operator=(DosFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close_descriptor();
    files_ = other.files_;
    fd_ = other.fd_;
    dos_path_ = std::move(other.dos_path_);
    record_size_ = other.record_size_;
    writable_ = other.writable_;
    position_ = other.position_;
    copies_through_buffer_ = other.copies_through_buffer_;
    size_seen_ = other.size_seen_;
    holds_locks_ = other.holds_locks_;
    other.fd_ = -1;
  }
  return *this;
}

DosFile::~DosFile() {
  if (fd_ >= 0) close_descriptor();
}

// A duplicate of the descriptor (the power-cut log keeps one) keeps the open
// file, and with it its OFD locks, past the close: they are let go first.
int DosFile::close_descriptor() {
  if (holds_locks_) (void)set_range_lock(fd_, F_UNLCK, 0, 0);
  holds_locks_ = false;
  const int result = ::close(fd_);
  fd_ = -1;
  return result;
}

DosCode DosFile::begin_operation() {
  if (!is_open() || files_ == nullptr) return DOS_FILE_NOT_OPEN;
  return files_->fault_point();
}

void DosFile::content_changing() {
  if (files_->power_cut_) files_->power_cut_->content_changing(fd_);
}

DosCode DosFile::seek(uint64_t record) {
  if (const DosCode code = begin_operation()) return code;
  position_ = record * record_size_;
  return DOS_OK;
}

DosResult<uint64_t> DosFile::position() {
  if (const DosCode code = begin_operation()) return {code, 0};
  return {DOS_OK, position_ / record_size_};
}

DosResult<uint64_t> DosFile::size_in_records() {
  if (const DosCode code = begin_operation()) return {code, 0};
  struct stat info {};
  if (fstat(fd_, &info) != 0) return {dos_code_from_errno(errno), 0};
  return {DOS_OK, static_cast<uint64_t>(info.st_size) / record_size_};
}

DosResult<uint64_t> DosFile::data_from(uint64_t offset) {
  if (const DosCode code = begin_operation()) return {code, 0};
  const off_t data = lseek(fd_, static_cast<off_t>(offset), SEEK_DATA);
  if (data >= 0) return {DOS_OK, static_cast<uint64_t>(data)};
  // Nothing but a hole from there to the end.
  if (errno == ENXIO) {
    struct stat info {};
    if (fstat(fd_, &info) != 0) return {dos_code_from_errno(errno), 0};
    return {DOS_OK, std::max(offset, static_cast<uint64_t>(info.st_size))};
  }
  // A file system that cannot tell: every byte counts as held.
  if (errno == EINVAL || errno == EOPNOTSUPP) return {DOS_OK, offset};
  return {dos_code_from_errno(errno), 0};
}

DosResult<bool> DosFile::eof() {
  if (const DosCode code = begin_operation()) return {code, false};
  struct stat info {};
  if (fstat(fd_, &info) != 0) return {dos_code_from_errno(errno), false};
  // At the end when no whole record is left to read.
  const auto size = static_cast<uint64_t>(info.st_size);
  return {DOS_OK, position_ >= size || size - position_ < record_size_};
}

DosCode DosFile::read_record(std::span<uint8_t> record) {
  if (const DosCode code = begin_operation()) return code;
  const Moved moved = read_at(fd_, record.data(), record.size(), position_);
  if (moved.error != 0) return dos_code_from_errno(moved.error);
  if (moved.count < record.size()) return DOS_READ_PAST_END;
  position_ += moved.count;
  return DOS_OK;
}

DosCode DosFile::write_record(std::span<const uint8_t> record) {
  if (const DosCode code = begin_operation()) return code;
  if (!writable_) return DOS_ACCESS_DENIED;
  content_changing();
  const Moved moved = write_within(files_->room_for_write(record.size()), fd_, record.data(),
                                   record.size(), position_);
  position_ += moved.count;
  if (moved.count < record.size()) {
    return moved.error != 0 ? dos_code_from_errno(moved.error) : DOS_DISK_WRITE_ERROR;
  }
  return DOS_OK;
}

DosResult<size_t> DosFile::block_read(std::span<uint8_t> buffer) {
  if (const DosCode code = begin_operation()) return {code, 0};
  const Moved moved = read_at(fd_, buffer.data(), buffer.size(), position_);
  position_ += moved.count;
  if (moved.error != 0 && moved.count == 0) return {dos_code_from_errno(moved.error), 0};
  return {DOS_OK, moved.count};
}

DosResult<size_t> DosFile::block_write(std::span<const uint8_t> buffer) {
  if (const DosCode code = begin_operation()) return {code, 0};
  if (!writable_) return {DOS_ACCESS_DENIED, 0};
  content_changing();
  const Moved moved = write_within(files_->room_for_write(buffer.size()), fd_, buffer.data(),
                                   buffer.size(), position_);
  position_ += moved.count;
  // A full disk shows as a short count; the caller compares it with what it asked.
  const bool disk_full = moved.error == ENOSPC || moved.error == EDQUOT || moved.error == EFBIG;
  if (moved.error != 0 && moved.count == 0 && !disk_full) {
    return {dos_code_from_errno(moved.error), 0};
  }
  return {DOS_OK, moved.count};
}

DosResult<DosFile::BlockCopy> DosFile::copy_block(DosFile& source, std::span<uint8_t> buffer) {
  if (const DosCode code = begin_operation()) return {code, {}};
  if (!writable_) return {DOS_ACCESS_DENIED, {}};
  if (!source.is_open()) return {DOS_FILE_NOT_OPEN, {}};
  // The source is measured again only when this block could reach past its
  // size when last measured: the blocks of a long copy before its last need no
  // call for it. A source cut short meanwhile shows as a short read.
  if (source.position_ + buffer.size() > source.size_seen_) {
    struct stat info {};
    if (fstat(source.fd_, &info) != 0) return {dos_code_from_errno(errno), {}};
    source.size_seen_ = static_cast<uint64_t>(info.st_size);
  }
  const uint64_t size = source.size_seen_;
  // As much as a block read would bring: the buffer full, or the rest.
  const size_t wanted =
      source.position_ >= size
          ? 0
          : static_cast<size_t>(std::min<uint64_t>(buffer.size(), size - source.position_));
  if (wanted == 0) return {DOS_OK, {}};
  content_changing();
  const size_t room = files_->room_for_write(wanted);
  BlockCopy block{wanted, 0};
  Moved moved;
  if (!copies_through_buffer_) {
    const size_t limit = std::min(room, wanted);
    const KernelCopy copy = copy_in_kernel(source.fd_, source.position_, fd_, position_, limit);
    copies_through_buffer_ = copy.refused;
    moved = copy.moved;
    if (copy.refused) {
      // The buffer below carries this block and every later one.
    } else if (moved.error == 0 && moved.count < limit) {
      block.read = moved.count;  // the source ended sooner than it said
    } else if (moved.error == 0 && limit < wanted) {
      moved.error = ENOSPC;  // as write_within ends a write on a full disk
    }
  }
  if (copies_through_buffer_) {
    const Moved read = read_at(source.fd_, buffer.data(), wanted, source.position_);
    if (read.error != 0 && read.count == 0) return {dos_code_from_errno(read.error), {}};
    block.read = read.count;
    moved = write_within(room, fd_, buffer.data(), read.count, position_);
  }
  source.position_ += block.read;
  position_ += moved.count;
  block.written = moved.count;
  const bool disk_full = moved.error == ENOSPC || moved.error == EDQUOT || moved.error == EFBIG;
  if (moved.error != 0 && moved.count == 0 && !disk_full) {
    return {dos_code_from_errno(moved.error), {}};
  }
  return {DOS_OK, block};
}

DosResult<DosFile::Appended> DosFile::append(std::span<const uint8_t> bytes) {
  if (const DosCode code = begin_operation()) return {code, {}};
  if (!writable_) return {DOS_ACCESS_DENIED, {}};
  content_changing();
  const size_t room = std::min(files_->room_for_write(bytes.size()), bytes.size());
  // RWF_APPEND with offset -1 writes at the end and moves the descriptor's own
  // offset past what it wrote, which says where the bytes landed.
  const iovec part{const_cast<uint8_t*>(bytes.data()), room};
  ssize_t n = 0;
  do {
    n = pwritev2(fd_, &part, 1, -1, RWF_APPEND);
  } while (n < 0 && errno == EINTR);
  const bool disk_full = n < 0 && (errno == ENOSPC || errno == EDQUOT || errno == EFBIG);
  if (n < 0 && !disk_full) return {dos_code_from_errno(errno), {}};
  if (n <= 0) return {DOS_OK, {}};  // nothing landed anywhere
  const off_t end = ::lseek(fd_, 0, SEEK_CUR);
  if (end < 0) return {dos_code_from_errno(errno), {}};
  const auto written = static_cast<size_t>(n);
  return {DOS_OK, {static_cast<uint64_t>(end) - written, written}};
}

DosCode DosFile::truncate() {
  if (const DosCode code = begin_operation()) return code;
  if (!writable_) return DOS_ACCESS_DENIED;
  content_changing();
  if (ftruncate(fd_, static_cast<off_t>(position_)) != 0) return dos_code_from_errno(errno);
  return DOS_OK;
}


DosCode DosFile::lock_range(uint64_t offset, uint64_t length, std::chrono::milliseconds wait) {
  if (const DosCode code = begin_operation()) return code;
  const short type = writable_ ? F_WRLCK : F_RDLCK;
  // F_OFD_SETLKW would wait without end: a short poll keeps the wait bounded.
  const auto until = std::chrono::steady_clock::now() + wait;
  while (!set_range_lock(fd_, type, offset, length)) {
    if (errno != EAGAIN && errno != EACCES && errno != EINTR) return dos_code_from_errno(errno);
    if (std::chrono::steady_clock::now() >= until) return DOS_LOCK_VIOLATION;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  holds_locks_ = true;
  return DOS_OK;
}

DosCode DosFile::unlock_range(uint64_t offset, uint64_t length) {
  if (!is_open()) return DOS_FILE_NOT_OPEN;
  if (!set_range_lock(fd_, F_UNLCK, offset, length)) return dos_code_from_errno(errno);
  return DOS_OK;
}

DosResult<bool> DosFile::is_under_name(std::string_view path) {
  const DosResult<FileLook> open_file = look();
  if (!open_file.ok()) return {open_file.code, false};
  const DosResult<FileLook> named = files_->look(path);
  if (named.code == DOS_FILE_NOT_FOUND || named.code == DOS_PATH_NOT_FOUND) return {DOS_OK, false};
  if (!named.ok()) return {named.code, false};
  return {DOS_OK, named.value.same_file(open_file.value)};
}

DosCode DosFile::flush() {
  if (const DosCode code = begin_operation()) return code;
  if (fsync(fd_) != 0) return dos_code_from_errno(errno);
  if (files_->power_cut_) files_->power_cut_->content_flushed(fd_);
  return DOS_OK;
}

DosCode DosFile::set_time(uint32_t dos_time) {
  if (const DosCode code = begin_operation()) return code;
  const struct timespec times[2] = {{0, UTIME_OMIT}, {unpack_dos_time(dos_time), 0}};
  if (futimens(fd_, times) != 0) return dos_code_from_errno(errno);
  return DOS_OK;
}

DosCode DosFile::set_permissions(uint32_t permissions) {
  if (const DosCode code = begin_operation()) return code;
  if (fchmod(fd_, static_cast<mode_t>(permissions & 07777)) != 0) return dos_code_from_errno(errno);
  return DOS_OK;
}

DosCode DosFile::close() {
  if (const DosCode code = begin_operation()) return code;
  const int result = close_descriptor();
  // The descriptor is gone either way (Linux close never leaves it open).
  return result != 0 ? dos_code_from_errno(errno) : DOS_OK;
}

}  // namespace qx
