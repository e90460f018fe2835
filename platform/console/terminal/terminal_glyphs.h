// The glyphs for the terminal whose description is loaded: UTF-8 when the
// locale's character set is UTF-8; otherwise the terminal's line-drawing set
// (acsc, smacs, rmacs) and the characters the locale writes in one byte.
#pragma once

#include "platform/console/glyph_set.h"

namespace qx {

GlyphSet terminal_glyphs();

}  // namespace qx
