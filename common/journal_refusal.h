// What a start does with a journal it will not act on. A journal is trusted no
// more than the files it describes: one that is not whole (damaged), or whole
// but describing a BBS other than the one on disk (stale: a restored backup,
// another BBS's journal), would have recovery write from something untrue. So
// the start changes nothing, says so in one line and stops on the journal,
// which stays for the sysop. Each program decides the fit of its own journal;
// the line and the stop are the same for every journal.
#pragma once

#include <string>
#include <string_view>

namespace qx {

enum class JournalFit { fits, damaged, stale };

// "Files.JNL Is Damaged: ..." or "Files.JNL Is Stale, ...", for a fit other
// than fits.
std::string journal_refusal_line(std::string_view journal_name, JournalFit fit);

// The run-time stop on the journal at `path`, after its line was shown.
[[noreturn]] void stop_on_refused_journal(std::string_view path);

}  // namespace qx
