// tovask's parts of --help: how it is started, what it does, its switches,
// options and exit codes.
#pragma once

#include "platform/console/program_definition.h"

namespace qx::tovask {

// Holds the help text as constant data; it parses nothing, so a change to a switch or exit code
// has to be made here by hand as well. Adjacent literals join with nothing between them, so each
// printed line carries its own \n. The crontab example is the exception: its three pieces form one
// line, since cron reads an entry from a single line, and the later pieces start with a space to
// keep words apart. In that entry only standard output goes to the log, so standard error and the
// echo after || reach cron's mail. Designated initializers must keep the member order of
// ProgramHelp.
inline constexpr ProgramHelp HELP = {
    .synopsis = "Usage: tovask [/LIST]\n"
                "       tovask /CHECK [--duplicates] [--problems]\n"
                "       tovask /PACK ALL|AREAS [--dry-run]\n"
                "       tovask /MOVE FROM TO NAME... [--dry-run]\n"
                "       tovask /FIX [--yes | --dry-run]\n",
    .description =
        "Moves files between the file areas of a Quorvex BBS and packs area databases.\n"
        "Without a switch the screens start in the terminal.\n"
        "\n"
        "Switches (first argument, written in capitals), for scripts and cron:\n"
        "  /LIST        write the listing of all areas to Tovask.Lst in the current\n"
        "               directory (in a terminal with the screens' title, else as a job)\n"
        "  /CHECK       check the file base and print a report; changes nothing\n"
        "  /PACK AREAS  pack each area that has deleted records; AREAS is ALL (any case)\n"
        "               or numbers and ranges such as 3,7,10-20 (a range passes over\n"
        "               unused areas; an area named alone must be in use)\n"
        "  /MOVE FROM TO NAME...\n"
        "               move the files of area FROM matching NAME (DOS wildcards, any\n"
        "               case; quote them) to area TO, then pack FROM\n"
        "  /FIX         print the plan of the repairs that lose nothing and what is left\n"
        "               to the sysop, then ask before making them\n"
        "A job's first line on standard output gives the date, time and command line;\n"
        "then one line per area or file and a summary. What was refused, skipped or\n"
        "failed is also written on standard error.\n",
    .options = "  --duplicates with /CHECK: also name files with the same contents in two areas\n"
               "  --problems   with /CHECK: list the problems alone, without the notes\n"
               "  --dry-run    with /PACK, /MOVE, /FIX: say what would be done, change nothing\n"
               "  --yes        with /FIX: make the plan without asking\n"
               "  --           with /MOVE: every argument after it is a NAME\n",
    .exit_status =
        "  0   all was done (/CHECK: no problem found; notes may be there)\n"
        "  1   something was refused, skipped or left (/CHECK: problems found)\n"
        "  2   an argument was refused, or the job could not start (no terminal for\n"
        "      the screens, no CONFIG.QX or FILES.QX)\n"
        "  74  standard output or standard error could not be written\n"
        "  75  another program holds the BBS; try again later\n"
        "  N   the screens stopped at \"Runtime error N\" (a DOS code: 2 file not found,\n"
        "      3 path not found, 5 access denied, 101 disk write error ...)\n"
        "A crontab line (one line) that packs every night and mails only a failure:\n"
        "  30 4 * * * cd /srv/bbs/c/QX && PATH=\"$HOME/.local/bin:/usr/local/bin:$PATH\""
        " QX='C:\\QX' QX_DRIVES='C=/srv/bbs/c' tovask /PACK ALL >>/var/log/bbs-pack.log"
        " || echo \"tovask /PACK ALL ended with $?\"\n",
};

}  // namespace qx::tovask
