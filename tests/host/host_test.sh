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

# The longest name the run makes beside the input is its probe, the stem
# and 21 characters, which must fit the 255 characters a file name may have:
# a stem of 234 characters is taken, one of 235 refused first, with the
# reason, and nothing is made beside the input. The folder is short, so
# that the paths stay within 256 characters.
short=$(mktemp -d /tmp/qh.XXXXXX)
while IFS='|' read -r length expected; do
    stem=$(printf 'm%.0s' $(seq 1 "$length"))
    cp "$work/example.qin" "$short/$stem.qin"
    status "$expected" "$short/$stem.qin"
    if [ "$expected" -ne 0 ]; then
        grep -qF "rename the input to a stem of at most 234 characters" "$work/err.txt" ||
            fail "a stem of $length characters: no reason given for the refusal"
        [ "$(ls -A "$short")" = "$stem.qin" ] || fail "a stem of $length characters: something made beside the input"
    fi
    rm -rf "${short:?}"/* "$short"/.[!.]*
done <<'CASES'
234|0
235|2
CASES
rmdir "$short"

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

# An output that cannot be written is refused before the engine runs: the
# report of the last run stays.
cp "$work/example.qin" "$work/locked_out.qin"
echo "last report" >"$work/locked_out.rpt"
mkdir "$work/locked_out.log"
status 2 "$work/locked_out.qin"
[ "$(cat "$work/locked_out.rpt")" = "last report" ] || fail "the last report was truncated"
[ ! -e "$work/locked_out.plt" ] || fail "a plot file was left behind"
[ ! -e "$work/locked_out.lock" ] || fail "the lock file was left behind"

# --help and -h: the usage, the options and where the user's guide is, on
# standard output, and a normal exit.
for flag in --help -h; do
    rc=0
    "$host" "$flag" >"$work/out.txt" 2>"$work/err.txt" || rc=$?
    [ "$rc" -eq 0 ] || fail "$flag: exit $rc, expected 0"
    [ ! -s "$work/err.txt" ] || fail "$flag wrote to standard error"
    for text in "usage: quarn-run" "--comma" "docs/input-format.md" "docs/outputs.md" "README"; do
        grep -qF -- "$text" "$work/out.txt" || fail "$flag does not mention $text"
    done
done

# The signature: a -502 because the first value is not QUARNP11 or QUARN-ST
# is named as such (the status stays 3); a -502 of a deck with its signature
# is not. The engine compares the signature in capitals.
printf 'quarnp11\nEND\n' >"$work/lower.qin"
printf 'QUARNP11\nEND\n' | iconv -f UTF-8 -t UTF-16 >"$work/utf16.qin"
printf 'QUARNP11\nEND\n' | iconv -f UTF-8 -t UTF-32 >"$work/utf32.qin"
for deck in lower utf16 utf32 binary; do
    status 3 "$work/$deck.qin"
    grep -q "signature line of the input is missing or unknown.*QUARNP11 or QUARN-ST" "$work/err.txt" ||
        fail "$deck.qin: no word of the missing or unknown signature"
done
grep -q "UTF-16" "$work/err.txt" && fail "binary.qin called UTF-16 text"
status 3 "$work/utf16.qin"
grep -q "UTF-16" "$work/err.txt" || fail "utf16.qin not named as UTF-16 text"
status 3 "$work/utf32.qin"
grep -q "UTF-32 text" "$work/err.txt" || fail "utf32.qin not named as UTF-32 text"
grep -q "UTF-16" "$work/err.txt" && fail "utf32.qin called UTF-16 text"
status 3 "$work/no_cases.qin"
grep -q "signature" "$work/err.txt" && fail "a deck with its signature told it had none"

# An LRFD run analyses the factored load combinations, not the LOADING
# section's cases: one without combinations is told so, not that its input
# gives no load case (it gives two).
cp "$src/tests/fixtures/host/lrfd_without_combinations.qin" "$work/lrfd_none.qin"
status 3 "$work/lrfd_none.qin"
grep -qxF "quarn-run: no analysis was performed: an LRFD run (UseLRFD YES) analyses the LRFD load combinations, and the input gives none" \
    "$work/err.txt" || fail "lrfd_none.qin: not told that the input gives no LRFD load combination"
grep -q "no load case\|signature" "$work/err.txt" && fail "lrfd_none.qin: told another reason"

# An engine error: its message box follows the result line, as the message
# file holds it (the report where only the report has it): the title (one
# without a number in a few boxes), the Problem and Solution lines, empty
# lines inside the box included, and nothing the log holds after the box.
cp "$src/tests/fixtures/loads/dist_load_one_51_points.qin" "$work/box80.qin"
cp "$src/tests/fixtures/section_mechanics/mphi_pipe_thrust_below_tension.qin" "$work/box25.qin"
cp "$src/tests/fixtures/loads/buckling_102_steps.qin" "$work/box74.qin"
cp "$src/tests/fixtures/report/error30_depth_below_tip.qin" "$work/box30.qin"
cp "$src/tests/fixtures/report/error35_rock_type_72.qin" "$work/box35.qin"
printf 'QUARNP11\nTITLE\nA line the reader cannot place\n\n\n\n\nOPTIONS\nUnits USCS\nEND OPTIONS\nBOGUS LINE\nEND\n' \
    >"$work/box99.qin"
while IFS='|' read -r deck expected_status title body beyond; do
    rc=0
    "$host" "$work/$deck.qin" >"$work/both.txt" 2>&1 || rc=$?
    [ "$rc" -eq "$expected_status" ] || fail "$deck.qin: exit $rc, expected $expected_status"
    # The title after the result line, then the lines of the box.
    sed -n '/^result /,$p' "$work/both.txt" | grep -qxF "$title" ||
        fail "$deck.qin: no box title \"$title\" after the result line"
    grep -qF "$body" "$work/both.txt" || fail "$deck.qin: the box lacks \"$body\""
    [ -z "$beyond" ] || ! grep -qF "$beyond" "$work/both.txt" || fail "$deck.qin: \"$beyond\" printed with the box"
done <<'CASES'
input_error|1|**** Input Data Error No. 17 ****|The number of points to define the pile properties is 2 to 40|
box80|1|**** Input Data Error No. 80 ****|Solution: Correct the count, and give as many records as it says.|
box25|1|**** Runtime Error No. 25 ****|Problem:  The axial thrust load for LRFD load case no. 1 exceeds|
box74|1|**** INPUT ERROR ****|Solution: Give from 0 to 101 pile buckling steps.|
box30|1|**** Input Data Error No. 30 ****|Solution:  Specify printing depths only for depths above the pile tip.|Input Point 2 at
box35|1|**** Input Data Error No. 35 ****|(codes 43 to 71 for mi = 4 to 32).|Warning
box99|1|***** Input Error No. 99 *****|The following line is unrecognized or is out-of-order|The analysis ended
CASES
status 0 "$work/example.qin"
grep -q "Error No" "$work/err.txt" && fail "a normal end printed an error box"

# An error that writes no message box (runtime error 45 of a stiffness-matrix
# run) is told by the report's lines that state it, after the result line; a
# run that ends with warnings by the report's summary of warnings. A run in
# which load cases have no solution names each of them after the result
# line, with the runtime error that ended it and its box's problem line; a
# run that analysed nothing, its input having a signature, says why. Both
# then print the summary of their warnings, as any run does. The last field
# is a text that must not be told.
cp "$src/tests/fixtures/host/stiffness_matrix_iterations_limit.qin" "$work/stated45.qin"
cp "$src/tests/fixtures/host/soft_clay_warning_3042.qin" "$work/warned.qin"
cp "$src/tests/fixtures/host/no_solution_warned.qin" "$work/unsolved.qin"
cp "$src/tests/fixtures/host/no_case_active_warned.qin" "$work/inactive.qin"
while IFS='|' read -r deck expected_status lines absent; do
    rc=0
    "$host" "$work/$deck.qin" >"$work/both.txt" 2>&1 || rc=$?
    [ "$rc" -eq "$expected_status" ] || fail "$deck.qin: exit $rc, expected $expected_status"
    IFS=';' read -r -a wanted <<<"$lines"
    for line in "${wanted[@]}"; do
        sed -n '/^result /,$p' "$work/both.txt" | grep -qxF "$line" ||
            fail "$deck.qin: \"$line\" not told after the result line"
    done
    [ -z "$absent" ] || ! grep -qF "$absent" "$work/both.txt" || fail "$deck.qin: \"$absent\" told"
    if [ "$deck" = warned ]; then
        grep -q "^The following warning was reported [0-9]* times$" "$work/both.txt" ||
            fail "warned.qin: the count of the warning not told"
        grep -q "The analysis ended" "$work/both.txt" && fail "warned.qin: the closing line printed with the summary"
    fi
done <<'CASES'
stated45|1|A computational error occurred when computing the pile-head stiffness matrix;Loading step = 1;The analysis has reached the iterations limit. Please increase the maximum iterations allowed and repeat the analysis.;Quarn ended prematurely due to runtime error number RUN00045|
warned|0|**** Warning ****;An unreasonable input value for shear strength has been specified for a soil|
unsolved|3|Load case 2 has no solution: runtime error 9;Problem:  The computed deflection is larger than the specified deflection iteration limit.;The following warning was reported 2 times;**** Warning - Possible Modelling Error ****|Load case 1
unsolved|3|Load case 2 has no solution: runtime error 9|Load case 3
inactive|3|quarn-run: no analysis was performed: none of the input's 2 load cases is active (a case is analysed when the last value of its line is 1);The following warning was reported 2 times|No analysis was performed.
no_cases|3|quarn-run: no analysis was performed: the input gives no load case|
CASES

# An output name is replaced by a rename, never written through: a symbolic
# link there (to the input, dangling, or to a pipe) becomes the new output
# and what it led to is left alone. An input whose own name leads to an
# output's name is refused: the run would replace it.
for kind in input dangling pipe; do
    rm -rf "$work/linked" && mkdir "$work/linked"
    cp "$work/example.qin" "$work/linked/x.qin"
    case $kind in
    input) ln -s x.qin "$work/linked/x.rpt" ;;
    dangling) ln -s nowhere.txt "$work/linked/x.rpt" ;;
    pipe) mkfifo "$work/linked/fifo" && ln -s fifo "$work/linked/x.rpt" ;;
    esac
    status 0 "$work/linked/x.qin"
    [ -f "$work/linked/x.rpt" ] && [ ! -L "$work/linked/x.rpt" ] || fail "an output linked ($kind): the link not replaced"
    cmp -s "$work/linked/x.qin" "$work/example.qin" || fail "an output linked ($kind): the input changed"
done
[ -p "$work/linked/fifo" ] || fail "an output linked to a pipe: the pipe was touched"
rm -rf "$work/linked" && mkdir "$work/linked"
cp "$work/example.qin" "$work/linked/data.txt"
ln -s data.txt "$work/linked/x.rpt"
ln -s x.rpt "$work/linked/x.qin"
status 2 "$work/linked/x.qin"
grep -qF "leads to $work/linked/x.rpt, which this run replaces with its report" "$work/err.txt" ||
    fail "an input leading to its report not refused as such"
cmp -s "$work/linked/data.txt" "$work/example.qin" || fail "an input leading to its report was changed"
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
