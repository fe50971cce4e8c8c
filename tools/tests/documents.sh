#!/usr/bin/env bash
# End-to-end checks of opening, saving, earlier versions and recovery copies
# through brevane-invoke: exact replies and messages, and what lands on disk.
set -u
invoke=$1
. "$(dirname "$0")/expect.sh"

id=abcdef00-0000-4000-8000-00000000000a
# A one-line document; TITLE and ELEMENTS vary it.
document() {
  local title=${1:-Pilot} elements=${2:-'[{"id":"10000000-0000-4000-8000-000000000001","type":"action","text":"Rain."}]'}
  printf '{"format":"Brevane","format_version":1,"project":{"id":"%s","metadata":{"title":"%s","author":"","contact":"","notes":""},"title_page":{"title":"","credit":"","authors":[],"source":"","contact":"","date":""},"settings":{"page_size":"letter","language":"en"},"elements":%s}}' \
    "$id" "$title" "$elements"
}
save() { "$invoke" save_document "{\"path\":\"$1\",\"document\":$(document "${2:-Pilot}" "${3:-}")}"; }
backups="$XDG_DATA_HOME/app.brevane.desktop/backups"
versions="$backups/$id"
count_versions() { find "$versions" -maxdepth 1 -name '*.brevane' 2>/dev/null | grep -cE '/\+?[0-9]+\.brevane$'; }

# Dispatch and argument messages.
expect case-differs 1 "Command Read_document not found" "$invoke" Read_document '{}'
expect missing-path 1 "invalid args \`path\` for command \`read_document\`: command read_document missing required key path" \
  "$invoke" read_document '{}'
expect path-not-string 1 "invalid args \`path\` for command \`save_document\`: invalid type: integer \`5\`, expected path string" \
  "$invoke" save_document '{"path":5,"document":5}'
expect document-not-object 1 "invalid args \`document\` for command \`save_document\`: invalid type: integer \`5\`, expected struct BrevaneDocument" \
  "$invoke" save_document "{\"path\":\"$work/x.brevane\",\"document\":5}"
expect missing-file 1 "could not read Brevane document: No such file or directory (os error 2)" \
  "$invoke" read_document "{\"path\":\"$work/none.brevane\"}"

# Saves and earlier versions.
script="$work/Pilot.brevane"
expect first-save 0 '{"project":null}' save "$script"
check first-save-no-backups test ! -e "$backups"
expect read-back 0 "$(document Pilot)" "$invoke" read_document "{\"path\":\"$script\"}"
cp "$script" "$work/before-second"
expect second-save 0 '{"project":null}' save "$script" "Pilot 2"
check second-save-one-copy test "$(count_versions)" = 1
check copy-is-old-file cmp -s "$work/before-second" "$(find "$versions" -name '*.brevane')"
check app-data-private test "$(stat -c %a "$XDG_DATA_HOME/app.brevane.desktop")" = 700
expect third-save 0 '{"project":null}' save "$script" "Pilot 3"
check third-save-adds-nothing test "$(count_versions)" = 1
touch -d '11 minutes ago' "$versions"/*.brevane
expect aged-save 0 '{"project":null}' save "$script" "Pilot 4"
check aged-save-adds-one test "$(count_versions)" = 2

cp "$script" "$work/before-invalid"
expect invalid-document 1 "screenplay must contain at least one element" save "$script" Pilot '[]'
check invalid-leaves-file cmp -s "$work/before-invalid" "$script"

# Twenty numbered copies and two strangers: a due save drops only the oldest.
rm -rf "$versions" && mkdir -p "$versions"
for n in $(seq 1 20); do echo "$n" >"$versions/$n.brevane"; done
echo x >"$versions/x.txt"
echo x >"$versions/12a.brevane"
touch -d '11 minutes ago' "$versions"/*
expect pruning-save 0 '{"project":null}' save "$script" "Pilot 5"
check twenty-kept test "$(count_versions)" = 20
check oldest-gone test ! -e "$versions/1.brevane"
check next-oldest-kept test -e "$versions/2.brevane"
check others-untouched test -e "$versions/x.txt" -a -e "$versions/12a.brevane"

# Recovery copies: never listed by the run that stored them, listed by the next.
export XDG_DATA_HOME="$work/recovery-data"
printf 'recovery_store {"document":%s,"path":null}\nrecovery_list {}\n' "$(document Draft)" >"$work/same-run"
expect same-run-not-listed 0 $'null\n[]' "$invoke" --script "$work/same-run"
check recovery-folder-private test "$(stat -c %a "$XDG_DATA_HOME/app.brevane.desktop")" = 700
listed=$("$invoke" recovery_list '{}')
key=$(printf '%s' "$listed" | sed -n 's/^\[{"key":"\(unsaved:[0-9a-f]\{32\}_'"$id"'\.json\)".*/\1/p')
expect next-run-lists 0 "[{\"key\":\"$key\",\"kind\":\"unsaved\",\"screenplayId\":\"$id\",\"title\":\"Draft\",\"time\":$(printf '%s' "$listed" | sed 's/.*"time":\([0-9]*\).*/\1/'),\"path\":null,\"name\":null}]" \
  printf '%s\n' "$listed"
check key-found test -n "$key"
expect read-copy 0 "$(document Draft)" "$invoke" recovery_read "{\"key\":\"$key\"}"
expect key-outside 1 "That copy is not one Recover keeps." "$invoke" recovery_read '{"key":"unsaved:../x"}'
expect key-capitals 1 "That copy is not one Recover keeps." "$invoke" recovery_delete '{"key":"Unsaved:a.json"}'
expect clear-twice 0 $'null\nnull' sh -c 'printf "recovery_clear {\"screenplayId\":\"%s\"}\nrecovery_clear {\"screenplayId\":\"%s\"}\n" "$2" "$2" >"$3" && "$1" --script "$3"' \
  sh "$invoke" "$id" "$work/clear"
expect clear-bad-id 0 "null" "$invoke" recovery_clear '{"screenplayId":"a b"}'
expect clear-snake-key 1 "invalid args \`screenplayId\` for command \`recovery_clear\`: command recovery_clear missing required key screenplayId" \
  "$invoke" recovery_clear '{"screenplay_id":"x"}'
expect delete-copy 0 "null" "$invoke" recovery_delete "{\"key\":\"$key\"}"
expect delete-again 1 "No such file or directory (os error 2)" "$invoke" recovery_delete "{\"key\":\"$key\"}"
expect list-empty 0 "[]" "$invoke" recovery_list '{}'

finish
