#!/usr/bin/env bash
# The PDF writer's output checked by independent readers: qpdf's structure
# check, pdffonts' font table and pdftotext's extraction (which needs the
# ToUnicode maps), with an embedded TrueType face found through WINDIR, with
# the standard Courier faces when no family qualifies, and with the Linux
# font table. qpdf and poppler-utils are installed by scripts/bootstrap.
set -u
dev=$1
. "$(dirname "$0")/expect.sh"

for tool in qpdf pdffonts pdftotext; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool missing (run scripts/bootstrap)"; exit 1; }
done
mono=/usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf

# font_row PDF NAME: the pdffonts row of NAME as "type emb sub uni".
font_row() { pdffonts "$1" | awk -v n="$2" '$1 == n { print $(NF-5), $(NF-4), $(NF-3), $(NF-2) }'; }
has_text() { pdftotext "$1" - | grep -qF "$2"; }
valid() { qpdf --check "$1" >/dev/null; }

mkdir -p "$work/embedded/Fonts" "$work/standard/Fonts"
cp "$mono" "$work/embedded/Fonts/cour.ttf"

WINDIR="$work/embedded" "$dev" pdf-smoke "$work/embedded.pdf" >/dev/null
check embedded-qpdf valid "$work/embedded.pdf"
expect embedded-font 0 "Identity-H yes no yes" font_row "$work/embedded.pdf" LiberationMono
check embedded-text has_text "$work/embedded.pdf" "INT. LIGHTHOUSE - NIGHT"
check embedded-accents has_text "$work/embedded.pdf" "Zoë climbs the stairs."

WINDIR="$work/standard" "$dev" pdf-smoke "$work/standard.pdf" >/dev/null
check standard-qpdf valid "$work/standard.pdf"
expect standard-font 0 "WinAnsi no no no" font_row "$work/standard.pdf" Courier
check standard-nothing-embedded sh -c "! pdffonts '$work/standard.pdf' | grep -q ' yes '"
check standard-text has_text "$work/standard.pdf" "Zoë climbs the stairs."

env -u WINDIR "$dev" pdf-smoke "$work/linux.pdf" >/dev/null
check linux-qpdf valid "$work/linux.pdf"
check linux-embedded sh -c "pdffonts '$work/linux.pdf' | grep -q 'Identity-H *yes no  yes'"
check linux-text has_text "$work/linux.pdf" "THE BEAM SWEEPS"

expect unwritable 1 "" sh -c '"$1" pdf-smoke /proc/no-such-dir/out.pdf >/dev/null 2>&1' sh "$dev"
finish
