#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a sysop gets: the
# programs and make-sample-bbs in bin/ and working, the manual pages (gzipped)
# in share/man/man1 readable by man without a warning, each with the project's
# version in its footer.
# Arguments: the cmake program, the build directory, the project version.
set -euo pipefail
cmake_program="$1" build_dir="$2" version="$3"
fail() { echo "install test: $*" >&2; exit 1; }
command -v man >/dev/null || fail "man is missing (scripts/install-deps.sh tests installs man-db)"

prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
"$cmake_program" --install "$build_dir" --prefix "$prefix" >/dev/null

for program in tovask merrith pallidor make-sample-bbs; do
  [ -x "$prefix/bin/$program" ] || fail "$program is not installed in bin/"
done
for program in tovask merrith pallidor make-sample-bbs; do
  got="$(env -u TERM "$prefix/bin/$program" --version)"
  [ "$got" = "$program $version" ] || fail "installed $program --version says '$got'"
done
"$prefix/bin/make-sample-bbs" "$prefix/sample" >/dev/null
[ -f "$prefix/sample/c/QX/CONFIG.QX" ] || fail "the installed make-sample-bbs made no BBS"

for page in tovask merrith pallidor make-sample-bbs; do
  file="$prefix/share/man/man1/$page.1.gz"
  [ -f "$file" ] || fail "$page.1.gz is not installed in share/man/man1"
  text="$(LC_ALL=C MANWIDTH=80 man --warnings -l -P cat "$file" 2>"$prefix/warnings")"
  [ -s "$prefix/warnings" ] && fail "man warns about $page.1: $(cat "$prefix/warnings")"
  headings=(NAME SYNOPSIS DESCRIPTION "EXIT STATUS" "SEE ALSO")
  [ "$page" = make-sample-bbs ] || headings+=(KEYS FILES ENVIRONMENT)
  for heading in "${headings[@]}"; do
    grep -qx "$heading" <<<"$text" || fail "$page.1 shows no $heading section"
  done
  grep -q "^ *$page \+- " <<<"$text" || fail "$page.1 has no NAME line for $page"
  grep -q "^Quorvex file area tools $version " <<<"$text" || fail "$page.1 is not of version $version"
done
[ -f "$prefix/share/doc/quorvex-file-tools/changelog.gz" ] || fail "the changelog is not installed"
echo "installed and checked in $prefix"
