#include "tovask/check/check_duplicates.h"

#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>

namespace qx::tovask {

namespace {

constexpr size_t BLOCK_BYTES = 64 * 1024;

using Block = std::vector<uint8_t>;

// A file read block by block from its start, each block BLOCK_BYTES but the
// last. A block that lies in a hole of a sparse file is not read: it is the
// zero bytes it reads as, so a file of holes costs no reading, and two files
// of the same bytes give the same blocks however their room is allocated.
class BlockReader {
 public:
  explicit BlockReader(DosFile& file) : file_(file) {}
  // The file's size; first of all.
  DosCode start() {
    const DosResult<uint64_t> size = file_.size_in_records();
    size_ = size.value;
    return size.code;
  }
  struct Piece {
    std::string_view bytes;  // empty at the end
    bool hole = false;       // zero bytes, not read
  };
  // The next block, read into `block` unless it lies in a hole.
  DosResult<Piece> next(Block& block) {
    const size_t length = static_cast<size_t>(std::min<uint64_t>(BLOCK_BYTES, size_ - at_));
    if (length == 0) return {DOS_OK, {}};
    if (!data_known_ || next_data_ < at_) {
      const DosResult<uint64_t> data = file_.data_from(at_);
      if (!data.ok()) return {data.code, {}};
      next_data_ = data.value;
      data_known_ = true;
    }
    const uint64_t at = at_;
    at_ += length;
    if (next_data_ >= at + length) return {DOS_OK, {zeros().substr(0, length), true}};
    block.resize(BLOCK_BYTES);
    // A read goes on where the last one ended, unless a hole came between.
    if (at != read_to_) {
      if (const DosCode code = file_.seek(at); code != DOS_OK) return {code, {}};
    }
    const DosResult<size_t> read = file_.block_read(std::span(block).first(length));
    if (!read.ok()) return {read.code, {}};
    read_to_ = at + read.value;
    return {DOS_OK, {std::string_view(reinterpret_cast<const char*>(block.data()), read.value), false}};
  }
  static std::string_view zeros() {
    static const std::string block(BLOCK_BYTES, '\0');
    return block;
  }

 private:
  DosFile& file_;
  uint64_t size_ = 0;
  uint64_t at_ = 0;
  bool data_known_ = false;
  uint64_t next_data_ = 0;  // where the file holds bytes next, at or after at_
  uint64_t read_to_ = 0;    // the file's position
};

// The chained hashes of the file's blocks; a hole's hash is the zero
// block's, hashed once.
DosResult<size_t> digest_of(FileSystem& files, const std::string& path, Block& block) {
  static const size_t zero_block_hash = std::hash<std::string_view>{}(BlockReader::zeros());
  DosResult<DosFile> opened = files.open(path, 1, FileAccess::read_only);
  if (!opened.ok()) return {opened.code, 0};
  BlockReader reader(opened.value);
  if (const DosCode code = reader.start(); code != DOS_OK) return {code, 0};
  size_t digest = 0;
  for (;;) {
    const DosResult<BlockReader::Piece> piece = reader.next(block);
    if (!piece.ok()) return {piece.code, 0};
    const std::string_view bytes = piece.value.bytes;
    if (bytes.empty()) return {opened.value.close(), digest};
    const bool whole_hole = piece.value.hole && bytes.size() == BLOCK_BYTES;
    digest = digest * 1099511628211u ^ (whole_hole ? zero_block_hash : std::hash<std::string_view>{}(bytes));
  }
}

// Whether two files of one size hold the same bytes, read side by side.
DosResult<bool> same_bytes(FileSystem& files, const std::string& a, const std::string& b) {
  DosResult<DosFile> first = files.open(a, 1, FileAccess::read_only);
  if (!first.ok()) return {first.code, false};
  DosResult<DosFile> second = files.open(b, 1, FileAccess::read_only);
  if (!second.ok()) return {second.code, false};
  BlockReader reader_a(first.value), reader_b(second.value);
  if (const DosCode code = reader_a.start(); code != DOS_OK) return {code, false};
  if (const DosCode code = reader_b.start(); code != DOS_OK) return {code, false};
  Block block_a, block_b;
  for (;;) {
    const DosResult<BlockReader::Piece> piece_a = reader_a.next(block_a);
    if (!piece_a.ok()) return {piece_a.code, false};
    const DosResult<BlockReader::Piece> piece_b = reader_b.next(block_b);
    if (!piece_b.ok()) return {piece_b.code, false};
    const std::string_view bytes_a = piece_a.value.bytes;
    // Two holes are the same zero bytes, compared in no time.
    const bool same = (piece_a.value.hole && piece_b.value.hole) || bytes_a == piece_b.value.bytes;
    if (!same) return {DOS_OK, false};
    if (bytes_a.empty()) return {DOS_OK, true};
  }
}

}  // namespace

void DuplicateContents::add(uint64_t size, std::string_view name, int area, uint64_t record) {
  if (size == 0) return;
  sized_.push_back(
      {size, packed_name(name), static_cast<uint32_t>(area), static_cast<uint16_t>(record)});
}

void DuplicateContents::report(FileSystem& files, const std::vector<CheckedArea>& areas,
                               CheckReport& report, const BytesRead& read) {
  const auto place = [](const Sized& s) { return std::tie(s.area, s.record); };
  std::sort(sized_.begin(), sized_.end(), [&](const Sized& a, const Sized& b) {
    return std::tie(a.size, a.area, a.record) < std::tie(b.size, b.area, b.record);
  });
  const auto path_of = [&](const Sized& s) {
    return area_file_path(areas, static_cast<int>(s.area), unpacked_name(s.name));
  };
  const auto unreadable = [&](const Sized& s, DosCode code) {
    report.problem(static_cast<int>(s.area), path_of(s),
                   std::string("record ")
                       .append(std::to_string(s.record))
                       .append(": ")
                       .append(cannot_be_read(code)));
  };
  // Sizes that only one area has need no reading.
  const auto group_end = [&](std::vector<Sized>::iterator first) {
    return std::find_if(first, sized_.end(), [&](const Sized& s) { return s.size != first->size; });
  };
  const auto one_area = [](auto first, auto end) {
    return std::all_of(first, end, [&](const Sized& s) { return s.area == first->area; });
  };
  uint64_t to_read = 0;
  for (auto first = sized_.begin(); first != sized_.end();) {
    const auto end = group_end(first);
    if (!one_area(first, end)) to_read += first->size * static_cast<uint64_t>(end - first);
    first = end;
  }
  uint64_t bytes_read = 0;
  std::vector<std::pair<const Sized*, const Sized*>> copies;  // a file, the first with its bytes
  Block block;
  for (auto first = sized_.begin(); first != sized_.end();) {
    const auto end = group_end(first);
    if (one_area(first, end)) {
      first = end;
      continue;
    }
    std::vector<std::pair<size_t, const Sized*>> digests;
    for (auto s = first; s != end; ++s) {
      const DosResult<size_t> digest = digest_of(files, path_of(*s), block);
      bytes_read += s->size;
      if (read) read(bytes_read, to_read);
      if (digest.ok()) {
        digests.emplace_back(digest.value, &*s);
      } else {
        unreadable(*s, digest.code);
      }
    }
    std::stable_sort(digests.begin(), digests.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Within one digest, each file joins the first earlier file with its bytes.
    std::vector<const Sized*> originals;
    for (size_t i = 0; i < digests.size(); ++i) {
      if (i == 0 || digests[i].first != digests[i - 1].first) originals.clear();
      const Sized& file = *digests[i].second;
      const Sized* original = nullptr;
      DosCode failed = DOS_OK;
      for (const Sized* candidate : originals) {
        const DosResult<bool> same = same_bytes(files, path_of(*candidate), path_of(file));
        failed = same.code;
        if (!same.ok() || same.value) {
          original = same.value ? candidate : nullptr;
          break;
        }
      }
      if (failed != DOS_OK) {
        unreadable(file, failed);
      } else if (original == nullptr) {
        originals.push_back(&file);
      } else if (original->area != file.area) {
        copies.emplace_back(&file, original);
      }
    }
    first = end;
  }
  std::sort(copies.begin(), copies.end(),
            [&](const auto& a, const auto& b) { return place(*a.first) < place(*b.first); });
  for (const auto& [file, original] : copies) {
    report.note(static_cast<int>(file->area), path_of(*file),
                matching_record_text(file->record, "the same contents as", original->area,
                                     original->record, path_of(*original)));
  }
  sized_ = {};
}

}  // namespace qx::tovask
