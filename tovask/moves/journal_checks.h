// Whether a journal found at a start may be acted on. A journal is trusted no
// more than FILES.QX or an HDR file: its areas must be areas of FILES.QX, its
// directories the ones FILES.QX gives them (on a mapped drive letter), its file
// names plain DOS names, each the name of its own source record, and its
// records some of the source HDR file's records;
// anything else is damaged. And the database must be one that some step of this
// journal can have left beside a BBS that stays online: every file of the two
// areas at least as long as the journal found it (uploads only append), and
// each source record the journal's own by its bytes (but for the deleted mark
// and the download count); for a pack, the old files as they were or longer
// (the BBS appends while a pack runs) beside the working files, or (once
// publishing) replaced by working files of the records kept. Anything else is
// stale, a journal that belongs to another disk (a restored backup, say) or
// was forged. Either way recovery would write from a journal that does not
// describe the BBS, so the start changes nothing and stops.
#pragma once

#include "common/journal_refusal.h"
#include "tovask/moves/move_journal.h"

namespace qx::tovask {

// Reads only.
JournalFit check_move_journal(BbsFiles& bbs, const MoveJournal& journal);

}  // namespace qx::tovask
