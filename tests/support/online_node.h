// A Quorvex node at work beside the programs, as a BBS that stays online while
// its sysop maintains it: it knows nothing of FILES.LCK and takes no lock.
//
// An upload into its area puts its file in the area's directory (when told
// where that is), then appends the description to TXT, then an HDR record,
// then an IDX record, each by its own open, size, write at that size and close,
// so another writer between the size and the write, or between the three files,
// is not noticed. A download reads a whole HDR record and writes it back whole
// with its count raised. An area edit writes one field of a FILES.QX record in
// place, or (as a BBS editor does) writes the whole list anew and renames it in.
//
// Every change is logged, so a test can look for each one afterwards in the
// BBS's files with a reader of its own (node_work_problems), whatever the job
// did to the record numbers meanwhile: files and areas are found by name.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "common/hdr_record.h"
#include "common/idx_record.h"
#include "tests/support/bbs_fixture.h"
#include "tests/support/temp_tree.h"

namespace qx::testing {

// The host paths of one area's database files.
struct NodeArea {
  std::filesystem::path hdr;
  std::filesystem::path idx;
  std::filesystem::path txt;
};

// Area `area`'s files under the fixture's file base.
NodeArea node_area(const BbsFixture& bbs, int area);

// How often the node acts: every `pause`, or with no pause at all (busy).
struct NodePace {
  std::chrono::microseconds pause{20000};
  static NodePace slow() { return {}; }
  static NodePace busy() { return {std::chrono::microseconds{0}}; }
};

struct NodeUpload {
  HdrRecord hdr;  // as the node wrote it
  IdxRecord idx;
  Bytes description;  // with its terminating zero byte
};

class OnlineNode {
 public:
  struct Work {
    bool uploads = true;
    bool downloads = true;
    // The files the node downloads (the others it leaves alone); all when empty.
    std::function<bool(std::string_view name)> downloads_of = nullptr;
    // Uploads stop here, so a busy node cannot fill the HDR file's 65535 records.
    int max_uploads = 2000;
    // The area's directory, where an upload's file lands before its records
    // are written, as a transfer brings it in; no file is made when empty.
    std::filesystem::path files_in = {};
  };

  OnlineNode(NodeArea area, NodePace pace, Work work);
  ~OnlineNode();
  OnlineNode(const OnlineNode&) = delete;
  OnlineNode& operator=(const OnlineNode&) = delete;

  // Waits until the node has made `changes` changes in all (a test's proof that
  // it was at work while the job ran); false after `limit`.
  bool wait_for_changes(int changes, std::chrono::milliseconds limit = std::chrono::seconds(10));
  // Ends the node's work; the logs below may be read after it.
  void stop();

  const std::vector<NodeUpload>& uploads() const { return uploads_; }
  // The last download count the node wrote, by file name.
  const std::map<std::string, uint16_t>& last_counts() const { return last_counts_; }
  int changes() const { return changes_.load(); }

 private:
  void run();
  bool upload();
  bool download();

  NodeArea area_;
  NodePace pace_;
  Work work_;
  std::vector<NodeUpload> uploads_;
  std::map<std::string, uint16_t> last_counts_;
  std::atomic<int> changes_{0};
  std::atomic<bool> stopping_{false};
  uint32_t random_ = 12345;
  std::thread thread_;
};

// What of the node's work is not in the areas (searched by file name, in any
// of them): an upload missing, present twice, or beside an IDX record or a
// description not its own; a download count other than the last one written.
// One line each; empty when all of it is there.
std::vector<std::string> node_work_problems(const OnlineNode& node,
                                            const std::vector<NodeArea>& areas);

// A sysop at a node editing FILES.QX: one area after another gets a new
// kill-days-by-age value, written in place or by writing the list anew and
// renaming it over FILES.QX.
class AreaListEditor {
 public:
  enum class Way { in_place, replace };
  AreaListEditor(std::filesystem::path area_file, NodePace pace, Way way);
  ~AreaListEditor();
  AreaListEditor(const AreaListEditor&) = delete;
  AreaListEditor& operator=(const AreaListEditor&) = delete;

  bool wait_for_changes(int changes, std::chrono::milliseconds limit = std::chrono::seconds(10));
  void stop();
  // The last value written, by area name.
  const std::map<std::string, uint16_t>& last_values() const { return last_values_; }
  int changes() const { return changes_.load(); }

 private:
  void run();
  bool edit();

  std::filesystem::path area_file_;
  NodePace pace_;
  Way way_;
  std::map<std::string, uint16_t> last_values_;
  uint16_t next_value_ = 1;
  std::atomic<int> changes_{0};
  std::atomic<bool> stopping_{false};
  uint32_t random_ = 777;
  std::thread thread_;
};

// The areas of FILES.QX (found by name) whose kill-days-by-age is not the
// editor's last value; one line each.
std::vector<std::string> area_edit_problems(const AreaListEditor& editor,
                                            const std::filesystem::path& area_file);

}  // namespace qx::testing
