#!/usr/bin/env bash
# Builds the Debian package as a packager would (cpack -G DEB) and checks what a
# sysop installs: the files in their places, the manual pages and the changelog
# compressed, a description apt shows as written, dependencies on run-time
# libraries only, programs built hardened as Debian builds them and running
# from the extracted package, and no lintian error or warning.
# Arguments: the cpack program, the build directory, the project version, and
# 1 when the build is optimized without sanitizers (so _FORTIFY_SOURCE is on).
set -euo pipefail
cpack_program="$1" build_dir="$2" version="$3" fortified="$4"
fail() { echo "package test: $*" >&2; exit 1; }
for tool in dpkg-shlibdeps lintian readelf; do
  command -v "$tool" >/dev/null ||
    fail "$tool is missing (scripts/install-deps.sh tests installs dpkg-dev, lintian and binutils)"
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$cpack_program" -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$work/cpack.log")"
deb="$(ls "$work"/*.deb)"
[ "$(basename "$deb")" = "quorvex-file-tools_${version}_$(dpkg --print-architecture).deb" ] ||
  fail "the package is named $(basename "$deb")"

programs=(tovask merrith pallidor make-sample-bbs)
doc=./usr/share/doc/quorvex-file-tools
contents="$(dpkg-deb --contents "$deb" | awk '{print $NF}')"
expected=("$doc/README.md" "$doc/copyright" "$doc/changelog.gz")
for program in "${programs[@]}"; do
  expected+=("./usr/bin/$program" "./usr/share/man/man1/$program.1.gz")
done
for path in "${expected[@]}"; do
  grep -qx "$path" <<<"$contents" || fail "$path is not in the package"
done
grep -q '\.1$' <<<"$contents" && fail "a manual page is not compressed: $(grep '\.1$' <<<"$contents")"

dpkg-deb --extract "$deb" "$work/root"
first_entry="$(gzip -dc "$work/root/$doc/changelog.gz" | head -n 1)"
[[ "$first_entry" == "quorvex-file-tools ($version) "* ]] ||
  fail "the changelog's first entry is not of version $version: $first_entry"

# apt show prints the field as it stands: the summary, then the long lines.
description="$(dpkg-deb --field "$deb" Description)"
grep -q ';' <<<"$description" && fail "the description holds a stray ';': $description"
[ "$(wc -l <<<"$description")" -ge 3 ] || fail "the description is not in short lines: $description"
awk 'length > 80 { exit 1 }' <<<"$description" || fail "a description line is over 80 columns"

depends="$(dpkg-deb --field "$deb" Depends)"
grep -q 'libc6' <<<"$depends" || fail "Depends names no libc6: $depends"
grep -q 'libncursesw6\|libtinfo6' <<<"$depends" || fail "Depends names no curses library: $depends"
grep -q 'gtest\|vterm\|-dev' <<<"$depends" && fail "Depends names a build or test package: $depends"

for program in "${programs[@]}"; do
  binary="$work/root/usr/bin/$program"
  got="$(env -u TERM "$binary" --version)"
  [ "$got" = "$program $version" ] || fail "the packaged $program --version says '$got'"
  dynamic="$(readelf -d "$binary")"
  grep -q 'FLAGS_1.*PIE' <<<"$dynamic" || fail "$program is not a position-independent executable"
  grep -q 'BIND_NOW' <<<"$dynamic" || fail "$program is not linked with -z now"
  # No "| grep -q" under pipefail: grep ends at the first match and the
  # writer's SIGPIPE would fail the pipe at random.
  segments="$(readelf -lW "$binary")"
  grep -q 'GNU_RELRO' <<<"$segments" || fail "$program is not linked with -z relro"
  symbols="$(readelf --dyn-syms -W "$binary")"
  grep -q '__stack_chk_fail' <<<"$symbols" || fail "$program is built without the stack protector"
  if [ "$fortified" = 1 ]; then
    checked="$(grep '__[a-z_]*_chk@' <<<"$symbols" || true)"
    grep -vq '__stack_chk_fail' <<<"$checked" ||
      fail "$program calls no fortified function (_FORTIFY_SOURCE)"
  fi
done

lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
  fail "lintian finds errors or warnings in the package: $(cat "$work/lintian.log")"
echo "packaged and checked: $(basename "$deb") (Depends: $depends)"
