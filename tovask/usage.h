// tovask's part of --help: how it is started, what it does, its switches.
#pragma once

#include <string_view>

namespace qx::tovask {

// Holds the help text as one string: adjacent literals are joined at compile time, so a printed
// line ends only where a \n stands. The crontab entry spans two literals with no \n between them,
// because cron reads an entry from a single line. Its output goes to the log, and the echo after
// || runs only on a non-zero exit, which leaves cron something to mail. Keep unescaped percent
// signs out of that entry, since cron turns them into newlines. The doubled backslash prints as
// one, and the single quotes keep it from the shell.
constexpr std::string_view USAGE =
    "Usage: tovask [/LIST | /CHECK [--duplicates]]\n"
    "       tovask /PACK ALL|AREAS [--dry-run]\n"
    "       tovask /MOVE FROM TO NAME... [--dry-run]\n"
    "       tovask /FIX [--yes | --dry-run]\n"
    "Moves files between the file areas of a Quorvex BBS and packs area databases.\n"
    "\n"
    "Switches (first argument, upper case), for scripts and cron without a terminal:\n"
    "  /LIST        write the listing of all areas to Tovask.Lst, without the screens\n"
    "  /CHECK       check the file base and print a report; changes nothing;\n"
    "               exit 0 clean, 1 problems found, 2 cannot read\n"
    "  /PACK AREAS  pack each area that has deleted records; AREAS is ALL or\n"
    "               numbers and ranges such as 3,7,10-20\n"
    "  /MOVE FROM TO NAME...\n"
    "               move the files of area FROM matching NAME (DOS wildcards, any\n"
    "               case; quote them) to area TO, then pack FROM\n"
    "  /FIX         print the plan of the repairs that lose nothing and what is left\n"
    "               to the sysop, then ask before making them\n"
    "Options (anywhere):\n"
    "  --duplicates with /CHECK: also name files with the same contents in two areas\n"
    "  --dry-run    with /PACK, /MOVE, /FIX: say what would be done, change nothing\n"
    "  --yes        with /FIX: make the plan without asking\n"
    "Jobs exit 0 when all was done, 1 when something was refused, skipped or left,\n"
    "2 when they could not start, 75 when another program holds the BBS.\n"
    "A crontab line (one line) that packs every night and mails only a failure:\n"
    "  30 4 * * * cd /srv/bbs/c/QX && QX='C:\\QX' QX_DRIVES='C=/srv/bbs/c' tovask /PACK ALL"
    " >>/var/log/bbs-pack.log || echo \"tovask ended with $?\"\n";

}  // namespace qx::tovask
