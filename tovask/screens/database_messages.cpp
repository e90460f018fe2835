/*
 * Ends the program with an error line when a record result says its file was not opened.
 */
#include "tovask/screens/database_messages.h"

#include <string>

#include "platform/files/run_time_error.h"

namespace qx::tovask {

void stop_unless_description_read(Console& console, const RecordResult& result) {
  // Every other outcome returns silently.
  if (result.outcome != RecordOutcome::not_opened) return;
  console.write("\r\nError " + std::to_string(result.code) + " Opening " + result.path + "\r\n");
  throw Halt{0};
}

}  // namespace qx::tovask
