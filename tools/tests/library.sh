#!/usr/bin/env bash
# End-to-end checks of the library through brevane-invoke: the snapshot,
# the storage folders, the recent list and what lands in library.json and
# preview-cache.json.
set -u
invoke=$1
. "$(dirname "$0")/expect.sh"

app="$XDG_DATA_HOME/app.brevane.desktop"
docs="$HOME/Documents/Brevane"
storage="{\"projectsDir\":\"$docs/Projects\",\"exportsDir\":\"$docs/Exports\",\"defaultProjectsDir\":\"$docs/Projects\",\"defaultExportsDir\":\"$docs/Exports\"}"
id=abcdef00-0000-4000-8000-00000000000a
document() {
  printf '{"format":"Brevane","format_version":1,"project":{"id":"%s","metadata":{"title":"%s","author":"","contact":"","notes":""},"title_page":{"title":"","credit":"","authors":[],"source":"","contact":"","date":""},"settings":{"page_size":"letter","language":"en"},"elements":[{"id":"10000000-0000-4000-8000-000000000001","type":"action","text":"Rain falls."}]}}' \
    "$id" "$1"
}

# An empty home: the default folders, and the library written exactly.
expect empty-snapshot 0 "{\"storage\":$storage,\"entries\":[]}" "$invoke" library_snapshot '{}'
expect library-file 0 "$(printf '{\n  "version": 1,\n  "storage": {},\n  "items": [],\n  "recent": []\n}')" cat "$app/library.json"
check no-final-newline test "$(tail -c 1 "$app/library.json")" = "}"
check no-cache-yet test ! -e "$app/preview-cache.json"
expect storage-locations 0 "$storage" "$invoke" storage_locations '{}'

# The storage folders.
expect unknown-kind 1 "invalid args \`kind\` for command \`set_storage_folder\`: unknown variant \`documents\`, expected \`projects\` or \`exports\`" \
  "$invoke" set_storage_folder '{"kind":"documents"}'
touch "$work/taken"
cp "$app/library.json" "$work/library-before"
expect folder-is-file 1 "could not create the exports folder $work/taken: Not a directory (os error 20)" \
  "$invoke" set_storage_folder "{\"kind\":\"exports\",\"folder\":\"$work/taken\"}"
check nothing-changed cmp -s "$work/library-before" "$app/library.json"
expect set-exports 0 "{\"projectsDir\":\"$docs/Projects\",\"exportsDir\":\"$work/out/x\",\"defaultProjectsDir\":\"$docs/Projects\",\"defaultExportsDir\":\"$docs/Exports\"}" \
  "$invoke" set_storage_folder "{\"kind\":\"exports\",\"folder\":\"$work/out/x\"}"
check exports-created test -d "$work/out/x"
expect reset-exports 0 "$storage" "$invoke" set_storage_folder '{"kind":"exports","folder":null}'

# A project folder copied into Projects appears with a new id.
mkdir -p "$docs/Projects/Heist"
printf '{"format":"Brevane Project","format_version":1,"id":"0e0e0e0e-0000-4000-8000-000000000009","title":"The Heist","created_at":1}' \
  >"$docs/Projects/Heist/project.bvproject"
snapshot=$("$invoke" library_snapshot '{}')
check project-adopted sh -c 'printf "%s" "$1" | grep -q "\"kind\":\"project\",\"path\":\"$2\",\"title\":\"The Heist\",\"favorite\":false,\"missing\":false"' sh "$snapshot" "$docs/Projects/Heist"
check project-new-id sh -c '! printf "%s" "$1" | grep -q "\"id\":\"0e0e0e0e-0000-4000-8000-000000000009\""' sh "$snapshot"

# Saving a screenplay records it, caches its summary, and the snapshot lists it.
script="$work/Pilot.brevane"
expect save 0 '{"project":null}' "$invoke" save_document "{\"path\":\"$script\",\"document\":$(document Pilot)}"
check cache-written grep -q '"title":"Pilot"' "$app/preview-cache.json"
snapshot=$("$invoke" library_snapshot '{}')
check screenplay-listed sh -c 'printf "%s" "$1" | grep -q "\"title\":\"Pilot\",\"favorite\":false,\"missing\":false"' sh "$snapshot"
check summary-listed sh -c 'printf "%s" "$1" | grep -q "\"pageCount\":1,\"sceneCount\":0,\"wordCount\":2,\"empty\":false"' sh "$snapshot"

# Saving into a project folder names the project.
expect save-in-project 0 "{\"project\":{\"id\":\"0e0e0e0e-0000-4000-8000-000000000009\",\"title\":\"The Heist\",\"folder\":\"$docs/Projects/Heist\"}}" \
  "$invoke" save_document "{\"path\":\"$docs/Projects/Heist/Draft.brevane\",\"document\":$(document Draft)}"

# 101 files opened keep the newest 100; one file opened three times is one entry.
for n in $(seq 1 101); do printf 'record_open {"path":"%s/r%s.brevane"}\n' "$work" "$n"; done >"$work/opens"
"$invoke" --script "$work/opens" >/dev/null
check hundred-recent test "$(grep -c '"opened_at"' "$app/library.json")" = 100
sed -n '/"recent"/,$p' "$app/library.json" >"$work/recent"
check newest-first sh -c 'grep -m1 "\"path\": \"$1/r" "$2" | grep -q "r101.brevane"' sh "$work" "$work/recent"
check oldest-dropped sh -c '! grep -q "/r1.brevane\"" "$1"' sh "$work/recent"
for n in 1 2 3; do printf 'record_open {"path":"%s/same.brevane"}\n' "$work"; done >"$work/same"
"$invoke" --script "$work/same" >/dev/null
check opened-once test "$(grep -c "\"path\": \"$work/same.brevane\"" "$app/library.json")" = 2  # one item, one recent entry

# A damaged library is kept aside, never silently replaced.
printf '{"items": [' >"$app/library.json"
check damaged-snapshot "$invoke" library_snapshot '{}' >/dev/null
check damaged-kept sh -c 'cat "$1"/library.json.invalid-* | grep -qx "{\"items\": \["' sh "$app"

finish
