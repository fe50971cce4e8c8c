#!/usr/bin/env bash
# scripts/install checks packages against the same publisher's key the program's update check
# trusts: the key line in the script must be the one compiled into the program.
#
#   release_key.sh SOURCE
set -euo pipefail
source_dir="$1"
compiled="$(sed -n '/update_pubkey =/,/;/p' "$source_dir/apps/desktop/host/shell/rules/app_config.cpp" |
  grep -o '"[A-Za-z0-9+/=]*"' | tr -d '"\n' | base64 -d | sed -n 2p)"
script="$(sed -n 's/^release_key="\(.*\)"$/\1/p' "$source_dir/scripts/install")"
if [[ -z "$compiled" || "$compiled" != "$script" ]]; then
  echo "scripts/install trusts \"$script\", the program \"$compiled\"" >&2
  exit 1
fi
