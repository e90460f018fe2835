#include "tovask/jobs/scripted_jobs.h"

#include <memory>

#include "platform/files/run_time_error.h"
#include "tovask/check/check.h"
#include "tovask/jobs/command_line.h"
#include "tovask/jobs/fix_command.h"
#include "tovask/jobs/job_context.h"
#include "tovask/jobs/move_command.h"
#include "tovask/jobs/pack_command.h"

namespace qx::tovask {
namespace {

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
      case ScriptedSwitch::check:
        break;
    }
  } catch (const RunTimeError& stop) {
    streams.err << run_time_error_line(stop) << '\n';
    return JOB_PARTLY_DONE;
  }
  return JOB_NOT_STARTED;
}

}  // namespace

std::optional<int> run_scripted_job(Process& process, PlainStreams& streams) {
  const std::optional<ParsedCommand> parsed = parse_scripted_command(process.arguments);
  if (!parsed) return std::nullopt;
  if (const auto* error = std::get_if<CommandError>(&*parsed)) {
    streams.err << error->message << '\n' << error->usage << '\n';
    return JOB_NOT_STARTED;
  }
  const auto& command = std::get<ScriptedCommand>(*parsed);
  if (command.job == ScriptedSwitch::check) {
    return run_check(process, streams.out, {.duplicates = command.duplicates});
  }
  return run_writing_job(process, streams, command);
}

}  // namespace qx::tovask
