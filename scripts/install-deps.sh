#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing; with the
# argument "tests" also those the tests need (man-db: the install test reads the
# installed manual pages with man -l; dpkg-dev: the package test builds the .deb,
# lintian checks it, binutils' readelf checks the programs' hardening).
set -euo pipefail
packages=(g++ cmake ninja-build libncurses-dev)
[ "${1:-}" = "tests" ] && packages+=(pkg-config libgtest-dev libvterm-dev man-db dpkg-dev lintian binutils)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null; then
  echo "Please install: ${missing[*]}  (apt-get install ${missing[*]})" >&2
  exit 1
fi
sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
echo "Installing: ${missing[*]}"
$sudo_cmd apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
