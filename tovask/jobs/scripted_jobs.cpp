/*
 * Decides from the arguments whether a plain-text job runs, and turns its result into an exit
 * code. Refused arguments end before the heading is printed; after it, control goes to the
 * listing, the check or a writing job. The writing jobs share one JobContext, whose file base must
 * open before any of them starts.
 */
#include "tovask/jobs/scripted_jobs.h"

#include <ctime>
#include <memory>
#include <string_view>

#include "common/setting_advice.h"
#include "platform/files/run_time_error.h"
#include "tovask/check/check.h"
#include "tovask/jobs/command_line.h"
#include "tovask/jobs/fix_command.h"
#include "tovask/jobs/job_context.h"
#include "tovask/jobs/job_heading.h"
#include "tovask/jobs/list_command.h"
#include "tovask/jobs/move_command.h"
#include "tovask/jobs/pack_command.h"
#include "tovask/jobs/progress_line.h"
#include "tovask/tables/number_text.h"

namespace qx::tovask {
namespace {

constexpr std::string_view LIST_SWITCH = "/LIST";

int run_writing_job(Process& process, PlainStreams& streams, const ScriptedCommand& command) {
  // The area table is large; it lives on the heap.
  auto job = std::make_unique<JobContext>(process, streams);
  if (const std::optional<int> refused = open_file_base(*job)) return *refused;
  try {
    switch (command.job) {
      case ScriptedSwitch::pack:
        return run_pack_command(*job, command);
      case ScriptedSwitch::move:
        return run_move_command(*job, command);
      case ScriptedSwitch::fix:
        return run_fix_command(*job, command);
      // run_scripted_job sends the check elsewhere before this switch, so this case only falls
      // through to JOB_NOT_STARTED.
      case ScriptedSwitch::check:
        break;
    }
  } catch (const RunTimeError& stop) {
    // The stop may come after some items are already written, hence the code for a job partly
    // done.
    streams.problem(stop_report(stop, process, "tovask"));
    return JOB_PARTLY_DONE;
  }
  return JOB_NOT_STARTED;
}

// The comparison of --duplicates reads files whole: its line counts the bytes.
int run_check_command(Process& process, PlainStreams& streams, const ScriptedCommand& command) {
  ProgressLine progress(streams);
  const auto contents_read = [&](uint64_t done, uint64_t total) {
    progress.show("Comparing contents: " + format_thousands(static_cast<int64_t>(done)) + " of " +
                  format_thousands(static_cast<int64_t>(total)) + " bytes");
    // The last call takes the line off the terminal, so that it does not stay in front of what is
    // printed next.
    if (done == total) progress.clear();
  };
  return run_check(process, streams,
                   {.duplicates = command.duplicates,
                    .problems_only = command.problems_only,
                    .contents_read = contents_read});
}

}  // namespace

std::optional<int> run_scripted_job(Process& process, PlainStreams& streams) {
  const std::optional<ParsedCommand> parsed = parse_scripted_command(process.arguments);
  // No parsed command leaves two cases: /LIST without screens goes on to the listing below, and
  // anything else returns nullopt so the caller can start the screens.
  if (!parsed && (process.first_argument() != LIST_SWITCH || streams.screens_possible)) {
    return std::nullopt;
  }
  if (parsed) {
    if (const auto* error = std::get_if<CommandError>(&*parsed)) {
      streams.err << error->message << '\n' << error->usage;
      // Ends the usage text with a line break only where it lacks one.
      if (!error->usage.ends_with('\n')) streams.err << '\n';
      return JOB_NOT_STARTED;
    }
  }
  streams.out << job_heading(process.arguments, std::time(nullptr)) << '\n';
  if (!parsed) {
    try {
      return run_list_command(process, streams);
    } catch (const RunTimeError& stop) {
      streams.problem(stop_report(stop, process, "tovask"));
      // Unlike a writing job, the listing hands back the stop's own code.
      return stop.code;
    }
  }
  // An empty parse and a CommandError have both returned by now, so the command is there to take.
  const auto& command = std::get<ScriptedCommand>(*parsed);
  if (command.job == ScriptedSwitch::check) return run_check_command(process, streams, command);
  return run_writing_job(process, streams, command);
}

}  // namespace qx::tovask
