// One file operation failing once, with code 5 or 101, at every operation of a
// run that deletes an area and saves a real reordering, and of a run that
// deletes an area and answers N. The run either ends normally (the failure
// reported, a refused deletion, a rename done on a second try) or stops with
// the run-time error line; a normal start then finishes what the journal says,
// and the check of fault_sweep.h holds. The same for a failure in the start
// that finishes a journal a crash of the save left.
#include <gtest/gtest.h>

#include "pallidor/tests/fault_sweep.h"

namespace qx::pallidor::testing {
namespace {

struct FailOnce {
  DosCode code;
  uint64_t shard;
};

void PrintTo(const FailOnce& point, std::ostream* out) {
  *out << "code " << point.code << ", shard " << point.shard;
}

std::function<FaultPlan(uint64_t)> fail_once_with(DosCode code) {
  return [code](uint64_t n) { return FaultPlan{FaultPlan::Mode::fail_once, n, code, {}}; };
}

std::function<bool(int)> ends_or_stops_with(DosCode code) {
  return [code](int exit_code) { return exit_code == 0 || exit_code == code; };
}

class FailOnceSweep : public ::testing::TestWithParam<FailOnce> {};

TEST_P(FailOnceSweep, DeleteAndReorderThenSave) {
  sweep(delete_and_reorder(), GetParam().shard, fail_once_with(GetParam().code),
        ends_or_stops_with(GetParam().code));
}

TEST_P(FailOnceSweep, DeleteThenLeaveWithoutSaving) {
  sweep(delete_and_leave(), GetParam().shard, fail_once_with(GetParam().code),
        ends_or_stops_with(GetParam().code));
}

TEST_P(FailOnceSweep, TheStartThatFinishesTheJournalMeetsAFailure) {
  sweep_recovery(delete_and_reorder(), GetParam().shard, fail_once_with(GetParam().code),
                 ends_or_stops_with(GetParam().code));
}

std::vector<FailOnce> codes_and_shards() {
  std::vector<FailOnce> points;
  for (DosCode code : {DOS_ACCESS_DENIED, DOS_DISK_WRITE_ERROR}) {
    for (uint64_t shard = 0; shard < SWEEP_SHARDS; ++shard) points.push_back({code, shard});
  }
  return points;
}

INSTANTIATE_TEST_SUITE_P(CodesAndShards, FailOnceSweep, ::testing::ValuesIn(codes_and_shards()),
                         [](const ::testing::TestParamInfo<FailOnce>& point) {
                           return "code" + std::to_string(point.param.code) + "_shard" +
                                  std::to_string(point.param.shard);
                         });

}  // namespace
}  // namespace qx::pallidor::testing
