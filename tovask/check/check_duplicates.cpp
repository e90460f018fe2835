#include "tovask/check/check_duplicates.h"

#include <algorithm>
#include <functional>
#include <tuple>

namespace qx::tovask {

namespace {

constexpr size_t BLOCK_BYTES = 64 * 1024;

using Block = std::vector<uint8_t>;

// Reads the open file block by block; `take` gets each block that is not
// empty. The code of the read or close that failed, else DOS_OK.
template <typename Take>
DosCode read_blocks(DosFile& file, Block& block, Take&& take) {
  block.resize(BLOCK_BYTES);
  for (;;) {
    const DosResult<size_t> read = file.block_read(block);
    if (!read.ok()) return read.code;
    if (read.value == 0) return file.close();
    take(std::string_view(reinterpret_cast<const char*>(block.data()), read.value));
  }
}

// The chained hashes of the file's blocks.
DosResult<size_t> digest_of(FileSystem& files, const std::string& path, Block& block) {
  DosResult<DosFile> opened = files.open(path, 1, FileAccess::read_only);
  if (!opened.ok()) return {opened.code, 0};
  size_t digest = 0;
  const DosCode code = read_blocks(opened.value, block, [&](std::string_view bytes) {
    digest = digest * 1099511628211u ^ std::hash<std::string_view>{}(bytes);
  });
  return {code, digest};
}

// Whether two files hold the same bytes, read side by side.
DosResult<bool> same_bytes(FileSystem& files, const std::string& a, const std::string& b) {
  DosResult<DosFile> first = files.open(a, 1, FileAccess::read_only);
  if (!first.ok()) return {first.code, false};
  DosResult<DosFile> second = files.open(b, 1, FileAccess::read_only);
  if (!second.ok()) return {second.code, false};
  Block block_a(BLOCK_BYTES), block_b(BLOCK_BYTES);
  for (;;) {
    const DosResult<size_t> read_a = first.value.block_read(block_a);
    if (!read_a.ok()) return {read_a.code, false};
    const DosResult<size_t> read_b = second.value.block_read(block_b);
    if (!read_b.ok()) return {read_b.code, false};
    if (read_a.value != read_b.value ||
        !std::equal(block_a.begin(), block_a.begin() + static_cast<std::ptrdiff_t>(read_a.value),
                    block_b.begin())) {
      return {DOS_OK, false};
    }
    if (read_a.value == 0) return {DOS_OK, true};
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
