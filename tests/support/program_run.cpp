// The child writes its output into unnamed temporary files, so a chatty child
// cannot block on a full pipe and nothing lands in its working directory.
#include "tests/support/program_run.h"

#include "tests/support/job_heading_split.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

namespace qx::testing {

namespace {

// Rewinds first because the child wrote through a duplicate of this descriptor, which shares its
// offset and leaves it at the end of the output.
std::string read_all(std::FILE* file) {
  std::rewind(file);
  std::string text;
  char block[4096];
  size_t count = 0;
  while ((count = std::fread(block, 1, sizeof block, file)) > 0) text.append(block, count);
  return text;
}

// Runs in the child after fork and leaves through _exit when execve does not take over, so stdio
// buffers and exit handlers copied from the parent do not run twice. Failed setup ends with 126
// and a failed execve with 127, which the test sees as exit codes.
[[noreturn]] void exec_child(const std::string& program, const RunOptions& options, int in_fd,
                             int out_fd, int err_fd) {
  if (dup2(in_fd, STDIN_FILENO) < 0 || dup2(out_fd, STDOUT_FILENO) < 0 ||
      dup2(err_fd, STDERR_FILENO) < 0) {
    _exit(126);
  }
  if (!options.directory.empty() && chdir(options.directory.c_str()) != 0) _exit(126);
  std::vector<std::string> environment;
  for (const auto& [name, value] : options.environment) {
    environment.push_back(std::string(name).append("=").append(value));
  }
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : options.arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  // Pointers are taken once environment has stopped growing, since a reallocation could move the
  // strings' characters and leave earlier pointers dangling.
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  // After a chdir, a relative program path is resolved from the new directory.
  execve(program.c_str(), argv.data(), envp.data());
  _exit(127);
}

// The descriptor the child writes to, or -1 when the test catches it.
int sink_descriptor(Sink sink) {
  switch (sink) {
    case Sink::captured:
      return -1;
    case Sink::full_disk:
      return open("/dev/full", O_WRONLY);
    case Sink::closed_pipe: {
      int ends[2];
      if (pipe(ends) != 0) throw std::runtime_error("pipe failed");
      // With the read end closed before fork, a write by the child raises SIGPIPE, or fails with
      // EPIPE if it ignores that signal.
      close(ends[0]);
      return ends[1];
    }
  }
  return -1;
}

}  // namespace

ProgramRun run_program(const std::string& program, const RunOptions& options) {
  std::FILE* in = std::tmpfile();
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  if (in == nullptr || out == nullptr || err == nullptr) throw std::runtime_error("tmpfile failed");
  std::fwrite(options.input.data(), 1, options.input.size(), in);
  // The child reads the descriptor, not the stream, so the input must be flushed and the offset
  // back at 0 before fork.
  std::rewind(in);
  std::fflush(nullptr);
  const int out_sink = sink_descriptor(options.out);
  const int err_sink = sink_descriptor(options.err);
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    exec_child(program, options, fileno(in), out_sink >= 0 ? out_sink : fileno(out),
               err_sink >= 0 ? err_sink : fileno(err));
  }
  for (int sink : {out_sink, err_sink}) {
    if (sink >= 0) close(sink);
  }

  int status = 0;
  if (waitpid(child, &status, 0) != child) throw std::runtime_error("waitpid failed");
  ProgramRun run;
  // Death by signal 6, for example, gives 134.
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  JobOutput report = split_job_heading(read_all(out));
  run.heading = std::move(report.heading);
  run.out = std::move(report.rest);
  run.err = read_all(err);
  std::fclose(in);
  std::fclose(out);
  std::fclose(err);
  return run;
}

}  // namespace qx::testing
