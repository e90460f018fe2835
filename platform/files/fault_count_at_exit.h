// The count mode of fault injection: the number of file operations of a run is
// written to a file when the process ends, whatever way it ends through exit()
// (a normal return from main, a run-time stop, a halt). The counters live in
// the one process-wide place an exit handler can reach.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace qx {

// The counter whose value is written to path at exit. Every FileSystem that
// counts into the same path shares one counter, so the total is the run's.
std::shared_ptr<uint64_t> count_at_exit(const std::string& path);

// Writes every registered count now ("<n>\n"); also what the exit handler does.
void write_exit_counts();

}  // namespace qx
