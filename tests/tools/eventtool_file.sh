#!/usr/bin/env bash
# The event tool reads and writes event files as the program does: a round
# trip keeps every item, refused files give the user's message and exit 1,
# wrong usage exits 2.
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

# Round trip: the same items, and two round trips give back the same bytes
# (a load reverses the order within each of the id maps' buckets, a second
# load puts it back).
expect_status 0 "$tool" generate 300 60 25 "$work/a.event"
expect_status 0 "$tool" roundtrip "$work/a.event" "$work/b.event"
expect_status 0 "$tool" roundtrip "$work/b.event" "$work/c.event"
cmp -s "$work/a.event" "$work/c.event" || fail "two round trips changed the bytes"
expect_status 0 "$tool" dump "$work/a.event"; cp "$work/out" "$work/a.dump"
expect_status 0 "$tool" dump "$work/b.event"
cmp -s "$work/a.dump" "$work/out" || fail "a round trip changed the items"
grep -q '^guests 300$' "$work/a.dump" || fail "dump lacks the guests"
grep -q '452 First = "First1"' "$work/a.dump" || fail "dump lacks the values by field name"
grep -q '^guest sheets 4$' "$work/a.dump" || fail "dump lacks the sheets"
grep -q '^card prints 1$' "$work/a.dump" || fail "dump lacks the card prints"
grep -q '^floor plan$' "$work/a.dump" || fail "dump lacks the floor plan"

# Every seed file reads and round-trips.
for seed in "$2"/fuzz/eventfile/*.event; do
  [ -e "$seed" ] || continue
  expect_status 0 "$tool" roundtrip "$seed" "$work/seed.event"
done

# Refused files.
printf 'not an event file' > "$work/text.event"
expect_status 1 "$tool" dump "$work/text.event"
grep -q "Unable to load the event file '$work/text.event':" "$work/err" || fail "no file name in: $(cat "$work/err")"
grep -q 'Bad or wrong file format.' "$work/err" || fail "wrong message: $(cat "$work/err")"

{ printf '\x19\x01\x05\x03\x09\x00'; tail -c +7 "$work/a.event"; } > "$work/newer.event"
expect_status 1 "$tool" roundtrip "$work/newer.event" "$work/never.event"
grep -q 'File version requires newer version of the software.' "$work/err" || fail "wrong message: $(cat "$work/err")"
[ ! -e "$work/never.event" ] || fail "a refused file was written"

head -c 1000 "$work/a.event" > "$work/cut.event"
expect_status 1 "$tool" dump "$work/cut.event"
grep -q 'Bad or wrong file format.' "$work/err" || fail "wrong message: $(cat "$work/err")"

expect_status 1 "$tool" dump "$work/missing.event"
grep -q 'The file cannot be read.' "$work/err" || fail "wrong message: $(cat "$work/err")"
expect_status 1 "$tool" roundtrip "$work/a.event" "$work/no/such/dir.event"
grep -q "Unable to save the event file" "$work/err" || fail "wrong message: $(cat "$work/err")"

# Wrong usage.
expect_status 2 "$tool"
expect_status 2 "$tool" dump
expect_status 2 "$tool" roundtrip "$work/a.event"
expect_status 2 "$tool" frobnicate x
expect_status 2 "$tool" generate ten 1 1 "$work/x.event"
grep -q '^usage:' "$work/err" || fail "no usage text"
echo "eventtool file tests passed"
