// Finds out which keys a screen acts on, from the outside: the program runs on
// a fresh BBS once with the script that brings the screen up and once more with
// one key added. A key acts when the second run did more (wrote to the screen,
// moved the cursor, beeped) or ended, where the first one waited for a key. The
// screens ignore other keys without a redraw, so "did nothing" is exact.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/console/keys.h"
#include "platform/console/screen.h"
#include "tests/support/scripted_console.h"

namespace qx::testing {

struct ScriptOutcome {
  uint64_t activity = 0;
  int bells = 0;
  bool ended = false;  // the program returned or stopped before the script ran out
  Screen screen;       // as it stood at the end
  bool operator==(const ScriptOutcome& other) const {
    return activity == other.activity && bells == other.bells && ended == other.ended;
  }
};

using Script = std::vector<ScriptItem>;
// Runs the program on a fresh BBS with the script.
using ScriptRunner = std::function<ScriptOutcome(const Script& script)>;

// Runs `program` with a console that plays the script, until the program ends
// or waits for a key after the script's last item.
ScriptOutcome play_script(const Script& script, const std::function<void(Console&)>& program);

// The candidate keys that act on the screen `state` brings up.
std::vector<Key> keys_that_act(const ScriptRunner& run, const Script& state);

// The words in square brackets on a screen: "[ESC] Exit  [T]ag-All" gives ESC and T.
std::set<std::string> bracketed_words(const Screen& screen);

}  // namespace qx::testing
