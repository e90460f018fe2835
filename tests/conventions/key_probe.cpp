// The probe of a screen's keys: one run per candidate key, each on its own BBS,
// so a key that writes files (a pack, a deletion) cannot change the next run.
#include "tests/conventions/key_probe.h"

#include "platform/files/run_time_error.h"
#include "tests/conventions/key_words.h"

namespace qx::testing {

namespace {

ScriptOutcome outcome(const ScriptedConsole& console, bool ended) {
  return ScriptOutcome{console.activity(), console.bells(), ended, console.screen()};
}

}  // namespace

ScriptOutcome play_script(const Script& script, const std::function<void(Console&)>& program) {
  ScriptedConsole console;
  console.add(script);
  try {
    program(console);
  } catch (const ScriptExhausted&) {
    return outcome(console, false);
  } catch (const RunTimeError&) {
    // A stop ends the program as much as ESC does: the key was acted on.
  } catch (const Halt&) {
  }
  return outcome(console, true);
}

std::vector<Key> keys_that_act(const ScriptRunner& run, const Script& state) {
  const ScriptOutcome before = run(state);
  std::vector<Key> acting;
  for (const Key& key : candidate_keys()) {
    Script with_key = state;
    with_key.emplace_back(key);
    if (!(run(with_key) == before)) acting.push_back(key);
  }
  return acting;
}

std::set<std::string> bracketed_words(const Screen& screen) {
  std::set<std::string> words;
  for (int row = 1; row <= SCREEN_ROWS; ++row) {
    const std::string text = screen.row_text(row);
    for (size_t open = text.find('['); open != std::string::npos; open = text.find('[', open + 1)) {
      const size_t close = text.find(']', open);
      if (close == std::string::npos) break;
      words.insert(text.substr(open + 1, close - open - 1));
    }
  }
  return words;
}

}  // namespace qx::testing
