#!/usr/bin/env bash
# Runs the README's crontab line as cron runs it (/bin/sh -c, PATH=/usr/bin:/bin,
# HOME set, no terminal, no standard input) after the README's install into
# ~/.local, on a sample BBS: a good night mails nothing and logs the job; a
# bad night mails the refused area and the exit code, and logs both nights.
# Arguments: the cmake program, the build directory, the README.
set -euo pipefail
cmake_program="$1" build_dir="$2" readme="$3"
fail() { echo "cron test: $*" >&2; exit 1; }

home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
"$cmake_program" --install "$build_dir" --prefix "$home/.local" >/dev/null
"$home/.local/bin/make-sample-bbs" "$home/bbs" >/dev/null

line="$(grep -m1 -E '^ *30 4 \* \* \* ' "$readme")" || fail "the README has no crontab line"
command="$(sed -E 's/^ *([^ ]+ +){5}//' <<<"$line")"
# The sysop's own paths in the line, put where this test keeps them.
command="${command//\/srv\/bbs\/c/$home/bbs/c}"
command="${command//\/var\/log\/bbs-pack.log/$home/bbs-pack.log}"

# Cron mails what the line writes; the line itself ends well either way.
night() {
  env -i HOME="$home" LOGNAME=cron SHELL=/bin/sh PATH=/usr/bin:/bin \
    setsid /bin/sh -c "$command" </dev/null >"$home/mail" 2>&1
}

night || fail "the line itself failed: $(cat "$home/mail")"
[ -s "$home/mail" ] && fail "a good night mails: $(cat "$home/mail")"
grep -qE '^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} tovask /PACK ALL$' "$home/bbs-pack.log" ||
  fail "the log does not begin the night with its date and command: $(head -1 "$home/bbs-pack.log")"
grep -q '^10 areas packed, 26 left as it was, 0 refused$' "$home/bbs-pack.log" ||
  fail "the log has no summary of the pack: $(cat "$home/bbs-pack.log")"

# Area 1's HDR file cannot be read: its pack is refused, the others are done.
mv "$home/bbs/c/QX/FDB/HDR/FDB1.HDR" "$home/FDB1.HDR"
mkdir "$home/bbs/c/QX/FDB/HDR/FDB1.HDR"
night || fail "the line itself failed: $(cat "$home/mail")"
refused='Area 1  General Uploads  refused: error 5 at open C:\QX\FDB\HDR\FDB1.HDR'
expected="$refused
tovask /PACK ALL ended with 1"
[ "$(cat "$home/mail")" = "$expected" ] || fail "a bad night mails: $(cat "$home/mail")"
[ "$(grep -c ' tovask /PACK ALL$' "$home/bbs-pack.log")" = 2 ] || fail "the log lacks a night"
grep -qxF "$refused" "$home/bbs-pack.log" || fail "the log lacks the refusal"
grep -q '^0 areas packed, 35 left as it was, 1 refused$' "$home/bbs-pack.log" ||
  fail "the log has no summary of the bad night: $(cat "$home/bbs-pack.log")"
echo "the README's crontab line works after an install into ~/.local"
