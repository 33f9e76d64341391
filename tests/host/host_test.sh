#!/usr/bin/env bash
# The host as a user and a script run it: its exit status for each kind of
# end, its refusals before the engine is called, and the lock that keeps two
# runs of one input from mixing their outputs.
#   host_test.sh HOST SOURCE_DIR WORK_DIR
set -uo pipefail
host=$1
src=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# status EXPECTED INPUT: runs the host on INPUT, checks its exit status.
status() {
    local expected=$1 input=$2 rc=0
    "$host" "$input" >"$work/out.txt" 2>"$work/err.txt" || rc=$?
    if [ "$rc" -ne "$expected" ]; then
        fail "$(basename "$input"): exit $rc, expected $expected"
        cat "$work/out.txt" "$work/err.txt"
    fi
}

cp "$src/examples/elastic_pile.qin" "$work/example.qin"
cp "$src/tests/fixtures/stages/no_load_cases.qin" "$work/no_cases.qin"
cp "$src/tests/fixtures/host/no_solution.qin" "$work/no_solution.qin"
cp "$src/tests/fixtures/report/error17_no_section.qin" "$work/input_error.qin"
# A binary file: no signature, so nothing is analysed.
printf '\177ELF\002\001\001\000\000\000\000\000\000\000\000\000' >"$work/binary.qin"

status 0 "$work/example.qin"      # a normal end
status 3 "$work/no_cases.qin"     # -502: no analysis was performed
status 3 "$work/binary.qin"       # -502 as well
status 3 "$work/no_solution.qin"  # -500: a load case without solution
status 1 "$work/input_error.qin"  # input error 17
status 2 "$work/missing.qin"      # set-up: no such file
grep -q "no such input file" "$work/err.txt" || fail "a missing input not named as missing"
mkdir "$work/folder.qin"
status 2 "$work/folder.qin"       # set-up: not a regular file
grep -q "is not a regular file" "$work/err.txt" || fail "a folder as input not named as such"
mkfifo "$work/pipe.qin"
status 2 "$work/pipe.qin"         # set-up: a FIFO is no input file either
grep -q "is not a regular file" "$work/err.txt" || fail "a FIFO as input not named as such"
truncate -s $((64 * 1024 * 1024 + 1)) "$work/large.qin"
status 2 "$work/large.qin"        # set-up: larger than 64 MiB
grep -q "larger than 64 MiB" "$work/err.txt" || fail "no reason given for the large input"

# A name ending in a blank is refused: the engine would drop the blank and
# read the deck of the name without it.
cp "$work/example.qin" "$work/blank.qin "
echo "QUARNP11" >"$work/blank.qin"
status 2 "$work/blank.qin "
grep -q "ends in a blank" "$work/err.txt" || fail "no reason given for the name ending in a blank"
[ ! -e "$work/blank.rpt" ] || fail "a report was written for the name ending in a blank"

# The engine is given the input's and the outputs' names in a field of 256
# characters, and prints the outputs' folder in one: "DIR/s.qin" is 6
# characters longer than DIR, so a DIR of 250 characters is taken and one of
# 251 refused, with the reason.
while IFS='|' read -r length expected; do
    deep=$work/deep
    while [ ${#deep} -lt "$length" ]; do deep=$deep/d; done
    deep=${deep:0:$length}
    [ "${deep: -1}" != / ] || deep=${deep%?}x
    mkdir -p "$deep"
    cp "$work/example.qin" "$deep/s.qin"
    status "$expected" "$deep/s.qin"
    [ "$expected" -eq 0 ] || grep -q "s.qin is longer than 256 characters" "$work/err.txt" ||
        fail "a folder of $length characters: no reason given for the refusal"
    [ "$expected" -ne 0 ] || grep -qxF "$deep/" "$deep/s.log" ||
        fail "a folder of $length characters: the message file does not name it"
    rm -rf "$work/deep"
done <<'CASES'
250|0
251|2
CASES

# A narrow report prints the outputs' folder in lines of 80 characters (the
# field of 256 cut in four, the first line always, the others when they hold
# more than blanks): a folder of 120 characters takes two, the first of 80
# characters, the second padded to 80, and names the outputs' folder, not
# the one the engine ran in.
deep=$work/narrow
while [ ${#deep} -lt 119 ]; do deep=$deep/n; done
deep=${deep:0:119}x
mkdir -p "$deep"
cp "$src/tests/fixtures/report/echo_si.qin" "$deep/s.qin"
status 0 "$deep/s.qin"
printf -v expected '%s\n%-80s' "${deep:0:80}" "${deep:80}/"
[ "$(grep -A2 -x "Path to file locations on this computer:" "$deep/s.rpt" | tail -n 2)" = "$expected" ] ||
    fail "a narrow report: the outputs' folder not printed in lines of 80"
rm -rf "$work/narrow"

rm -rf "$work/linked"

# An input that is a symbolic link is not followed, wherever it leads (here
# to an input of another folder): someone who may write beside the outputs
# could point it at any file of the user's, which the report would echo.
# Nothing is written, and the file it leads to is left alone.
rm -rf "$work/linked" && mkdir "$work/linked" "$work/linked/elsewhere"
cp "$work/example.qin" "$work/linked/elsewhere/x.qin"
ln -s elsewhere/x.qin "$work/linked/y.qin"
status 2 "$work/linked/y.qin"
grep -qF "the input $work/linked/y.qin is a symbolic link, which a run does not follow" "$work/err.txt" ||
    fail "an input that is a link: not refused as such"
[ -z "$(ls -A "$work/linked" | grep -v -x -e elsewhere -e y.qin)" ] || fail "an input that is a link: something was written"
cmp -s "$work/linked/elsewhere/x.qin" "$work/example.qin" || fail "an input that is a link: the file it leads to changed"
rm -rf "$work/linked"

# A folder's path deeper than the system takes: the input is there, and the
# host says why it cannot reach it rather than that it is missing.
deep=$work/deeper
mkdir -p "$deep"
(
    cd "$deep" || exit 1
    seg=$(printf 'd%.0s' $(seq 1 200))
    for _ in $(seq 1 25); do mkdir "$seg" && cd "$seg" || exit 1; done
    cp "$work/example.qin" x.qin
    rc=0
    "$host" x.qin >"$work/out.txt" 2>"$work/err.txt" || rc=$?
    [ "$rc" -eq 2 ] || echo "FAIL: a folder deeper than PATH_MAX: exit $rc, expected 2"
    grep -q "no such input file" "$work/err.txt" && echo "FAIL: a folder deeper than PATH_MAX: the input called missing"
    grep -q "File name too long" "$work/err.txt" || echo "FAIL: a folder deeper than PATH_MAX: the reason not given"
) >"$work/deep.txt"
[ ! -s "$work/deep.txt" ] && rm -rf "$deep" || { cat "$work/deep.txt"; failures=$((failures + 1)); rm -rf "$deep"; }

# The host removes only a lock file it made or an empty one it took over: a
# <stem>.lock with data or of another kind is someone's, and the run stops
# before touching anything.
cp "$work/example.qin" "$work/owned.qin"
echo "last report" >"$work/owned.rpt"
mkdir "$work/owned.lock.dir"
for kind in data folder link fifo; do
    rm -rf "$work/owned.lock"
    case $kind in
    data) echo notes >"$work/owned.lock" ;;
    folder) mkdir "$work/owned.lock" ;;
    link) ln -s "$work/owned.lock.dir" "$work/owned.lock" ;;
    fifo) mkfifo "$work/owned.lock" ;;
    esac
    status 2 "$work/owned.qin"
    grep -q "owned.lock holds data or is not a regular file" "$work/err.txt" ||
        fail "a lock file of kind $kind not refused by name"
    [ -e "$work/owned.lock" ] || [ -L "$work/owned.lock" ] || fail "the user's owned.lock ($kind) was removed"
    [ "$(cat "$work/owned.rpt")" = "last report" ] || fail "the report was touched ($kind lock)"
    [ ! -e "$work/owned.plt" ] || fail "a plot file was written ($kind lock)"
done
rm -rf "$work/owned.lock"
echo notes >"$work/owned.lock"
status 2 "$work/owned.qin"
[ "$(cat "$work/owned.lock")" = notes ] || fail "the notes in owned.lock were changed"
rm -f "$work/owned.lock"
: >"$work/owned.lock"  # an empty one, as a killed run leaves it, is taken over
status 0 "$work/owned.qin"
[ ! -e "$work/owned.lock" ] || fail "the empty lock file taken over was left behind"

# The lock: while another holds it, the host waits and writes nothing; once
# it is released the host runs and removes the lock file.
cp "$work/example.qin" "$work/waiter.qin"
exec 9>"$work/waiter.lock"
flock -x 9
"$host" "$work/waiter.qin" >"$work/waiter.out" 2>"$work/waiter.err" &
pid=$!
for _ in $(seq 1 600); do
    grep -q "waiting for the run holding" "$work/waiter.err" && break
    sleep 0.1
done
grep -q "waiting for the run holding .*waiter.lock" "$work/waiter.err" ||
    fail "the host did not say it waits for the lock"
[ ! -e "$work/waiter.rpt" ] || fail "the host wrote its report without the lock"
flock -u 9
exec 9>&-
rc=0
wait "$pid" || rc=$?
[ "$rc" -eq 0 ] || fail "the waiting run exited $rc"
[ -s "$work/waiter.rpt" ] || fail "the waiting run wrote no report"
[ ! -e "$work/waiter.lock" ] || fail "the lock file was left behind"

# Two runs of the same input at once, eight times over: every report and
# plot file equals that of a run alone (the date and time line aside).
strip() { grep -v 'Date:  .*Time:  ' "$1"; }
cp "$work/example.qin" "$work/pair.qin"
"$host" "$work/pair.qin" >/dev/null 2>&1
strip "$work/pair.rpt" >"$work/alone.rpt"
cp "$work/pair.plt" "$work/alone.plt"
for round in 1 2 3 4 5 6 7 8; do
    "$host" "$work/pair.qin" >/dev/null 2>&1 &
    a=$!
    "$host" "$work/pair.qin" >/dev/null 2>&1 &
    b=$!
    rca=0
    rcb=0
    wait "$a" || rca=$?
    wait "$b" || rcb=$?
    [ "$rca" -eq 0 ] && [ "$rcb" -eq 0 ] || fail "round $round: exits $rca and $rcb"
    strip "$work/pair.rpt" | cmp -s - "$work/alone.rpt" || fail "round $round: the report differs"
    cmp -s "$work/pair.plt" "$work/alone.plt" || fail "round $round: the plot file differs"
done

if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "host: all checks passed"
