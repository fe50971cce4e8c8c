#!/usr/bin/env bash
# End-to-end checks of the PDF export commands through brevane-invoke: where
# the bands and the cast list stand on the page (pdftotext -bbox and the
# content stream), revised pages only, the notes page, the request reader's
# messages, issue_revision writing nothing until every file renders, and
# every document of the pagination corpus exported page for page
# (script_pdf_corpus.mjs).
set -u
invoke=$1
dev=$2
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
. "$here/expect.sh"

# A document with ELEMENTS (JSON array), SETTINGS and the rest of the
# project block (both JSON object bodies).
document() {
  printf '{"format":"Brevane","format_version":1,"project":{"id":"00000000-0000-4000-8000-0000000000aa","metadata":{"title":"Night Shift","author":"","contact":"","notes":""},"title_page":{"title":"Night Shift","authors":["Ann"]},"settings":{"page_size":"letter"%s},"elements":%s%s}}' \
    "${2:-}" "$1" "${3:-}"
}
element() { printf '{"id":"00000000-0000-4000-8000-%012d","type":"%s","text":"%s"%s}' "$1" "$2" "$3" "${4:-}"; }
export_pdf() { "$invoke" export_pdf "{\"path\":\"$1\",\"document\":$2,\"options\":$3}"; }
# The x of the first word equal to WORD on page PAGE of a PDF.
word_x() {
  pdftotext -bbox -f "$3" -l "$3" "$1" - | sed -n "s/.*xMin=\"\([0-9.]*\)\".*>$2<\/word>.*/\1/p" | head -n 1
}
# The page's content streams, uncompressed.
content() { qpdf --qdf --object-streams=disable "$1" - | tr -d '\r'; }

speech="[$(element 1 scene_heading 'INT. HOUSE - DAY'),$(element 2 character mara),$(element 3 dialogue 'Hello.')]"

# Bands on Letter: a right slot of 5 characters ends at 540 (starts at 504),
# a centre slot of 10 is centred between 108 and 540 (starts at 288).
bands=$(document "$speech" ',"header":{"center":"ABCDEFGHIJ","right":"VWXYZ","first_page":true}')
expect bands-exported 0 '1' export_pdf "$work/bands.pdf" "$bands" '{"content":"script"}'
check bands-valid-pdf qpdf --check "$work/bands.pdf" >/dev/null
check right-slot-at-504 test "$(word_x "$work/bands.pdf" VWXYZ 1)" = 504.000000
check centre-slot-at-288 test "$(word_x "$work/bands.pdf" ABCDEFGHIJ 1)" = 288.000000

# The cast list of one character with 1 in margins: the heading centred at
# 259.2 on the baseline 720, the name on line 3 (baseline 684).
expect cast-list 0 '1' export_pdf "$work/cast.pdf" "$(document "$speech")" '{"content":"cast_list"}'
check cast-heading-x test "$(word_x "$work/cast.pdf" CAST 1)" = 259.200000
check cast-heading-baseline grep -q '^259.2 720 Td' <(content "$work/cast.pdf")
check cast-name-baseline grep -q '^108 684 Td' <(content "$work/cast.pdf")
check cast-heading-text test "$(pdftotext -layout "$work/cast.pdf" - | head -n 1 | tr -s ' ' | sed 's/^ //')" = "CAST OF CHARACTERS"

# Characters the screenplay face lacks come from fallback faces, embedded
# with their ToUnicode maps, so the text comes back whole; a character no
# installed face has is drawn as a box and named by pdf_replaced_characters.
scripts="[$(element 1 action 'Look 😀 here'),$(element 2 action 'నమస్తే')]"
expect fallback-exported 0 '1' export_pdf "$work/fallback.pdf" "$(document "$scripts")" '{"content":"script"}'
check fallback-lines test "$(pdftotext "$work/fallback.pdf" - | grep -c -x -e 'Look 😀 here' -e 'నమస్తే')" = 2
check fallback-faces-embedded test "$(pdffonts "$work/fallback.pdf" | awk 'NR > 2 && $(NF-4) != "yes"' | wc -l)" = 0
unmapped="[$(element 1 action 'A \u0378 B')]"
expect replaced-exported 0 '1' export_pdf "$work/box.pdf" "$(document "$unmapped")" '{"content":"script"}'
expect replaced-named 0 "\"$(printf '\u0378')\"" "$invoke" pdf_replaced_characters "{\"document\":$(document "$unmapped"),\"options\":{\"content\":\"script\"}}"
expect nothing-replaced 0 '""' "$invoke" pdf_replaced_characters "{\"document\":$(document "$scripts")}"
check replaced-text-kept test "$(pdftotext "$work/box.pdf" - | head -n 1)" = "A $(printf '\u0378') B"

# Revised pages only: 40 pages with marks on pages 3 and 17 give those two
# pages, keeping their numbers; without a shown mark, the message.
node - "$work/long.brevane" "$work/long-marked.brevane" "$dev" <<'NODE'
const { writeFileSync } = require("node:fs");
const { execFileSync } = require("node:child_process");
const [plain, marked, dev] = process.argv.slice(2);
const id = (n) => `00000000-0000-4000-8000-${String(n).padStart(12, "0")}`;
const elements = Array.from({ length: 27 * 40 }, (_, n) => ({ id: id(n + 1), type: "action", text: `Line ${n + 1}.` }));
const document = {
  format: "Brevane", format_version: 1,
  project: {
    id: id(9999), metadata: { title: "Long", author: "", contact: "", notes: "" }, title_page: {},
    settings: { page_size: "letter", page_numbers: true,
      revisions: { sets: [{ id: 1, name: "Blue Rev.", color: "#2563c9", page_color: "#c6edfe" }] } },
    elements,
  },
};
writeFileSync(plain, JSON.stringify(document));
const dump = JSON.parse(execFileSync(dev, ["paginate", plain], { encoding: "utf8" }));
if (dump.pages.length !== 40) throw new Error(`${dump.pages.length} pages, expected 40`);
for (const page of [3, 17]) {
  const element = elements[dump.pages[page - 1].lines[0].element];
  element.revisions = [{ set: 1, from: 0, to: 4 }];
}
writeFileSync(marked, JSON.stringify(document));
NODE
long_marked=$(cat "$work/long-marked.brevane")
expect revised-only 0 '2' export_pdf "$work/revised.pdf" "$long_marked" '{"content":"script","revisedOnly":true,"titlePage":true}'
# Each page's first line: the revised-page header, then its page number.
check revised-page-headers test "$(pdftotext -layout "$work/revised.pdf" - |
  awk 'BEGIN{RS="\f"} NF{n=split($0,l,"\n"); for(i=1;i<=n;i++) if (l[i] ~ /[^ ]/) {$0=l[i]; $1=$1; print; break}}' |
  tr '\n' '|')" = "Blue Rev. 3.|Blue Rev. 17.|"
expect no-revised-pages 1 'the screenplay has no revision marks, so there are no revised pages' \
  export_pdf "$work/none.pdf" "$(cat "$work/long.brevane")" '{"content":"script","revisedOnly":true}'
check no-revised-writes-nothing test ! -e "$work/none.pdf"

# The notes page follows the script.
noted=$(document "$speech" ',"notes_in_pdf":true' ',"notes":[{"id":"00000000-0000-4000-8000-000000000077","text":"Louder.","anchor":{"from":{"element_id":"00000000-0000-4000-8000-000000000003","offset":0},"to":{"element_id":"00000000-0000-4000-8000-000000000003","offset":5}}}]')
expect notes-exported 0 '2' export_pdf "$work/notes.pdf" "$noted" '{"content":"script"}'
check notes-page-heading test "$(pdftotext -f 2 -l 2 -layout "$work/notes.pdf" - | head -n 1 | sed 's/^ *//')" = TOVIKNOTES
check notes-page-label test "$(pdftotext -f 2 -l 2 -raw "$work/notes.pdf" - | sed -n 2,4p | tr '\n' '|')" = 'Page 1, scene 1|"Hello"|Louder.|'

# The request reader's messages; nothing is written.
valid=$(document "$speech")
expect options-empty-array 1 'invalid args `options` for command `export_pdf`: invalid length 0, expected struct ExportRequest with 9 elements' \
  export_pdf "$work/x.pdf" "$valid" '[]'
expect options-bad-content 1 'invalid args `options` for command `export_pdf`: unknown variant `Script`, expected one of `script`, `title_page`, `index_cards`, `beat_board`, `cast_list`, `report`, `breakdown`' \
  export_pdf "$work/x.pdf" "$valid" '{"content":"Script"}'
expect no-title-page 1 'the screenplay has no title page yet' \
  export_pdf "$work/x.pdf" "$(document "$speech" '' | sed 's/"title_page":{[^}]*}/"title_page":{}/')" '{"content":"title_page"}'
check failures-write-nothing test ! -e "$work/x.pdf"
expect text-format-case 1 'unknown text format "TXT"' \
  "$invoke" export_text "{\"path\":\"$work/x.txt\",\"format\":\"TXT\",\"document\":$valid}"
check text-format-writes-nothing test ! -e "$work/x.txt"
expect default-request-has-title-page 0 '2' "$invoke" export_pdf "{\"path\":\"$work/default.pdf\",\"document\":$valid}"

# issue_revision: a bad name or a failed rendering leaves the disk untouched.
file() { printf '{"name":"%s","document":%s,"options":%s}' "$1" "$2" "${3:-{\"content\":\"script\"\}}"; }
issue() { "$invoke" issue_revision "{\"folder\":\"$1\",\"files\":[$2]}"; }
expect issue-bad-name 1 '"../x.pdf" is not a file name' issue "$work/issue" "$(file a.pdf "$valid"),$(file ../x.pdf "$valid")"
expect issue-dot-name 1 '".." is not a file name' issue "$work/issue" "$(file .. "$valid")"
expect issue-render-fails 1 'b.pdf: the screenplay has no revision marks, so there are no revised pages' \
  issue "$work/issue" "$(file a.pdf "$valid"),$(file b.pdf "$valid" '{"content":"script","revisedOnly":true}')"
check issue-nothing-made test ! -e "$work/issue"
expect issue-written 0 "[\"$work/issue/deep/a.pdf\",\"$work/issue/deep/b.pdf\"]" \
  issue "$work/issue/deep/" "$(file a.pdf "$valid"),$(file b.pdf "$long_marked" '{"content":"script","revisedOnly":true}')"
check issue-files-valid qpdf --check "$work/issue/deep/b.pdf" >/dev/null

# The build copies the print engine's licence texts beside the programs.
check licences-listed grep -qF '{"name":"poppler","text":' <("$invoke" third_party_licences '{}')

# Every corpus document, page by page.
mkdir -p "$work/corpus"
if node "$here/script_pdf_corpus.mjs" "$invoke" "$work/corpus" \
  "$root"/tests/fixtures/shared/pagination/corpus/*.brevane >"$work/corpus.log"; then
  passed=$((passed + 1))
else
  failures=$((failures + 1))
fi
cat "$work/corpus.log"
finish
