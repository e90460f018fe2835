// The questions and messages that both moves share: the abort question, the
// CD-ROM refusal and the key waits of a move's end.
#pragma once

#include "tovask/screens/tovask_state.h"

namespace qx::tovask {

// The end of a run that went through all its files: "Updating Database Files",
// the pack of the source area, "Hit Any Key" at column 35 and a key.
void pack_source_and_wait(TovaskState& state);

// When a key is waiting, reads it whole; after ESC asks "Abort Copy (y/N)? : "
// on row 23. True when the operator answers Y.
bool abort_asked(TovaskState& state);

// "You Cannot Move Tagged Files To A CDRom Drive!" on row 24, a beep, a key.
void refuse_cd_rom(TovaskState& state);

// Waits for a whole key and echoes a plain key's character.
void wait_key_echoed(TovaskState& state);

}  // namespace qx::tovask
