#!/usr/bin/env bash
# End-to-end checks of the report, index-card and Beat Board sheets through
# brevane-invoke export_pdf: their messages, page counts and sizes (pdfinfo),
# what the pages say (pdftotext), where columns stand (pdftotext -bbox), what
# the content streams draw (qpdf), and that every sheet passes qpdf --check.
set -u
invoke=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/expect.sh"

id() { printf '00000000-0000-4000-8000-%012d' "$1"; }
# A Letter document titled Night Shift with one scene; BOARD is the JSON of
# its "beat_board" (none when empty).
document() {
  local board=${1:-}
  [ -n "$board" ] && board=",\"beat_board\":$board"
  printf '{"format":"Brevane","format_version":1,"project":{"id":"%s","metadata":{"title":"Night Shift","author":"","contact":"","notes":""},"title_page":{},"settings":{"page_size":"letter"},"elements":[{"id":"%s","type":"scene_heading","text":"INT. HOUSE - DAY"}]%s}}' \
    "$(id 999)" "$(id 1)" "$board"
}
export_pdf() { "$invoke" export_pdf "{\"path\":\"$1\",\"document\":$(document "${3:-}"),\"options\":$2}"; }
valid() { qpdf --check "$1" >/dev/null 2>&1; }
pages() { pdfinfo "$1" | sed -n 's/^Pages: *//p'; }
# The last non-blank line of page PAGE, blanks squeezed.
last_line() { pdftotext -f "$2" -l "$2" -layout "$1" - | tr -d '\f' | tr -s ' ' | sed 's/^ //;s/ $//' | grep -v '^$' | tail -n 1; }
# The x of the first word WORD of page 1.
word_x() { pdftotext -bbox -f 1 -l 1 "$1" - | sed -n "s/.*xMin=\"\([0-9.]*\)\".*>$2<\/word>.*/\1/p" | head -n 1; }
content() { qpdf --qdf --object-streams=disable "$1" - | tr -d '\r'; }
# Succeeds when the text of pages FIRST..LAST of FILE has a line matching PATTERN.
has_line() { pdftotext -f "$2" -l "$3" -layout "$1" - | grep -q -- "$4"; }
# The number of filled rectangles ("re" then "f") the content streams draw.
filled_rectangles() { content "$1" | awk '/ re$/ { r = 1; next } r && /^f$/ { n++ } { r = 0 } END { print n + 0 }'; }
# Succeeds when the content streams draw a straight line ("l").
draws_line() { content "$1" | grep -q ' l$'; }
invalid() { printf 'invalid args `options` for command `export_pdf`: %s' "$1"; }

# --- reports -----------------------------------------------------------------
# A report of ROWS rows in one section headed "Act One".
report() {
  node -e '
    const [rows, heading] = [Number(process.argv[1]), process.argv[2]];
    process.stdout.write(JSON.stringify({ content: "report", report: {
      title: "Scene Report", subtitle: "Night Shift · 1 scene",
      columns: [{ label: "Left", width: 0 }, { label: "Right", width: 0, alignRight: true }],
      sections: [{ heading: "Empty", rows: [] },
                 { heading, rows: Array.from({ length: rows }, (_, i) => [`Row ${i + 1}`, String(i + 1)]) }],
      footer: ["Total: everything"] } }));' "$1" "${2:-Act One}"
}

expect report-without-columns 1 'the report is empty' \
  export_pdf "$work/empty.pdf" '{"content":"report","report":{"title":"X","columns":[],"sections":[{"rows":[["a"]]}]}}'
expect report-missing 1 'the report is empty' export_pdf "$work/empty.pdf" '{"content":"report"}'
check empty-report-writes-nothing test ! -e "$work/empty.pdf"

expect one-page-report 0 '1' export_pdf "$work/one.pdf" "$(report 3)"
check one-page-has-no-page-line test "$(pdftotext "$work/one.pdf" - | grep -c 'Page 1 of')" = 0
check one-page-footer test "$(last_line "$work/one.pdf" 1)" = "Total: everything"
# Widths 0 and 0 share the 496 pt evenly: the second column starts at 310 and
# its right-aligned heading ends at its right edge, 558.
check even-columns test "$(word_x "$work/one.pdf" Left)" = 54.000000
check right-aligned-heading test "$(word_x "$work/one.pdf" Right)" = "$(node -p '(558 - 5 * 5.4).toFixed(6)')"
check one-page-valid valid "$work/one.pdf"

# 70 rows of 14.5 pt: two pages, each ending in the page line; the section
# heading is repeated on page 2 with " (continued)".
expect two-page-report 0 '2' export_pdf "$work/two.pdf" "$(report 70)"
check page-line-1 test "$(last_line "$work/two.pdf" 1)" = "Scene Report · Page 1 of 2"
check page-line-2 test "$(last_line "$work/two.pdf" 2)" = "Scene Report · Page 2 of 2"
check continued-heading has_line "$work/two.pdf" 2 2 '^ *Act One (continued)$'
check headings-repeated test "$(pdftotext -f 2 -l 2 -layout "$work/two.pdf" - | grep -c 'Left')" = 1
check empty-section-left-out test "$(pdftotext "$work/two.pdf" - | grep -c Empty)" = 0
check two-page-valid valid "$work/two.pdf"

# Requests come from the page: missing or wrong-typed keys are
# refused by the reader and nothing is written.
expect report-title-missing 1 "$(invalid 'missing field `title`')" \
  export_pdf "$work/bad.pdf" '{"content":"report","report":{"columns":[],"sections":[]}}'
expect report-width-text 1 "$(invalid 'invalid type: string "1", expected f32')" \
  export_pdf "$work/bad.pdf" '{"content":"report","report":{"title":"a","columns":[{"label":"A","width":"1"}],"sections":[]}}'
expect card-heading-missing 1 "$(invalid 'missing field `heading`')" \
  export_pdf "$work/bad.pdf" '{"content":"index_cards","indexCards":[{"number":"1"}]}'
check bad-requests-write-nothing test ! -e "$work/bad.pdf"

# --- index cards -------------------------------------------------------------
expect no-cards 1 'the screenplay has no scenes to put on index cards' \
  export_pdf "$work/cards.pdf" '{"content":"index_cards","indexCards":[]}'
check no-cards-writes-nothing test ! -e "$work/cards.pdf"
cards=$(node -e '
  const cards = Array.from({ length: 7 }, (_, i) => ({ heading: "ext. road - night", number: String(i + 1),
    synopsis: "x ".repeat(2000), characters: ["MARA", "JOE"], details: "Page 1 · 1/8 page" }));
  cards[0] = { number: "12A", heading: "int. house - day", color: "#abc" };
  process.stdout.write(JSON.stringify({ content: "index_cards", indexCards: cards }));')
expect seven-cards 0 '2' export_pdf "$work/cards.pdf" "$cards"
check seven-cards-two-pages test "$(pages "$work/cards.pdf")" = 2
# "12A", two blanks and the upper-cased heading: INT. starts 5 characters of
# 6 pt after the text's left edge at 48.
check card-title has_line "$work/cards.pdf" 1 1 '12A  *INT\. HOUSE - DAY'
check card-title-gap test "$(word_x "$work/cards.pdf" INT.)" = 78.000000
# "#abc" is not a colour: no card draws a filled band.
check no-band test "$(filled_rectangles "$work/cards.pdf")" = 0
check cards-valid valid "$work/cards.pdf"

# --- Beat Board --------------------------------------------------------------
beat() { printf '{"id":"%s","title":"%s","body":"Body of %s","x":%s,"y":%s,"width":200,"height":92}' "$(id "$1")" "$2" "$2" "$3" "$4"; }
group() { printf '{"id":"%s","name":"%s","x":%s,"y":%s,"width":%s,"height":300}' "$(id "$1")" "$2" "$3" "$4" "$5"; }
connection() { printf '{"id":"%s","from":"%s","to":"%s","label":"%s"}' "$(id "$1")" "$(id "$2")" "$(id "$3")" "$4"; }

expect empty-board 1 'the Beat Board is empty' export_pdf "$work/board.pdf" '{"content":"beat_board"}'
small="{\"beats\":[$(beat 10 Opening 0 0),$(beat 11 Turn 400 0)],\"connections\":[$(connection 20 10 11 then)]}"
expect small-board 0 '1' export_pdf "$work/small.pdf" '{"content":"beat_board"}' "$small"
check landscape-letter test "$(pdfinfo "$work/small.pdf" | sed -n 's/^Page size: *//p')" = "792 x 612 pts (letter)"
check board-title has_line "$work/small.pdf" 1 1 'NIGHT SHIFT - Beat Board$'
check connection-drawn draws_line "$work/small.pdf"
check small-valid valid "$work/small.pdf"

groups="{\"groups\":[$(group 30 'Act One' 0 0 600)]}"
expect groups-only 0 '1' export_pdf "$work/groups.pdf" '{"content":"beat_board"}' "$groups"
check groups-only-label has_line "$work/groups.pdf" 1 1 'ACT ONE'

# 5,000 units wide: tiles of 1,600 units; the third column is empty.
wide="{\"beats\":[$(beat 10 First 0 0),$(beat 11 Second 1700 0),$(beat 12 Last 4800 0)]}"
expect wide-board 0 '3' export_pdf "$work/wide.pdf" '{"content":"beat_board"}' "$wide"
for k in 1 2 3; do
  check "wide-title-$k" has_line "$work/wide.pdf" $k $k "NIGHT SHIFT - Beat Board ($k of 3)"
done
check wide-valid valid "$work/wide.pdf"

huge="{\"groups\":[$(group 30 Everything 0 0 1000000000)]}"
expect huge-board 1 'the Beat Board is too large to print: it would take more than 1,000 pages' \
  export_pdf "$work/huge.pdf" '{"content":"beat_board"}' "$huge"
check huge-writes-nothing test ! -e "$work/huge.pdf"

finish
