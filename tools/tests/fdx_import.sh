#!/usr/bin/env bash
# End-to-end checks of import_fdx through brevane-invoke: the four import
# failures and the read refusals with their exact messages, one file in
# UTF-8, UTF-16LE and UTF-16BE giving one document, the reply's shape and
# report, and every corpus FDX file importing (skipped when the corpus is
# absent).
set -u
invoke=$1
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
. "$here/expect.sh"

import() { "$invoke" import_fdx "{\"path\":\"$1\"}"; }
file() { printf '%s' "$2" >"$work/$1"; echo "$work/$1"; }
# node -e SCRIPT REPLY-FILE: runs SCRIPT with `r` the parsed reply.
reply_check() {
  local script=$1
  shift
  node -e "const r = JSON.parse(require('fs').readFileSync(process.argv[1], 'utf8')); $script" "$@"
}

# The four failures and the read refusals.
expect invalid-xml 1 'the file is not valid XML (closing tag does not match at byte 7)' \
  import "$(file bad.fdx '<a>x</b>')"
expect no-final-draft 1 'the file is not a Final Draft script (it has no FinalDraft element)' \
  import "$(file other.fdx '<finaldraft><Content/></finaldraft>')"
expect title-page-only 1 'the Final Draft script has no script content' \
  import "$(file title.fdx '<FinalDraft><TitlePage><Content><Paragraph/></Content></TitlePage></FinalDraft>')"
expect not-utf8 1 'the file is not UTF-8 text, so it is not a Final Draft file Brevane can read' \
  import "$(printf '<FinalDraft>\xff</FinalDraft>' >"$work/latin.fdx"; echo "$work/latin.fdx")"
expect lone-surrogate 1 'the file is not UTF-8 text, so it is not a Final Draft file Brevane can read' \
  import "$(printf '\xff\xfe<\x00\x00\xd8' >"$work/surrogate.fdx"; echo "$work/surrogate.fdx")"
mkfifo "$work/pipe.fdx"
expect fifo 1 'could not read the file: not a regular file' import "$work/pipe.fdx"
mkdir "$work/folder.fdx"
expect folder 1 'could not read the file: Is a directory (os error 21)' import "$work/folder.fdx"
expect missing 1 'could not read the file: No such file or directory (os error 2)' import "$work/none.fdx"

# One script in three encodings imports to one document (ids aside: the
# document's own id is drawn fresh each time).
script='<?xml version="1.0" encoding="UTF-8"?>
<FinalDraft DocumentType="Script" Template="No" Version="5">
  <Content>
    <Paragraph Type="Character" id="{6F9619FF-8B86-D011-B42D-00CF4FC964FF}"><Text Style="Bold">MARY (V.O.)</Text></Paragraph>
    <Paragraph Type="Action" id="6f9619ff-8b86-4011-b42d-00cf4fc96400"><Text Style="Bold">Déjà v</Text><Text Style="Bold+Underline">u &#x1F600;</Text><Text>&#0;</Text></Paragraph>
    <Paragraph id="6f9619ff-8b86-4011-b42d-00cf4fc96401"><Text>No type</Text></Paragraph>
  </Content>
  <PageLayout TopMargin="30"><PageSize Width="8.5" Height="14"/></PageLayout>
  <LockedPages><Page/></LockedPages>
</FinalDraft>'
printf '%s' "$script" >"$work/Night Shift.fdx"
mkdir "$work/le" "$work/be"
{ printf '\xff\xfe'; printf '%s' "$script" | iconv -f UTF-8 -t UTF-16LE; } >"$work/le/Night Shift.fdx"
{ printf '\xfe\xff'; printf '%s' "$script" | iconv -f UTF-8 -t UTF-16BE; } >"$work/be/Night Shift.fdx"
import "$work/Night Shift.fdx" >"$work/utf8.json"
import "$work/le/Night Shift.fdx" >"$work/le.json"
import "$work/be/Night Shift.fdx" >"$work/be.json"
same_document='const a = JSON.parse(require("fs").readFileSync(process.argv[2], "utf8"));
  delete r.document.project.id; delete a.document.project.id;
  process.exit(JSON.stringify(r) === JSON.stringify(a) ? 0 : 1);'
check utf16le-same reply_check "$same_document" "$work/le.json" "$work/utf8.json"
check utf16be-same reply_check "$same_document" "$work/be.json" "$work/utf8.json"

expect reply 0 'ok' reply_check '
  const p = r.document.project, [cue, action, general] = p.elements;
  const want = {
    name: "Night Shift", title: "Night Shift", cueId: "6f9619ff-8b86-d011-b42d-00cf4fc964ff",
    cue: ["character", "MARY", ["V.O."]], styles: [["bold", 0, 11]],
    action: ["action", "Déjà vu 😀"],
    actionStyles: [["bold", 0, 9], ["underline", 6, 9]],
    general: "general_text", x_fdx: ["as", "signature", "type", "xml"],
    kept: ["Locked pages"],
    changed: ["The page size (8.5 × 14 in) is shown as US Letter.",
              "The page margins are outside what Brevane allows, so standard margins are used."],
  };
  const got = {
    name: r.name, title: p.metadata.title, cueId: cue.id,
    cue: [cue.type, cue.text, cue.character_extensions],
    styles: cue.styles.map((s) => [s.style, s.from, s.to]),
    action: [action.type, action.text],
    actionStyles: action.styles.map((s) => [s.style, s.from, s.to]),
    general: general.type, x_fdx: Object.keys(general.x_fdx),
    kept: r.report.kept, changed: r.report.changed,
  };
  const margins = p.settings.margins;
  const same = JSON.stringify(got) === JSON.stringify(want) && !margins && general.x_fdx.type === "General" &&
    r.report.title_page_as_written === false && Object.keys(r) + "" === "document,report,name" &&
    r.document.x_fdx.root.length === 3 && r.document.x_fdx.nodes.length === 3;
  if (!same) { console.log(JSON.stringify(got)); process.exit(1); }
  console.log("ok");' "$work/utf8.json"

# Deep nesting ends in an XML error, not a crash.
{ printf '<FinalDraft><Content>'; head -c 200000 </dev/zero | tr '\0' 'x' | sed 's/x/<a>/g'; } >"$work/deep.fdx"
expect deep 1 'the file is not valid XML (elements are nested too deeply at byte 3015)' import "$work/deep.fdx"

# Every corpus file imports to a document that passed validation.
corpus="$root/../shared/corpus/fdx"
if [ -d "$corpus" ]; then
  for fdx in "$corpus"/*.fdx; do
    check "corpus $(basename "$fdx")" sh -c '"$1" import_fdx "{\"path\":\"$2\"}" >/dev/null' sh "$invoke" "$fdx"
  done
else
  echo "corpus not present: corpus imports skipped"
fi

finish
