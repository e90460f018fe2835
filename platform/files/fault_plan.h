// Fault injection: QX_FAULT makes the Nth file operation of the host layer fail,
// or ends the process there as a crash would, or makes the first write from
// there on come up short with the disk full, or counts operations. It is read
// in every build, because the crash and fault sweeps run the real programs; it
// is meant for test runs and a sysop's trial runs on a copy of the BBS, never
// for a live BBS (README).
//
//   QX_FAULT=N:CODE        operation N fails once with DOS code CODE
//   QX_FAULT=N+:CODE       operation N and every later one fail with CODE
//   QX_FAULT=N:crash       the process ends at operation N at once (_exit)
//   QX_FAULT=N:powercut    as crash, but first everything the run did and did not
//                          flush is lost, as in a power cut (see power_cut_log.h)
//   QX_FAULT=N:full        the first write from operation N on comes up short as
//                          on a full disk: half its bytes, then ENOSPC (once: the
//                          full drive may be another one than the next write's)
//   QX_FAULT=count:PATH    the number of operations is written to PATH at exit
//   QX_FAULT=free:C=N,D=M  drive C: has N bytes free, D: M, every other drive
//                          is missing: a small or a missing disk, which a host
//                          file system cannot be made into on demand
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qx {

inline constexpr int FAULT_CRASH_EXIT_CODE = 86;

struct FaultPlan {
  enum class Mode { none, fail_once, fail_from, crash, power_cut, disk_full, count, free_space };
  Mode mode = Mode::none;
  uint64_t at = 0;  // 1-based operation number
  int code = 0;     // DOS code for the fail modes
  std::string count_path;
  // Free bytes of drives A: to Z: in the free_space mode; -1 for a missing one.
  std::array<int64_t, 26> free_bytes{};

  // nullopt when the text is not one of the forms above.
  static std::optional<FaultPlan> parse(std::string_view text);
};

}  // namespace qx
