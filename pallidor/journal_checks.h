// Whether a journal found at a start may be acted on. A whole journal is
// trusted no more than FILES.QX: its numbers must be areas of the list it says
// the run read (at most MAX_AREAS of FILES.QX's records), its positions places
// of its new order that hold the area it moves, each area listed once and a
// deleted one not at all, each kind once; anything else is damaged.
//
// And the disk must be one that some step of this journal can have left:
//
//   FILES.QX    the records the journal names until the save publishes; from
//               then on those, or the new order's (Files.NEW the same)
//   deletions   each kind set aside under .DEL, or still (or again) under
//               its number
//   moves       each kind under its old number or .TMP while moving; under
//               .TMP, its new number or (being undone) its old number while
//               renaming; under .TMP or its new number once publishing
//
// Anything else is stale: a Files.JNL restored from an older backup, or one
// from another BBS. Either way recovery would rename files the journal does
// not describe, so the start changes nothing and stops (journal_refusal.h).
#pragma once

#include <string>

#include "common/journal_refusal.h"
#include "pallidor/journal.h"
#include "platform/files/file_system.h"

namespace qx::pallidor {

// Reads only; a failed read is a run-time stop.
JournalFit check_journal(FileSystem& files, const std::string& file_base_path,
                         const Journal& journal);

}  // namespace qx::pallidor
