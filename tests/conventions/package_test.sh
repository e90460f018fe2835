#!/usr/bin/env bash
# Builds the Debian package as a packager would (cpack -G DEB) and checks what a
# sysop installs: the files in their places, dependencies on run-time libraries
# only, and programs that run from the extracted package. lintian, when it is
# there, must find no error.
# Arguments: the cpack program, the build directory, the project version.
set -euo pipefail
cpack_program="$1" build_dir="$2" version="$3"
fail() { echo "package test: $*" >&2; exit 1; }
command -v dpkg-shlibdeps >/dev/null || fail "dpkg-shlibdeps is missing (scripts/install-deps.sh tests installs dpkg-dev)"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$cpack_program" -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$work/cpack.log")"
deb="$(ls "$work"/*.deb)"
[ "$(basename "$deb")" = "quorvex-file-tools_${version}_$(dpkg --print-architecture).deb" ] ||
  fail "the package is named $(basename "$deb")"

contents="$(dpkg-deb --contents "$deb" | awk '{print $NF}')"
for path in ./usr/bin/tovask ./usr/bin/merrith ./usr/bin/pallidor ./usr/bin/make-sample-bbs \
  ./usr/share/man/man1/tovask.1 ./usr/share/man/man1/merrith.1 ./usr/share/man/man1/pallidor.1 \
  ./usr/share/doc/quorvex-file-tools/README.md ./usr/share/doc/quorvex-file-tools/copyright; do
  grep -qx "$path" <<<"$contents" || fail "$path is not in the package"
done

depends="$(dpkg-deb --field "$deb" Depends)"
grep -q 'libc6' <<<"$depends" || fail "Depends names no libc6: $depends"
grep -q 'libncursesw6\|libtinfo6' <<<"$depends" || fail "Depends names no curses library: $depends"
grep -q 'gtest\|vterm\|-dev' <<<"$depends" && fail "Depends names a build or test package: $depends"

dpkg-deb --extract "$deb" "$work/root"
for program in tovask merrith pallidor; do
  got="$(env -u TERM "$work/root/usr/bin/$program" --version)"
  [ "$got" = "$program $version" ] || fail "the packaged $program --version says '$got'"
done

if command -v lintian >/dev/null; then
  lintian --fail-on error "$deb" || fail "lintian finds errors in the package"
fi
echo "packaged and checked: $(basename "$deb") (Depends: $depends)"
