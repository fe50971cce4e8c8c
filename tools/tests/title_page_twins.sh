#!/usr/bin/env bash
# The title page the view shows and the one the PDF export prints place every
# line on the same row and column: every sample script, and the production
# sample with its title page kept line by line on A4 paper.
set -u
dev=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/expect.sh"

if ! node "$here/samples_write.mjs" "$work" >"$work/keys" 2>"$work/write.log"; then
  echo "FAIL writing the samples:"; cat "$work/write.log"
  failures=$((failures + 1))
fi
node "$here/../title_page_ui.mjs" variants "$work" "$work/production.brevane" >>"$work/keys"

pairs=()
while read -r key; do
  file="$work/$key.brevane"
  if "$dev" title-lines "$file" >"$work/$key.native.json" 2>"$work/$key.err"; then
    pairs+=("$file" "$work/$key.native.json")
  else
    echo "FAIL $key-title-lines:"; cat "$work/$key.err"
    failures=$((failures + 1))
  fi
done <"$work/keys"
check title-pages-agree test "${#pairs[@]}" -ge 16
check title-pages-agree node "$here/../title_page_ui.mjs" compare "${pairs[@]}"

finish
