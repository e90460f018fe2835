// What a job for scripts works with, and how it starts: CONFIG.QX and FILES.QX
// read without a screen, then, for a job that writes, the BBS lock and the
// finishing of a job that a crash, a power cut or a stop left half done (as
// the next start of the screens would finish it).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/console/program_definition.h"
#include "platform/files/bbs_lock.h"
#include "tovask/jobs/command_line.h"
#include "tovask/tables/area_table.h"
#include "tovask/tables/bbs_files.h"

namespace qx::tovask {

// Everything asked was done; some of it was refused or skipped (each line says
// why); the job could not start. The lock held by another program is
// BBS_LOCKED_EXIT_CODE.
inline constexpr int JOB_DONE = 0;
inline constexpr int JOB_PARTLY_DONE = 1;
inline constexpr int JOB_NOT_STARTED = 2;

struct JobContext {
  JobContext(Process& process, PlainStreams& streams_in) : bbs(process), streams(streams_in) {}

  BbsFiles bbs;
  AreaTable areas;
  PlainStreams& streams;
  BbsLock lock;

  // The table's entry of a named area; nullptr for an area not in use.
  const AreaEntry* named_area(AreaNumber area) const;
};

// Reads CONFIG.QX and FILES.QX's named areas. A file that cannot be read is the
// run-time error line (and what to change, when a setting is the cause) in the
// log and on standard error, and JOB_NOT_STARTED.
std::optional<int> open_file_base(JobContext& job);

// "tovask /PACK: area 12 is not in use" in the log and on standard error, the
// usage line on standard error; JOB_NOT_STARTED.
int refuse_unused_area(JobContext& job, ScriptedSwitch asked, AreaNumber area);

// The BBS lock; nullopt when taken, else the exit code after the message in
// the log and on standard error.
std::optional<int> take_job_lock(JobContext& job);

// The lock, then a journal left on disk: a finished one is one line on
// standard output; a damaged or stale one is left in place, said in the log
// and on standard error, and the job does not start. nullopt when the job may go on.
std::optional<int> prepare_to_write(JobContext& job);

// A dry run takes no lock and finishes nothing; it says when a journal waits.
void mention_waiting_journal(JobContext& job);

}  // namespace qx::tovask
