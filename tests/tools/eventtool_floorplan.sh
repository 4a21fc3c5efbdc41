#!/usr/bin/env bash
# The floor plan travels with the event file: eventtool dump shows each
# component with its seater, position and size, a round trip keeps them, and
# a file cut inside the floor plan is refused.
#   $1 the eventtool program, $2 the tests/data folder
set -u
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The seater labels follow the label option of the settings: the default.
export XDG_CONFIG_HOME="$work"
fail() { echo "FAIL: $*" >&2; exit 1; }

expect_status() {  # status, then the command
  local want=$1; shift
  "$@" >"$work/out" 2>"$work/err"
  local got=$?
  [ "$got" -eq "$want" ] || fail "$* exited $got, not $want: $(cat "$work/err")"
}

# The floor plan part of a dump (from its heading on).
plan_of() { sed -n '/^floor plan$/,$p' "$1"; }

expect_status 0 "$tool" generate 6 2 3 "$work/a.event"
expect_status 0 "$tool" layout "$work/a.event" "$work/p.event"
expect_status 0 "$tool" dump "$work/p.event"; cp "$work/out" "$work/p.dump"
plan_of "$work/p.dump" > "$work/p.plan"

seaters=$(sed -n 's/^seaters \([0-9]*\)$/\1/p' "$work/p.dump")
[ "${seaters:-0}" -ge 3 ] || fail "the event has ${seaters:-no} seaters"
grep -q "^floorplan size=600x480 components=$((seaters + 4))\$" "$work/p.plan" \
  || fail "wrong plan heading: $(sed -n 2p "$work/p.plan")"
# Every seater shows on the floor once, bound to its id and labelled by it.
for id in $(seq 1 "$seaters"); do
  n=$(grep -c "^  CASeaterComponent id=[0-9]* name=\"Symbol\" rect=([0-9,]*) size=[0-9]*x[0-9]* seater=$id label=\"$id\"\$" \
    "$work/p.plan")
  [ "$n" -eq 1 ] || fail "seater $id is on the floor $n times"
done
grep -q '^  CASeaterComponent id=1 name="Symbol" rect=(10,10,[0-9]*,[0-9]*) size=' "$work/p.plan" \
  || fail "the first seater is not at the top left"
[ "$(grep -c '^  CODSymbolComponent ' "$work/p.plan")" -eq 4 ] || fail "the fixtures are missing"
# The parts of a seater's drawing: the space around it, the seater and its
# label.
grep -q '^    CODRectComponent id=[0-9]* name="Space"' "$work/p.plan" || fail "no space part"
grep -q '^    CODComponent id=[0-9]* name="Seater"' "$work/p.plan" || fail "no seater part"
grep -q '^    CODLabelComponent .* text="1"$' "$work/p.plan" || fail "no label part"

# A round trip through the document keeps the plan; two give back the bytes.
expect_status 0 "$tool" roundtrip "$work/p.event" "$work/q.event"
expect_status 0 "$tool" roundtrip "$work/q.event" "$work/r.event"
cmp -s "$work/p.event" "$work/r.event" || fail "two round trips changed the bytes"
expect_status 0 "$tool" dump "$work/q.event"
cmp -s "$work/p.dump" "$work/out" || fail "a round trip changed the event or its plan"

# The seeds with floor plans keep theirs too.
found=0
for seed in "$2"/fuzz/eventfile/*.event; do
  [ -e "$seed" ] || continue
  expect_status 0 "$tool" dump "$seed"; plan_of "$work/out" > "$work/seed.plan"
  grep -q '^  CASeaterComponent .* seater=[1-9]' "$work/seed.plan" || continue
  found=$((found + 1))
  expect_status 0 "$tool" roundtrip "$seed" "$work/seed.event"
  expect_status 0 "$tool" dump "$work/seed.event"; plan_of "$work/out" > "$work/again.plan"
  cmp -s "$work/seed.plan" "$work/again.plan" || fail "a round trip changed the plan of $seed"
done
[ "$found" -ge 1 ] || fail "no seed holds a floor plan with seaters"

# Cut within the floor plan: refused with the file's message.
size=$(stat -c %s "$work/p.event")
for keep in $((size - 1)) $((size - 200)) $((size / 2)); do
  head -c "$keep" "$work/p.event" > "$work/cut.event"
  expect_status 1 "$tool" dump "$work/cut.event"
  grep -q "Unable to load the event file '$work/cut.event':" "$work/err" || fail "no file name in: $(cat "$work/err")"
  grep -q 'Bad or wrong file format.' "$work/err" || fail "wrong message: $(cat "$work/err")"
done

expect_status 2 "$tool" layout "$work/a.event"
expect_status 2 "$tool" layout "$work/a.event" "$work/x.event" three
echo "eventtool floor plan tests passed"
