#!/usr/bin/env bash
# Every sample script, written as a file the way saving an opened sample writes it, passes the
# program's own document validation (which also rebuilds each stored issue of the production
# sample), and loading and saving it once more gives a file that loads to the same bytes again.
set -u
dev=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/expect.sh"

if ! node "$here/samples_write.mjs" "$work" >"$work/keys" 2>"$work/write.log"; then
  echo "FAIL writing the samples:"; cat "$work/write.log"
  failures=$((failures + 1))
fi
check seven-samples test "$(wc -l <"$work/keys")" = 7

while read -r key; do
  file="$work/$key.brevane"
  expect "$key-valid" 0 '{"valid":true}' "$dev" validate "$file"
  # Saving twice gives the same bytes: nothing of the sample is dropped or reshaped on a reload.
  if "$dev" roundtrip "$file" >"$work/$key.once.brevane" 2>"$work/$key.err" &&
    "$dev" roundtrip "$work/$key.once.brevane" >"$work/$key.twice.brevane" 2>>"$work/$key.err"; then
    check "$key-stable" cmp -s "$work/$key.once.brevane" "$work/$key.twice.brevane"
  else
    echo "FAIL $key-roundtrip:"; cat "$work/$key.err"
    failures=$((failures + 1))
  fi
done <"$work/keys"

finish
