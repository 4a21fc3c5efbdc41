#!/usr/bin/env bash
# eventtool report: pages of the report definitions of a small event, with
# escaped event texts in UTF-8; stale definitions still make a page; a
# missing report, a filter that does not compile and a bad file exit 1;
# wrong usage exits 2.
#   $1 the eventtool program, $2 the tests/data folder
set -u
tool=$1
event=$2/reports/party.event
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
  grep -aqF -- "$2" "$1" || fail "$1 lacks: $2"
}
lacks() {
  ! grep -aqF -- "$2" "$1" || fail "$1 holds: $2"
}

# 0: the guests named Smith, first names descending, with totals.
expect_status 0 "$tool" report "$event" 0 "$work/r0.htm"
has "$work/r0.htm" 'charset=utf-8'
has "$work/r0.htm" "$(printf 'Caf\xc3\xa9 &lt;Gala&gt; &amp; Co Event Report')"
has "$work/r0.htm" 'Guests; All Sheets; Primary(First); Totals'
has "$work/r0.htm" '&lt;script&gt;alert(1)&lt;/script&gt; &amp; Co'
lacks "$work/r0.htm" '<script'
has "$work/r0.htm" 'Reported 3 of 5'
tr -d '\r' <"$work/r0.htm" | grep -aE '^(Ann|Bob|&lt;script).*</td>$' | sed 's,</td>$,,' | tr '\n' '|' >"$work/order"
[ "$(cat "$work/order")" = "Bob|Ann|&lt;script&gt;alert(1)&lt;/script&gt; &amp; Co|" ] || fail "order: $(cat "$work/order")"

# 1: groups and guests of the second sheet, Windows-1252 names in UTF-8.
expect_status 0 "$tool" report "$event" 1 "$work/r1.htm"
has "$work/r1.htm" '<h2>Sheet 2: Friends</h2>'
has "$work/r1.htm" "$(printf 'Strau\xc3\x9f')"
has "$work/r1.htm" "$(printf 'Ren\xc3\xa9')"
lacks "$work/r1.htm" 'Sheet 1:'

# 2: a sheet and a sort field that are gone: a page without tables.
expect_status 0 "$tool" report "$event" 2 "$work/r2.htm"
has "$work/r2.htm" "Seaters and Guests; Sheet '????'; Primary(????); Totals"
lacks "$work/r2.htm" '<thead'

# 3: a filter that does not compile; 4: no such report.
expect_status 1 "$tool" report "$event" 3 "$work/r3.htm"
grep -q 'Unexpected operator found in item 1' "$work/err" || fail "no compile message: $(cat "$work/err")"
[ ! -e "$work/r3.htm" ] || fail "a page for a filter that does not compile"
expect_status 1 "$tool" report "$event" 4 "$work/r4.htm"
expect_status 1 "$tool" report "$work/missing.event" 0 "$work/r.htm"
expect_status 2 "$tool" report "$event" first "$work/r.htm"
expect_status 2 "$tool" report "$event" 0
echo "eventtool report: ok"
