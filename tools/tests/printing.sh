#!/usr/bin/env bash
# The print commands through brevane-invoke: the job's messages in a fresh
# process, the preview bytes, and a three-page script printed on a real CUPS
# scheduler started here with a private configuration and a cups-pdf queue,
# whose PDF must come out with three pages.
#
# The scheduler runs as root (its cups-pdf backend must), so without root the
# second half is skipped (exit 77). cups-pdf writes into the "Out" folder of
# /etc/cups/cups-pdf.conf, by default ~/PDF of the submitting user's
# password entry; the test takes only the file named by its own title and
# removes it.
set -u
invoke=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/expect.sh"

element() { printf '{"id":"00000000-0000-4000-8000-%012d","type":"action","text":"Line %d."}' "$1" "$1"; }
elements=$(for n in $(seq 1 80); do element "$n"; echo; done | paste -sd, -)
doc=$(printf '{"format":"Brevane","format_version":1,"project":{"id":"00000000-0000-4000-8000-0000000000aa","metadata":{"title":"Night Shift","author":"","contact":"","notes":""},"title_page":{},"settings":{"page_size":"letter"},"elements":[%s]}}' "$elements")
prepare="print_prepare {\"document\":$doc,\"options\":{\"content\":\"script\"}}"
letter='{"width":612.0,"height":792.0}'
info() { printf '{"job":%s,"pages":[%s,%s,%s]}' "$1" "$letter" "$letter" "$letter"; }

# A fresh process has no job.
expect closed-in-fresh-process 1 "the print job is closed" \
  "$invoke" print_preview '{"job":1,"page":0,"width":100}'

# Two preparations, then the messages of a replaced job, an empty choice and
# a page past the end; the preview of job 2 is 16 x 21 pixels.
cat >"$work/session" <<EOF
$prepare
$prepare
print_preview {"job":1,"page":0,"width":100}
print_pages {"settings":{"job":2,"printer":"","copies":1,"collate":true,"pages":[],"duplex":"off","color":true,"title":""}}
print_preview {"job":2,"page":3,"width":100}
print_pages {"settings":[2,"",1,true,[0,3],"off",true,""]}
print_pages {"settings":{"job":2,"printer":"","copies":1,"collate":true,"pages":[0],"duplex":"both","color":true,"title":""}}
print_release {"job":1}
print_preview {"job":2,"page":0,"width":0}
print_release {"job":2}
print_preview {"job":2,"page":0,"width":100}
EOF
"$invoke" --script "$work/session" --out "$work/preview.bin" >"$work/out" 2>"$work/err"
check session-status test $? = 1
check session-replies test "$(cat "$work/out")" = "$(info 1)
$(info 2)
null
null"
check session-messages test "$(cat "$work/err")" = "the print job has changed
no pages are chosen
there is no such page
there is no page 4
invalid args \`settings\` for command \`print_pages\`: unknown variant \`both\`, expected one of \`off\`, \`long_edge\`, \`short_edge\`
the print job is closed"
check preview-size test "$(stat -c %s "$work/preview.bin")" = 1352
check preview-header test "$(od -An -tx1 -N8 "$work/preview.bin" | tr -s ' ')" = " 10 00 00 00 15 00 00 00"

if [ "$(id -u)" != 0 ]; then
  echo "skipping the CUPS scheduler: it must run as root"
  finish || exit 1
  exit 77
fi

# A private scheduler: its own configuration, spool and socket. The spool's
# parent must be searchable by the filters, which run as the lp user.
chmod 755 "$work"
cups=$work/cups
mkdir -p "$cups/root" "$cups/spool/tmp" "$cups/cache" "$cups/state" "$cups/logs"
cat >"$cups/root/cupsd.conf" <<EOF
Listen $cups/socket
LogLevel warn
WebInterface No
Browsing Off
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
cat >"$cups/root/cups-files.conf" <<EOF
ServerRoot $cups/root
RequestRoot $cups/spool
TempDir $cups/spool/tmp
CacheDir $cups/cache
StateDir $cups/state
AccessLog $cups/logs/access_log
ErrorLog $cups/logs/error_log
PageLog $cups/logs/page_log
EOF
cupsd -f -c "$cups/root/cupsd.conf" -s "$cups/root/cups-files.conf" &
cupsd_pid=$!
trap 'kill "$cupsd_pid" 2>/dev/null; wait "$cupsd_pid" 2>/dev/null; rm -rf "$work"' EXIT
export CUPS_SERVER=$cups/socket

# Polls COMMAND every 0.1 s for at most 120 s.
wait_for() {
  for _ in $(seq 1200); do
    "$@" && return 0
    kill -0 "$cupsd_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
check scheduler-listens wait_for test -S "$cups/socket"

queue=brevane-test-$$
title=brevane-print-$$-$RANDOM
check queue-added lpadmin -p "$queue" -v cups-pdf:/ -E -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null
check queue-listed grep -q "\"name\":\"$queue\",\"isDefault\":false" <("$invoke" list_printers)

out_dir=$(sed -n 's/^Out[[:space:]]\+//p' /etc/cups/cups-pdf.conf | tail -n 1)
home=$(getent passwd "$(id -un)" | cut -d: -f6)
out_dir=${out_dir:-'${HOME}/PDF'}
out_dir=${out_dir//'${HOME}'/$home}
out_dir_existed=$([ -d "$out_dir" ] && echo yes)

cat >"$work/print" <<EOF
$prepare
print_pages {"settings":{"job":1,"printer":"$queue","copies":1,"collate":true,"pages":[0,1,2],"duplex":"off","color":false,"title":"$title"}}
EOF
expect printed 0 "$(info 1)
null" "$invoke" --script "$work/print"

# The job leaves the queue once the backend has written the whole file.
job_done() { [ -z "$(lpstat -o "$queue" 2>/dev/null)" ]; }
check job-done wait_for job_done
pdf=$(compgen -G "$out_dir/$title*.pdf" | head -n 1)
check pdf-written test -n "$pdf"
if [ -n "$pdf" ]; then
  check three-pages test "$(pdfinfo "$pdf" | sed -n 's/^Pages:[[:space:]]*//p')" = 3
  rm -f "$pdf"
fi
[ -z "$out_dir_existed" ] && rmdir "$out_dir" 2>/dev/null
lpadmin -x "$queue"
rm -f "/var/log/cups/cups-pdf-${queue}_log"
finish
