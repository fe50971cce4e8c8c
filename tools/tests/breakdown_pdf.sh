#!/usr/bin/env bash
# End-to-end checks of the breakdown sheets and the tagged script through
# brevane-invoke: what pdftotext reads on the sheets and where the footer
# ends (pdftotext -bbox), continuation pages, no watermark, the request
# reader's messages with nothing written, and breakdown tags drawn into the
# script only when asked, the saved file left as it was. Every PDF passes
# qpdf --check.
set -u
invoke=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/expect.sh"

# A document of one scene; PROJECT is more of the project block, SETTINGS
# more of the settings (both JSON object bodies).
document() {
  printf '{"format":"Brevane","format_version":1,"project":{"id":"00000000-0000-4000-8000-0000000000aa","metadata":{"title":"Night Shift","author":"","contact":"","notes":""},"title_page":{},"settings":{"page_size":"%s"%s},"elements":[{"id":"00000000-0000-4000-8000-000000000001","type":"scene_heading","text":"INT. HOUSE - DAY"},{"id":"00000000-0000-4000-8000-000000000002","type":"action","text":"Mara pulls on her COAT and waits."%s}]%s}}' \
    "${1:-letter}" "${2:-}" "${3:-}" "${4:-}"
}
export_pdf() { "$invoke" export_pdf "{\"path\":\"$1\",\"document\":$2,\"options\":$3}"; }
sheets() { printf '{"content":"breakdown","watermark":%s,"breakdown":{"title":"Night Shift","date":"2024-05-01","sheets":[%s]}}' "${2:-false}" "$1"; }
valid() { qpdf --check "$1" >/dev/null; }
text() { pdftotext -layout -f "$2" -l "$2" "$1" -; }
has() { text "$1" "$2" | grep -qF -- "$3"; }
# The xMin of the first word WORD on page PAGE.
word_x() {
  pdftotext -bbox -f "$3" -l "$3" "$1" - | sed -n "s/.*xMin=\"\([0-9.]*\)\".*>$2<\/word>.*/\1/p" | head -n 1
}
# The page's content streams, uncompressed.
content() { qpdf --qdf --object-streams=disable "$1" - | tr -d '\r'; }

doc=$(document)
expect no-sheets 1 'the screenplay has no scenes to break down' export_pdf "$work/none.pdf" "$doc" "$(sheets '')"
check no-sheets-nothing-written test ! -e "$work/none.pdf"

# One sheet without boxes and a five-line synopsis.
sheet='{"sceneNumber":"1","intExt":"INT.","location":"HOUSE","time":"DAY","length":"1 3/8","pages":"1","synopsis":"one\ntwo\nthree\nfour\nfive"}'
expect one-sheet 0 '1' export_pdf "$work/one.pdf" "$doc" "$(sheets "$sheet")"
check one-sheet-valid valid "$work/one.pdf"
for seen in 'BREAKDOWN SHEET #1' 'PROJECT TITLE' 'SCENE #' 'DESCRIPTION' 'Sheet 1 of 1' \
  'Nothing is tagged in this scene.' 'three…' 'Night Shift'; do
  check "one-sheet-shows $seen" has "$work/one.pdf" 1 "$seen"
done
check synopsis-three-lines-only test -z "$(text "$work/one.pdf" 1 | grep -F four)"

# Forty sheets: "Sheet 12 of 40" ends at 612 − 48, starting 14 × 4.8 before.
forty=$(for _ in $(seq 39); do printf '%s,' "$sheet"; done)$sheet
expect forty-sheets 0 '40' export_pdf "$work/forty.pdf" "$doc" "$(sheets "$forty")"
check forty-footer-x test "$(word_x "$work/forty.pdf" Sheet 12)" = 496.800000
check forty-footer-text has "$work/forty.pdf" 12 'Sheet 12 of 40'

# A box of forty two-line entries runs on into the middle column; three
# more fill the page, so the last continues on a page of its own.
entries() { printf '"%s",' $(seq -f "$2%02g" "$1") | sed 's/,$//'; }
long=$(printf '"%s",' $(for i in $(seq 40); do printf 'x%.0s' $(seq 30); echo; done) | sed 's/,$//')
boxes="{\"name\":\"Cast\",\"color\":\"#e53935\",\"entries\":[$long]},{\"name\":\"Extras\",\"entries\":[$(entries 40 E)]},{\"name\":\"Stunts\",\"mark\":\"box\",\"color\":\"teal\",\"entries\":[$(entries 40 S)]},{\"name\":\"Props\",\"mark\":\"circle\",\"color\":\"nope\",\"entries\":[$(entries 40 P)]}"
busy="{\"sceneNumber\":\"7\",\"synopsis\":\"Busy.\",\"boxes\":[$boxes]}"
for size in letter a4; do
  expect "continued-$size" 0 '2' export_pdf "$work/busy-$size.pdf" "$(document $size)" "$(sheets "$busy")"
  check "continued-$size-valid" valid "$work/busy-$size.pdf"
done
busy_pdf=$work/busy-letter.pdf
check cast-title-twice test "$(text "$busy_pdf" 1 | grep -o CAST | wc -l)" = 2
check second-page-continued has "$busy_pdf" 2 '(continued)'
check second-page-footer has "$busy_pdf" 2 'Sheet 1 of 1'
check second-page-title has "$busy_pdf" 2 'PROPS'
check second-page-no-scene-row test -z "$(text "$busy_pdf" 2 | grep -e 'SCENE #' -e DESCRIPTION)"
check first-page-not-continued test -z "$(text "$busy_pdf" 1 | grep -F '(continued)')"

# No watermark, whatever the request asks: the file is the same either way.
marked=$(document letter ',"watermark":"DRAFT"')
expect watermark-asked 0 '1' export_pdf "$work/wm.pdf" "$marked" "$(sheets "$sheet" true)"
expect watermark-not-asked 0 '1' export_pdf "$work/nowm.pdf" "$marked" "$(sheets "$sheet" false)"
check no-watermark cmp -s "$work/wm.pdf" "$work/nowm.pdf"
# Breakdown tags are for the script only.
expect tags-asked 0 '1' export_pdf "$work/tags.pdf" "$marked" "$(sheets "$sheet" false | sed 's/^{/{"breakdownTags":true,/')"
check tags-ignored-on-sheets cmp -s "$work/tags.pdf" "$work/nowm.pdf"

# The request reader's messages; nothing is written.
prefix='invalid args `options` for command `export_pdf`: '
expect missing-sheets 1 "${prefix}missing field \`sheets\`" \
  export_pdf "$work/bad.pdf" "$doc" '{"content":"breakdown","breakdown":{"title":"T"}}'
expect missing-name 1 "${prefix}missing field \`name\`" \
  export_pdf "$work/bad.pdf" "$doc" "$(sheets '{"boxes":[{"entries":["a"]}]}')"
expect wrong-type 1 "${prefix}invalid type: integer \`7\`, expected a string" \
  export_pdf "$work/bad.pdf" "$doc" "$(sheets '{"sceneNumber":7}')"
expect unknown-mark 1 "${prefix}unknown variant \`star\`, expected one of \`highlight\`, \`circle\`, \`asterisk\`, \`box\`, \`underline\`" \
  export_pdf "$work/bad.pdf" "$doc" "$(sheets '{"boxes":[{"name":"Props","mark":"star"}]}')"
# A key given twice is refused before the request is read (its column
# depends on the scratch folder's name).
repeated=$(export_pdf "$work/bad.pdf" "$doc" "$(sheets '{"name":"Props","name":"Wardrobe"}')" 2>&1)
check repeated-key test "${repeated% column *}" = "${prefix}duplicate field \`name\` at line 1"
check bad-requests-write-nothing test ! -e "$work/bad.pdf"

# The tagged script: a Wardrobe tag (circle) on COAT and a Makeup/Hair tag
# (asterisk) on "waits"; the pill is the only curved path on the page.
items='"breakdown":{"items":[{"id":"00000000-0000-4000-8000-0000000000b1","category":"wardrobe","name":"Coat"},{"id":"00000000-0000-4000-8000-0000000000b2","category":"makeup","name":"Sweat"}]}'
tags=',"tags":[{"item":"00000000-0000-4000-8000-0000000000b1","from":18,"to":22},{"item":"00000000-0000-4000-8000-0000000000b2","from":27,"to":32}]'
tagged=$(document letter '' "$tags" ",$items")
expect save-tagged 0 '{"project":null}' "$invoke" save_document "{\"path\":\"$work/tagged.brevane\",\"document\":$tagged}"
cp "$work/tagged.brevane" "$work/tagged.before"
expect tagged-script 0 '1' export_pdf "$work/tagged.pdf" "$tagged" '{"content":"script","breakdownTags":true}'
expect plain-script 0 '1' export_pdf "$work/plain.pdf" "$tagged" '{"content":"script"}'
for pdf in tagged plain; do check "$pdf-valid" valid "$work/$pdf.pdf"; done
check tagged-has-pill test "$(content "$work/tagged.pdf" | grep -c ' c$')" = 4
check tagged-has-asterisk grep -q '^/F[0-9]* 9 Tf' <(content "$work/tagged.pdf")
check plain-has-no-marks test "$(content "$work/plain.pdf" | grep -c -e ' c$' -e ' 9 Tf$')" = 0
check saved-file-unchanged cmp -s "$work/tagged.brevane" "$work/tagged.before"

# A highlight category in a palette colour is refused by validation first.
teal='"breakdown":{"categories":[{"id":"props","name":"Props","color":"teal"}]}'
expect palette-highlight 1 'invalid breakdown: categories need a one-line name and a #rrggbb colour' \
  export_pdf "$work/teal.pdf" "$(document letter '' '' ",$teal")" '{"content":"script","breakdownTags":true}'
check palette-highlight-nothing-written test ! -e "$work/teal.pdf"

finish
