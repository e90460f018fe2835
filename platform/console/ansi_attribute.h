// DOS attribute bytes as ANSI SGR sequences: the DOS colour order turned into
// the ANSI one, bright foregrounds as the bright colours (90-97) where the
// terminal has 16 colours and as bold on 8, blink as blink.
#pragma once

#include <cstdint>
#include <string>

namespace qx {

// The whole SGR sequence for a DOS attribute byte, from a reset.
std::string ansi_attribute(uint8_t attr, int colours);

// The shortest sequence that takes the terminal from attribute `from` (-1:
// unknown) to `to`: only the parts that differ, unless something must be
// switched off (blink, or the bold of a bright colour on 8), which needs the
// reset of the whole sequence. Empty when nothing changes.
std::string ansi_attribute_change(int from, uint8_t to, int colours);

}  // namespace qx
