// What interrupted work leaves behind, and which program deals with it:
//
//   HDR\FDBn.$$$, IDX\FDBn.$$$   a pack's working files; with tovask's journal
//                                the next start of tovask finishes or undoes
//                                the pack, else the next pack of area n
//                                replaces them
//   FDBn.TMP (HDR, IDX, TXT)     a pallidor save that stopped; its journal lets
//                                the next start of pallidor finish it
//   Files.NEW                    the new FILES.QX of that save
//   Files.MVJ, Files.JNL         the journals of tovask and pallidor; tovask's
//                                as its next start finishes, undoes or
//                                refuses it
//   Files.MVT, Files.JNT         journal versions never published (notes: the
//                                programs write them anew)
//   FDBn.DEL                     an area deleted in pallidor (a note: pallidor
//                                keeps them on purpose)
//
// The journals, Files.NEW and FILES.QX lie in the system directory, beside the
// FILES.QX the check reads.
#pragma once

#include <string>

#include "tovask/check/check_report.h"
#include "tovask/tables/bbs_files.h"

namespace qx::tovask {

// tovask's journal is reported in the words of the decision its next start
// acts on (recovery.h), reading alone.
void check_leftovers(BbsFiles& bbs, CheckReport& report);

}  // namespace qx::tovask
