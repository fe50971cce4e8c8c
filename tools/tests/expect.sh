# Shared by the end-to-end scripts: a scratch HOME, exact-output checks and the
# closing "N passed, N failed" line. Source it; call `finish` last.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/data"
failures=0
passed=0

# expect NAME EXPECTED-STATUS EXPECTED-OUTPUT COMMAND...: stdout+stderr must match exactly.
expect() {
  local name=$1 status=$2 want=$3
  shift 3
  local got
  got=$("$@" 2>&1)
  local rc=$?
  if [ "$rc" != "$status" ] || [ "$got" != "$want" ]; then
    echo "FAIL $name: status $rc, output:"; printf '%s\n' "$got"
    echo "  expected status $status, output:"; printf '%s\n' "$want"
    failures=$((failures + 1))
  else
    passed=$((passed + 1))
  fi
}

# check NAME CONDITION...: the condition (a command) must succeed.
check() {
  local name=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
  else
    echo "FAIL $name: $*"
    failures=$((failures + 1))
  fi
}

finish() {
  echo "$passed passed, $failures failed"
  [ "$failures" -eq 0 ]
}
