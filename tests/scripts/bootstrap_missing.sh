#!/usr/bin/env bash
# scripts/bootstrap where packages cannot be installed: not root with a
# sudo that refuses, and root with a package archive out of reach. Either
# way it names the missing packages in one line with the command that
# installs them, and fails. Commands it calls are stand-ins here (nothing
# is installed): dpkg-query reports every package missing.
# Usage: bootstrap_missing.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
src="$(cd "$2" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail=0
# case: uid  sudo-status  apt-get-status  arguments
while read -r name uid sudo_status apt_status args; do
  bin="$work/$name"
  mkdir -p "$bin"
  printf '#!/bin/sh\n[ "$1" = -u ] && echo %s || /usr/bin/id "$@"\n' "$uid" >"$bin/id"
  printf '#!/bin/sh\nexit 1\n' >"$bin/dpkg-query"
  printf '#!/bin/sh\n[ %s = 0 ] && exec "$@"; exit %s\n' "$sudo_status" "$sudo_status" >"$bin/sudo"
  printf '#!/bin/sh\necho "apt-get $*" >>"%s/apt-calls"\nexit %s\n' "$bin" "$apt_status" >"$bin/apt-get"
  chmod +x "$bin"/*
  status=0
  # shellcheck disable=SC2086
  PATH="$bin:$PATH" "$src/scripts/bootstrap" $args >"$bin/out" 2>&1 || status=$?
  last="$(tail -n 1 "$bin/out")"
  want="bootstrap: missing g++ cmake "
  if [ "$status" -eq 0 ] || [[ "$last" != "$want"* ]] ||
     [[ "$last" != *"; install them with: sudo apt-get install --no-install-recommends g++ cmake "* ]]; then
    echo "FAIL: $name: status $status, last line: $last"; cat "$bin/out"; fail=1
  fi
  if [ "$args" = "--sdl" ] && [[ "$last" != *libsdl2-dev* ]]; then
    echo "FAIL: $name: --sdl does not name libsdl2-dev: $last"; fail=1
  fi
  if [ "$args" = "" ] && [[ "$last" == *libsdl2-dev* || "$last" == *chromium* ]]; then
    echo "FAIL: $name: building and running name more than they need: $last"; fail=1
  fi
done <<'CASES'
sudo-refuses 1000 1 0
no-archive 0 0 100 --sdl
no-archive-plain 0 0 100
CASES
[ "$fail" -eq 0 ] && echo "bootstrap_missing: one line names what to install"
exit "$fail"
