#!/usr/bin/env bash
# End-to-end checks of export_fdx through brevane-invoke: exact messages,
# nothing written on a failure, the file's head, runs and end, what the reply
# says FDX cannot carry, characters XML cannot hold left out, and every
# corpus FDX file imported, exported, checked by an outside XML parser
# (xmllint) and imported again to the same script (skipped when the corpus is
# absent).
set -u
invoke=$1
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
. "$here/expect.sh"

# A document with ELEMENTS (JSON array) and more PROJECT keys.
document() {
  printf '{"format":"Brevane","format_version":1,"project":{"id":"00000000-0000-4000-8000-0000000000aa","metadata":{"title":"T","author":"","contact":"","notes":""},"title_page":{},"settings":{"page_size":"letter"},"elements":%s%s}}' \
    "$1" "${2:-}"
}
element() { printf '{"id":"00000000-0000-4000-8000-%012d","type":"%s","text":"%s"%s}' "$1" "$2" "$3" "${4:-}"; }
export_fdx() { "$invoke" export_fdx "{\"path\":\"$1\",\"document\":$2}"; }
contains() { grep -qF -- "$2" "$1"; }

script="[$(element 1 action 'Hello\u0001' ',"styles":[{"style":"bold","from":0,"to":2}]'),$(element 2 character ANNA ',"character_extensions":["V.O.","CONT'"'"'D"]')]"
valid=$(document "$script")

# Messages, and nothing on disk after a failure.
echo old >"$work/kept.fdx"
expect invalid 1 'screenplay must contain at least one element' export_fdx "$work/kept.fdx" "$(document '[]')"
check invalid-leaves-file test "$(cat "$work/kept.fdx")" = old
expect unwritable 1 'could not save the Final Draft file: Not a directory (os error 20)' \
  export_fdx "$work/kept.fdx/x.fdx" "$valid"
check no-temporaries-left test -z "$(find "$work" -name '*.tmp')"

# The file: declaration, root, runs, cue, end; U+0001 left out.
expect written 0 '{"left_out":[]}' export_fdx "$work/out.fdx" "$valid"
check head test "$(head -n 3 "$work/out.fdx")" = '<?xml version="1.0" encoding="UTF-8" standalone="no" ?>
<FinalDraft DocumentType="Script" Template="No" Version="5">'
check bold-run contains "$work/out.fdx" '<Text AdornmentStyle="0" Font="Courier Final Draft" RevisionID="0" Size="12" Style="Bold">He</Text>'
check plain-run contains "$work/out.fdx" 'Style="">llo</Text>'
check cue contains "$work/out.fdx" ">ANNA (V.O.) (CONT'D)</Text>"
check end test "$(tail -n 2 "$work/out.fdx" | od -An -c | tr -s ' ')" = " \n < / F i n a l D r a f t > \n"
check well-formed xmllint --noout "$work/out.fdx"

# What FDX cannot carry, in its fixed order.
extras=',"characters":[{"id":"00000000-0000-4000-8000-0000000000c1","name":"ANNA","description":"Tall"}],"outline":[{"id":"00000000-0000-4000-8000-0000000000b1","level":5,"title":"Deep","summary":"","element_id":"00000000-0000-4000-8000-000000000001"}]'
expect left-out 0 '{"left_out":["Character descriptions, colours and notes","Outline items below the third layer (Final Draft has three)"]}' \
  export_fdx "$work/left.fdx" "$(document "$script" "$extras")"

# Sample scripts: export, xmllint, import again to the same script.
mkdir -p "$work/samples"
if node "$here/samples_write.mjs" "$work/samples" >"$work/sample-keys" 2>"$work/samples.log"; then
  while read -r key; do
    node -e 'const fs = require("fs");
      const args = JSON.stringify({path: process.argv[3], document: JSON.parse(fs.readFileSync(process.argv[1], "utf8"))});
      fs.writeFileSync(process.argv[2], "export_fdx " + args + "\n");' \
      "$work/samples/$key.brevane" "$work/$key.sample.script" "$work/$key.sample.fdx"
    check "export sample $key" sh -c '"$1" --script "$2" >/dev/null' sh "$invoke" "$work/$key.sample.script"
    check "xmllint sample $key" xmllint --noout "$work/$key.sample.fdx"
    "$invoke" import_fdx "{\"path\":\"$work/$key.sample.fdx\"}" >"$work/$key.sample.json"
    check "same script sample $key" node -e 'const fs = require("fs");
      const script = (p) => p.elements.map((e) => [e.id, e.type, e.text, e.scene_number || null,
        JSON.stringify((e.revisions || []).slice().sort((a, b) => a.from - b.from))]);
      const notes = (p) => (p.notes || []).map((n) => [n.text, JSON.stringify(n.anchor)]);
      const board = (p) => ((p.beat_board || {}).beats || []).map((b) => [b.id, b.title, b.body || "", b.x, b.y]);
      const sets = (p) => ((p.settings.revisions || {}).sets || []).map((s) => [s.id, s.name, s.mark || "*"]);
      const all = (p) => JSON.stringify([script(p), notes(p), board(p), sets(p)]);
      const before = JSON.parse(fs.readFileSync(process.argv[1], "utf8")).project;
      const after = JSON.parse(fs.readFileSync(process.argv[2], "utf8")).document.project;
      process.exit(all(before) === all(after) ? 0 : 1);' \
      "$work/samples/$key.brevane" "$work/$key.sample.json"
  done <"$work/sample-keys"
  check seven-samples-exported test "$(wc -l <"$work/sample-keys")" = 7
else
  echo "FAIL writing the samples:"; cat "$work/samples.log"
  failures=$((failures + 1))
fi

# Corpus: import, export, xmllint, import again to the same elements.
corpus="$root/../shared/corpus/fdx"
if [ -d "$corpus" ]; then
  for fdx in "$corpus"/*.fdx; do
    name=$(basename "$fdx" .fdx)
    "$invoke" import_fdx "{\"path\":\"$fdx\"}" >"$work/$name.json"
    node -e 'const fs = require("fs"), r = JSON.parse(fs.readFileSync(process.argv[1], "utf8"));
      const args = JSON.stringify({path: process.argv[3], document: r.document});
      fs.writeFileSync(process.argv[2], "export_fdx " + args + "\n");' \
      "$work/$name.json" "$work/$name.script" "$work/$name.fdx"
    check "export $name" sh -c '"$1" --script "$2" >/dev/null' sh "$invoke" "$work/$name.script"
    check "xmllint $name" xmllint --noout "$work/$name.fdx"
    "$invoke" import_fdx "{\"path\":\"$work/$name.fdx\"}" >"$work/$name.again.json"
    check "same script $name" node -e 'const fs = require("fs");
      const texts = (f) => JSON.parse(fs.readFileSync(f, "utf8")).document.project.elements
        .map((e) => [e.type, e.text, e.x_fdx && e.x_fdx.signature]);
      process.exit(JSON.stringify(texts(process.argv[1])) === JSON.stringify(texts(process.argv[2])) ? 0 : 1);' \
      "$work/$name.json" "$work/$name.again.json"
  done
else
  echo "corpus not present: corpus exports skipped"
fi

finish
