#!/usr/bin/env bash
# End-to-end checks of export_text through brevane-invoke: exact messages,
# nothing written on a failure, the exact bytes of a small export, and every
# sample script exported as Fountain that an outside Fountain parser reads
# back into the script's own element kinds (fountain_kinds.mjs).
set -u
invoke=$1
feature_script=$2
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
. "$here/expect.sh"

# A document with ELEMENTS (JSON array) and TITLE-PAGE (JSON object).
document() {
  printf '{"format":"Brevane","format_version":1,"project":{"id":"00000000-0000-4000-8000-0000000000aa","metadata":{"title":"T","author":"","contact":"","notes":""},"title_page":%s,"settings":{"page_size":"letter"},"elements":%s}}' \
    "${2:-{\}}" "$1"
}
element() { printf '{"id":"00000000-0000-4000-8000-%012d","type":"%s","text":"%s"%s}' "$1" "$2" "$3" "${4:-}"; }
export_text() { "$invoke" export_text "{\"path\":\"$1\",\"format\":\"$2\",\"document\":$3}"; }

speech="[$(element 1 scene_heading 'int. house - day' ',"scene_number":"12"'),$(element 2 character bob),$(element 3 dialogue 'Hello.'),$(element 4 transition 'FADE OUT.')]"
valid=$(document "$speech" '{"title":"Pilot"}')

# Messages, and nothing on disk after a failure.
expect unknown-format 1 'unknown text format "pdf"' export_text "$work/a.pdf" pdf "$valid"
expect format-case-matters 1 'unknown text format "TXT"' export_text "$work/a.txt" TXT "$valid"
check unknown-format-writes-nothing test ! -e "$work/a.pdf" -a ! -e "$work/a.txt"
echo old >"$work/kept.txt"
expect invalid-before-format 1 'screenplay must contain at least one element' \
  export_text "$work/kept.txt" pdf "$(document '[]')"
check invalid-leaves-file test "$(cat "$work/kept.txt")" = old
expect unwritable 1 'could not save the file: Not a directory (os error 20)' \
  export_text "$work/kept.txt/x.txt" txt "$valid"
check no-temporaries-left test -z "$(find "$work" -name '*.tmp')"

# Exact bytes: UTF-8 without BOM, LF line ends, one final LF.
expect fountain-written 0 null export_text "$work/out.fountain" fountain "$valid"
printf 'Title: Pilot\n\nint. house - day #12#\n\n@bob\nHello.\n\n> FADE OUT.\n' >"$work/want.fountain"
check fountain-bytes cmp "$work/out.fountain" "$work/want.fountain"
expect txt-written 0 null export_text "$work/out.txt" txt "$valid"
{
  printf '%27sPILOT\n\n\n\n\n' ''
  printf '12  INT. HOUSE - DAY\n\n\n%20sBOB\n%10sHello.\n\n\n%51sFADE OUT.\n' '' '' ''
} >"$work/want.txt"
check txt-bytes cmp "$work/out.txt" "$work/want.txt"

# The sample scripts: the pagination corpus, the generated feature script and
# a document of every element kind, read back by an outside parser.
mkdir -p "$work/samples" "$work/out"
"$feature_script" "$work/samples/feature-script.brevane"
samples=("$root"/tests/fixtures/shared/pagination/corpus/*.brevane
  "$root/tests/fixtures/shared/text/fountain-features.brevane" "$work/samples/feature-script.brevane")
if node "$here/fountain_kinds.mjs" "$invoke" "$work/out" "${samples[@]}" >"$work/kinds.log"; then
  passed=$((passed + 1))
else
  cat "$work/kinds.log"
  failures=$((failures + 1))
fi
tail -n 1 "$work/kinds.log"
finish
