#!/usr/bin/env bash
# The scripts of tools/: --help prints the usage and does nothing else, an unknown argument is refused.
set -uo pipefail
root="$1"
failed=0
fail() { echo "FAILED: $*"; failed=1; }

for tool in run-tests setup run-fuzz house; do
  for help in --help -h; do
    out=$(timeout 20 "$root/tools/$tool" "$help" 2>&1)
    rc=$?
    [ $rc -eq 0 ] || fail "$tool $help exits with $rc"
    [[ "$out" == Usage:* ]] || fail "$tool $help does not print its usage first: ${out:0:200}"
  done
  out=$(timeout 20 "$root/tools/$tool" --no-such-option 2>&1)
  rc=$?
  [ $rc -eq 2 ] || fail "$tool --no-such-option exits with $rc, not 2"
  [[ "$out" == *"unknown argument"* ]] || fail "$tool --no-such-option does not name the refused argument"
done

# run-fuzz takes at most one whole number of seconds above 0 (0 would be no time limit at all).
for args in "0" "-5" "2x" "3 4"; do
  # shellcheck disable=SC2086
  timeout 20 "$root/tools/run-fuzz" $args >/dev/null 2>&1
  rc=$?
  [ $rc -eq 2 ] || fail "run-fuzz $args exits with $rc, not 2"
done
SUMETRA_FUZZ_SECONDS=0 timeout 20 "$root/tools/run-fuzz" >/dev/null 2>&1
rc=$?
[ $rc -eq 2 ] || fail "run-fuzz with SUMETRA_FUZZ_SECONDS=0 exits with $rc, not 2"

# house takes one output folder and nothing else.
timeout 20 "$root/tools/house" out/a out/b >/dev/null 2>&1
rc=$?
[ $rc -eq 2 ] || fail "house with two folders exits with $rc, not 2"

exit $failed
