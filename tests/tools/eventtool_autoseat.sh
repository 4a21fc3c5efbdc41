#!/usr/bin/env bash
# eventtool autoseat: the Auto Seater's run with the dialog's default choices
# on the first sheet of a generated event (75 guests, 60 seats at six tables,
# 15 guests waiting): two seaters are made for the missing seats, everyone
# gets a seat, the file reads back with the new seaters, and a second run
# finds nothing left to do. A bad file exits 1, wrong usage 2.
#   $1 the eventtool program, $2 the tests/data folder
set -u
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

expect_status() {  # status, then the command
  local want=$1; shift
  "$@" >"$work/out" 2>"$work/err"
  local got=$?
  [ "$got" -eq "$want" ] || fail "$* exited $got, not $want: $(cat "$work/err")"
}
has() {  # file, fixed text
  grep -qxF -- "$2" "$1" || fail "$1 lacks the line: $2 ($(cat "$1"))"
}

expect_status 0 "$tool" generate 300 60 25 "$work/a.event"
expect_status 0 "$tool" autoseat "$work/a.event" "$work/b.event"
has "$work/out" "Guests : 75"
has "$work/out" "Unassigned Guests : 0"
has "$work/out" "Seats : 80"
has "$work/out" "Available Seats : 5"
has "$work/out" "Seaters : 8"
has "$work/out" "% Occupancy : 93.75"
has "$work/out" "New seaters made before the passes : 2"
has "$work/out" "Notices : 15"
grep -q "auto seating took" "$work/err" || fail "no time on stderr"

expect_status 0 "$tool" dump "$work/b.event"
grep -A1 '^  30 type 2 seated \[' "$work/out" | grep -qF '401 Name = "Seater"' || fail "no new seater 30"
grep -A1 '^  31 type 2 seated \[' "$work/out" | grep -qF '401 Name = "Seater1"' || fail "no new seater 31"
grep -qxF '  1 type 1 seated []' "$work/out" || fail "guests still wait at the first sheet's unassigned seater"

expect_status 0 "$tool" autoseat "$work/b.event" "$work/c.event"
has "$work/out" "Unassigned Guests : 0"
has "$work/out" "New seaters made before the passes : 0"
has "$work/out" "Notices : 0"

printf 'not an event' >"$work/bad.event"
expect_status 1 "$tool" autoseat "$work/bad.event" "$work/d.event"
[ -e "$work/d.event" ] && fail "a refused file was written"
expect_status 1 "$tool" autoseat "$work/missing.event" "$work/d.event"
expect_status 2 "$tool" autoseat "$work/a.event"
exit 0
