#!/usr/bin/env bash
# End-to-end checks of the home screen's actions through brevane-invoke:
# projects created, duplicated and filled, screenplays renamed without
# writing over anything, deletion into the freedesktop trash, export
# targets, and the file manager and PDF viewer started with the path as one
# argument (a fake xdg-open on PATH records its arguments; the session bus is
# out of reach, so revealing falls back to it).
set -u
invoke=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
. "$(dirname "$0")/expect.sh"

app="$XDG_DATA_HOME/app.brevane.desktop"
projects="$HOME/Documents/Brevane/Projects"
exports="$HOME/Documents/Brevane/Exports"
document() {
  printf '{"format":"Brevane","format_version":1,"project":{"id":"%s","metadata":{"title":"%s","author":"","contact":"","notes":""},"title_page":{"title":"","credit":"","authors":[],"source":"","contact":"","date":""},"settings":{"page_size":"letter","language":"en"},"elements":[{"id":"10000000-0000-4000-8000-000000000001","type":"action","text":"Rain falls."}]}}' \
    "$1" "$2"
}
doc_a=$(document abcdef00-0000-4000-8000-00000000000a Pilot)
doc_b=$(document abcdef00-0000-4000-8000-00000000000b Scene)
id_of() { grep -o '"id": "[^"]*"' "$1" | head -1; }

# Projects: created once, refused by name, duplicated under the next free name.
expect create-project 0 "{\"folder\":\"$projects/Pilot\",\"screenplay\":\"$projects/Pilot/Pilot.brevane\"}" \
  "$invoke" create_project "{\"title\":\" Pilot \",\"document\":$doc_a}"
expect create-taken 1 "A folder named \"Pilot\" already exists in $projects." \
  "$invoke" create_project "{\"title\":\"Pilot\",\"document\":$doc_a}"
mkdir "$projects/Pilot (2)"
expect duplicate-project 0 "\"$projects/Pilot (3)\"" "$invoke" duplicate_project "{\"folder\":\"$projects/Pilot\"}"
check copy-title grep -q '"title": "Pilot (3)"' "$projects/Pilot (3)/project.bvproject"
check copy-new-id test "$(id_of "$projects/Pilot/project.bvproject")" != "$(id_of "$projects/Pilot (3)/project.bvproject")"
check copy-bytes cmp -s "$projects/Pilot/Pilot.brevane" "$projects/Pilot (3)/Pilot.brevane"

# Screenplays into a project: a free name, moved or copied.
check save-scene sh -c '"$1" save_document "$2" >/dev/null' sh "$invoke" "{\"path\":\"$projects/Pilot/scene.brevane\",\"document\":$doc_b}"
expect save-loose 0 '{"project":null}' "$invoke" save_document "{\"path\":\"$work/Scene.brevane\",\"document\":$doc_b}"
expect add-copy 0 "\"$projects/Pilot/Scene (2).brevane\"" \
  "$invoke" add_to_project "{\"path\":\"$work/Scene.brevane\",\"folder\":\"$projects/Pilot\",\"copy\":true}"
check copy-new-document-id sh -c '! grep -q 00000000000b "$1"' sh "$projects/Pilot/Scene (2).brevane"
expect add-move 0 "\"$projects/Pilot/Scene (3).brevane\"" \
  "$invoke" add_to_project "{\"path\":\"$work/Scene.brevane\",\"folder\":\"$projects/Pilot\",\"copy\":false}"
check source-moved test ! -e "$work/Scene.brevane"
expect add-same 1 "That screenplay is already in this project." \
  "$invoke" add_to_project "{\"path\":\"$projects/Pilot/scene.brevane\",\"folder\":\"$projects/Pilot\",\"copy\":true}"

# Renames never write over another file.
printf 'not mine' >"$work/pilot.brevane"
expect save-pilot 0 '{"project":null}' "$invoke" save_document "{\"path\":\"$work/Pilot.brevane\",\"document\":$doc_a}"
expect rename-onto-other 1 '"pilot.brevane" already exists there.' \
  "$invoke" rename_screenplay "{\"path\":\"$work/Pilot.brevane\",\"name\":\"pilot\"}"
check other-kept test "$(cat "$work/pilot.brevane")" = "not mine"
rm "$work/pilot.brevane"
expect rename-case 0 "\"$work/pilot.brevane\"" "$invoke" rename_screenplay "{\"path\":\"$work/Pilot.brevane\",\"name\":\"pilot\"}"
check renamed-in-library grep -q "\"path\": \"$work/pilot.brevane\"" "$app/library.json"

# Deleting moves into the trash, with its record, and the library forgets it.
expect delete-project 0 null "$invoke" delete_from_disk "{\"path\":\"$projects/Pilot (3)\"}"
check in-trash test -f "$XDG_DATA_HOME/Trash/files/Pilot (3)/Pilot.brevane"
check trash-info grep -qx "Path=$projects/Pilot%20%283%29" "$XDG_DATA_HOME/Trash/info/Pilot (3).trashinfo"
check library-forgets sh -c '! grep -q "Pilot (3)" "$1"' sh "$app/library.json"
mkdir "$work/plain"
expect delete-plain 1 "Only screenplay files and project folders can be deleted here." \
  "$invoke" delete_from_disk "{\"path\":\"$work/plain\"}"

# Export targets.
expect export-untitled 0 "{\"path\":\"$exports/Untitled Screenplay.pdf\",\"exists\":false,\"alternative\":\"$exports/Untitled Screenplay.pdf\"}" \
  "$invoke" export_target '{"name":"","extension":"pdf"}'
check exports-created test -d "$exports"
expect export-two-part 1 "invalid export file type" "$invoke" export_target '{"name":"x","extension":"tar.gz"}'
expect export-device 0 "{\"path\":\"$exports/con_.pdf\",\"exists\":false,\"alternative\":\"$exports/con_.pdf\"}" \
  "$invoke" export_target '{"name":"con","extension":"pdf"}'
touch "$exports/Pilot.fdx"
expect export-taken 0 "{\"path\":\"$exports/Pilot.fdx\",\"exists\":true,\"alternative\":\"$exports/Pilot (2).fdx\"}" \
  "$invoke" export_target '{"name":"Pilot","extension":"fdx"}'

# The opener gets the path as one absolute argument.
mkdir -p "$work/fakebin" "$work/files"
record="$work/opener-argv"
cat >"$work/fakebin/xdg-open" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$#" "\$@" >"$record.tmp" && mv "$record.tmp" "$record"
SCRIPT
chmod +x "$work/fakebin/xdg-open"
export PATH="$work/fakebin:$PATH" DBUS_SESSION_BUS_ADDRESS=disabled:
# The opener runs detached: wait until its record appears.
opened() {
  for _ in $(seq 1 3000); do
    [ -e "$record" ] && { cat "$record"; rm "$record"; return 0; }
    sleep 0.01
  done
  echo "the opener never ran"
}
odd='-a b"c.pdf'
# open_pdf opens the files of issued revisions, in "<title> Issues" in the exports folder.
issued="$exports/Pilot Issues/Pilot - Production Draft 03-05-2026"
mkdir -p "$issued"
touch "$work/files/$odd" "$issued/$odd" "$issued/-x.pdf"
expect open-txt 1 "Only PDF files can be opened this way." "$invoke" open_pdf "{\"path\":\"$work/files/a.txt\"}"
expect open-not-issued 1 "Only issued revisions can be opened this way." "$invoke" open_pdf "{\"path\":\"$work/files/-a b\\\"c.pdf\"}"
expect reveal-missing 1 "It is no longer there." "$invoke" reveal_path "{\"path\":\"$work/files/gone\"}"
check nothing-started test ! -e "$record"
expect open-odd 0 null "$invoke" open_pdf "{\"path\":\"$issued/-a b\\\"c.pdf\"}"
expect odd-one-argument 0 "$(printf '1\n%s' "$issued/$odd")" opened
expect open-relative 0 null sh -c 'cd "$1" && "$2" open_pdf "{\"path\":\"-x.pdf\"}"' sh "$issued" "$invoke"
expect relative-made-absolute 0 "$(printf '1\n%s' "$issued/-x.pdf")" opened
expect reveal 0 null "$invoke" reveal_path "{\"path\":\"$work/files/-a b\\\"c.pdf\"}"
expect reveal-opens-folder 0 "$(printf '1\n%s' "$work/files")" opened

finish
