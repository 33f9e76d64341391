#!/usr/bin/env bash
# The outputs of a run replace the previous ones whole, or not at all: a run
# whose outputs are incomplete, that cannot move them into place, or that is
# ended by a signal or killed leaves the previous report, plot and message
# files as they were, and a signal leaves no temporary file, folder or lock.
# A stand-in of QGO (qgo_shim.cpp), preloaded, stops the run or changes its
# result at the moment a test needs.
#   host_outputs_test.sh HOST SOURCE_DIR WORK_DIR SHIM
set -uo pipefail
host=$1
src=$2
work=$3
shim=$4
rm -rf "$work"
mkdir -p "$work/tmp"
# The folder the engine runs in goes to the temporary directory, and nothing
# else of the host's: it is checked to be left empty.
export TMPDIR=$work/tmp
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
# A sanitizer build asks its runtime to be loaded first; the stand-in comes
# before it here, which is harmless.
shim_env=(LD_PRELOAD="$shim" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0")

cp "$src/examples/elastic_pile.qin" "$work/run.qin"

# previous: gives run.rpt, run.plt and run.log the texts of an earlier run.
previous() {
    for ext in rpt plt log; do echo "previous $ext" >"$work/run.$ext"; done
}
# kept WHAT: the previous outputs are there as they were.
kept() {
    for ext in rpt plt log; do
        [ "$(cat "$work/run.$ext" 2>/dev/null)" = "previous $ext" ] || fail "$1: run.$ext was not kept"
    done
}
# clean WHAT: no private folder, temporary file or lock is left.
clean() {
    local left
    left=$(cd "$work" && ls -A | grep -v -x -e tmp -e user -e 'run\.\(qin\|rpt\|plt\|log\)' -e 'out\.txt' -e 'err\.txt')
    [ -z "$left" ] || fail "$1: left behind: $left"
    [ -z "$(ls -A "$work/tmp")" ] || fail "$1: left in the temporary directory: $(ls -A "$work/tmp")"
}
# record FOLDER: gives FOLDER the record a run of this stem writes in its
# private folder here, which proves it the run's to the next run.
record() {
    printf 'quarn-run private folder\n%s\n%s\n' "$(basename "$1")" "$(stat -c '%d %i' "$work")" >"$1/RUN.DAT"
}
# shim_run STATUS VAR=VALUE...: runs the host on run.qin with the stand-in.
shim_run() {
    local expected=$1 rc=0
    shift
    env "${shim_env[@]}" "$@" "$host" "$work/run.qin" >"$work/out.txt" 2>"$work/err.txt" || rc=$?
    [ "$rc" -eq "$expected" ] || { fail "$*: exit $rc, expected $expected"; cat "$work/out.txt" "$work/err.txt"; }
}

# A normal run replaces all three; the report and the message file name the
# folder of the outputs, not the one the engine ran in.
previous
shim_run 0
for ext in rpt plt log; do
    grep -q "previous" "$work/run.$ext" && fail "a normal end kept the previous run.$ext"
done
grep -qxF "$work/" "$work/run.log" || fail "the message file does not name the outputs' folder"
[ "$(grep -A1 -x "Path to file locations:" "$work/run.rpt" | tail -n 1)" = "$work/" ] ||
    fail "the report does not name the outputs' folder"
grep -q "/tmp/" "$work/run.plt" && fail "the plot file names the temporary folder"
# The private folder by its own pattern: the work folder's path may hold
# "quarn-" itself.
grep -q '\.run\.quarn-[0-9a-f]\{7\}' "$work/run.log" "$work/run.rpt" && fail "an output names the private folder"
clean "a normal end"

# The temporary directory may be the outputs' folder itself (an input in
# /tmp, TMPDIR unset): the folder the engine runs in is named apart from
# the private folder, and both go.
previous
shim_run 0 TMPDIR="$work"
grep -q previous "$work/run.rpt" && fail "the temporary directory the outputs' folder: no new run.rpt"
clean "the temporary directory the outputs' folder"

# An engine error's outputs are complete: they replace the previous ones.
previous
shim_run 1 QUARN_SHIM_RESULT=117
grep -q "previous" "$work/run.rpt" && fail "the outputs of an engine error were not moved into place"
clean "an engine error"

# A message file holding rows of stars beside a box: the box is printed, the
# rows are not part of it.
previous
printf -v stars '%s\n%s\n%s\n\n%s\n%s' '****' '********************' '**** Input Data Error No. 17 ****' \
    'Problem:  a box added after the run' '********************'
shim_run 1 QUARN_SHIM_RESULT=117 QUARN_SHIM_LOG_APPEND="$stars"
grep -qxF "Problem:  a box added after the run" "$work/err.txt" || fail "rows of stars: the box not printed"
grep -q '^\*\*\*\*\**$' "$work/err.txt" && fail "rows of stars: a row printed with the box"
clean "rows of stars in the message file"

# Outputs not written in full (result 265): exit 1, the previous outputs kept
# and named.
previous
shim_run 1 QUARN_SHIM_RESULT=265
kept "result 265"
grep -q "not written in full" "$work/err.txt" || fail "result 265 not told as outputs not written in full"
grep -q "previous run.rpt, run.plt and run.log" "$work/err.txt" || fail "result 265 does not name the outputs kept"
clean "result 265"

# A real limit on the size of a file (the plot file of the example is about
# 320 KB): the engine reports runtime error 65 naming the file, the host
# exits 1 and keeps the previous outputs. The limit binds root too.
previous
rc=0
(ulimit -f 64 && "$host" "$work/run.qin" >"$work/out.txt" 2>"$work/err.txt") || rc=$?
[ "$rc" -eq 1 ] || fail "a file size limit: exit $rc, expected 1"
grep -q "result    265" "$work/out.txt" || fail "a file size limit: result 265 not told"
grep -qxF "          $work/run.plt: File too large" "$work/err.txt" || fail "a file size limit: the plot file not named"
kept "a file size limit"
clean "a file size limit"

# A limit that lets the host write nothing at all: the first file it writes,
# the private folder's record, cannot be written, which the host tells with
# the reason (exit 2) before the engine runs. Its standard error goes
# through a pipe, which the limit leaves alone.
previous
(ulimit -f 0 && "$host" "$work/run.qin" >/dev/null) 2>&1 | cat >"$work/err.txt"
rc=${PIPESTATUS[0]}
[ "$rc" -eq 2 ] || fail "a file size limit of 0: exit $rc, expected 2"
grep -q "cannot write RUN.DAT in the private folder $work/.run.quarn-[0-9a-f]*: File too large" "$work/err.txt" ||
    fail "a file size limit of 0: the file and the reason not named"
kept "a file size limit of 0"
clean "a file size limit of 0"

# An early error (a NAMES.DAT without names) writes no output at all.
previous
shim_run 1 QUARN_SHIM_BLANK_NAMES=1
kept "an early error"
clean "an early error"

# An output that cannot be moved into place (a folder took its name while the
# engine ran): exit 1 naming it; the outputs moved before it are put back, so
# the set beside the input stays the previous one, and the host says so.
while IFS='|' read -r blocked told unmoved; do
    previous
    rm -f "$work/$blocked"
    shim_run 1 QUARN_SHIM_MKDIR="$work/$blocked"
    grep -qF "cannot move the new $blocked into place as $work/$blocked" "$work/err.txt" ||
        fail "a failed move does not name $blocked"
    grep -qF "$told" "$work/err.txt" || fail "a failed move of $blocked: not told \"$told\""
    for f in $unmoved; do
        [ "$(cat "$work/$f")" = "previous ${f#run.}" ] || fail "$f not the previous one after the failed move of $blocked"
    done
    rmdir "$work/$blocked"
    clean "a failed move of $blocked"
done <<'CASES'
run.rpt|the previous run.plt and run.log are kept as they were|run.plt run.log
run.plt|the previous run.rpt and run.log are kept as they were|run.rpt run.log
run.log|the previous run.rpt and run.plt are kept as they were|run.rpt run.plt
CASES

# Outputs gone from the private folder while the engine ran (someone removed
# the folder): a result that writes outputs is then no normal end. Exit 1, the
# result line says the outputs were not put in place, and the files beside the
# input are named as the previous run's.
previous
shim_run 1 QUARN_SHIM_REMOVE_FOLDER=1
kept "the private folder removed"
grep -q "result    0 (the analysis ended normally; this run's outputs were not put in place)" "$work/out.txt" ||
    fail "the private folder removed: the result line does not say the outputs were not put in place"
grep -q "the outputs of this run are gone" "$work/err.txt" || fail "the private folder removed: not told"
grep -qF "the previous run.rpt, run.plt and run.log are kept as they were" "$work/err.txt" ||
    fail "the private folder removed: the files beside the input not named as the previous run's"
clean "the private folder removed"

# The lock file removed while the engine ran: another run of the stem may
# have started and written the outputs, so this run's are not moved.
previous
shim_run 1 QUARN_SHIM_UNLINK="$work/run.lock"
kept "the lock removed"
grep -q "run.lock was removed or replaced while this run went on" "$work/err.txt" ||
    fail "the lock removed: not told"
clean "the lock removed"

# A new output cannot be brought beside the previous ones (a full disk as
# the host makes its copy there): the previous outputs stay, and the result
# line says so.
for ext in rpt plt log; do
    previous
    shim_run 1 QUARN_SHIM_NOSPACE="$work/.run.quarn-*/run.$ext"
    kept "the new run.$ext not brought beside the outputs"
    grep -q "^result    0 (the analysis ended normally; this run's outputs were not put in place)" "$work/out.txt" ||
        fail "the new run.$ext not brought beside the outputs: the result line claims a plain normal end"
    grep -qF "cannot write the new run.$ext beside the outputs (as $work/.run.quarn-" "$work/err.txt" ||
        fail "the new run.$ext not brought beside the outputs: not told"
    clean "the new run.$ext not brought beside the outputs"
done

# A kill as the host brings the new outputs beside the previous ones (at the
# flush of each): the previous outputs stay, and the next run removes what
# the killed one left without a word.
for n in 1 2 3; do
    previous
    shim_run 137 QUARN_SHIM_KILL_AT_FSYNC=$n
    kept "a kill as the new outputs are brought ($n)"
    shim_run 0
    grep -q "did not put back" "$work/err.txt" && fail "the run after a kill as the outputs are brought ($n): a folder told"
    clean "the run after a kill as the new outputs are brought ($n)"
done

# An input the user cannot read is refused before the engine runs, with the
# reason (the engine's runtime error 7 cannot give one); nothing is touched.
previous
shim_run 2 QUARN_SHIM_DENY="$work/run.qin"
kept "an unreadable input"
grep -qF "cannot read the input file $work/run.qin: Permission denied" "$work/err.txt" ||
    fail "an unreadable input: not named with the reason"
clean "an unreadable input"

# The engine cannot create an output in the private folder (runtime error
# 8): what it says names the final file, the host adds the reason, and
# nothing names the private folder, gone by then.
previous
shim_run 1 QUARN_SHIM_NOSPACE="$TMPDIR/.quarn-*/run.rpt"
kept "runtime error 8"
grep -q "result    208" "$work/out.txt" || fail "runtime error 8: not the result"
grep -qxF "$work/run.rpt" "$work/err.txt" || fail "runtime error 8: the final report not named"
grep -qF "could not create the new $work/run.rpt: No space left on device" "$work/err.txt" ||
    fail "runtime error 8: the reason not given"
grep -q "\.run\.quarn-" "$work/err.txt" "$work/out.txt" && fail "runtime error 8: the private folder named"
grep -qF "the engine writes its outputs first in the temporary directory $TMPDIR (in $TMPDIR/.quarn-" "$work/err.txt" ||
    fail "runtime error 8: the full temporary directory not named"
clean "runtime error 8"

# The engine removes the outputs it made before the one it could not make:
# the host names that one, as the engine does, with its reason.
previous
shim_run 1 QUARN_SHIM_NOSPACE="$TMPDIR/.quarn-*/run.plt"
kept "runtime error 8 at the plot file"
grep -qF "could not create the new $work/run.plt: No space left on device" "$work/err.txt" ||
    fail "runtime error 8 at the plot file: not named with its reason"
grep -qF "could not create the new $work/run.rpt" "$work/err.txt" &&
    fail "runtime error 8 at the plot file: the report named"
clean "runtime error 8 at the plot file"

# A stem that begins with a blank: the engine's box and the host's reason
# name the final file all the same.
cp "$work/run.qin" "$work/ lead.qin"
rc=0
env "${shim_env[@]}" QUARN_SHIM_NOSPACE="*/.quarn-*.engine/files/ lead.plt" "$host" "$work/ lead.qin" \
    >"$work/out.txt" 2>"$work/err.txt" || rc=$?
[ "$rc" -eq 1 ] || fail "a stem beginning with a blank: exit $rc, expected 1"
grep -qxF "$work/ lead.plt" "$work/err.txt" || fail "a stem beginning with a blank: the box names no final file"
grep -qF "could not create the new $work/ lead.plt: No space left on device" "$work/err.txt" ||
    fail "a stem beginning with a blank: the reason not given"
rm -f "$work/ lead.qin"
clean "a stem beginning with a blank"

# A rename that fails after the first: those already made are undone, so the
# set beside the input is the previous one (or, in a first run, none at all).
# Where a hard link to a previous output is refused, a copy keeps it.
for n in 2 3; do
    previous
    shim_run 1 QUARN_SHIM_FAIL_RENAME=$n
    kept "rename $n of 3 failing"
    grep -qF "the previous run.rpt, run.plt and run.log are kept as they were" "$work/err.txt" ||
        fail "rename $n of 3 failing: the set not named as the previous one"
    clean "rename $n of 3 failing"
    previous
    shim_run 1 QUARN_SHIM_FAIL_RENAME=$n QUARN_SHIM_NO_LINKS=1
    kept "rename $n of 3 failing, no hard links"
    clean "rename $n of 3 failing, no hard links"
    previous
    shim_run 0 QUARN_SHIM_NO_LINKS=1
    grep -q "previous" "$work/run.rpt" && fail "no hard links: the outputs not moved into place"
    rm -f "$work"/run.rpt "$work"/run.plt "$work"/run.log
    shim_run 1 QUARN_SHIM_FAIL_RENAME=$n
    for ext in rpt plt log; do
        [ ! -e "$work/run.$ext" ] || fail "rename $n of 3 failing in a first run: run.$ext left"
    done
    grep -qF "there are no run.rpt, run.plt and run.log (none was there before this run)" "$work/err.txt" ||
        fail "rename $n of 3 failing in a first run: not told that there are none"
    grep -q "previous one" "$work/err.txt" && fail "rename $n of 3 failing in a first run: a previous one named"
    clean "rename $n of 3 failing in a first run"
done

# A previous output that can be neither linked nor copied (another user's
# file this one may not read), or whose copy cannot be read in full (an I/O
# error: an empty copy would be put back as the previous file), is replaced
# all the same, as a rename may, but after the outputs kept: a rename that
# fails, its own or an earlier one, leaves the previous set whole.
previous
shim_run 0 QUARN_SHIM_NO_LINKS=1 QUARN_SHIM_DENY="$work/run.log"
grep -q "previous" "$work/run.log" && fail "an unreadable previous run.log: not replaced"
clean "an unreadable previous run.log"
while IFS='|' read -r how n; do
    previous
    shim_run 1 QUARN_SHIM_NO_LINKS=1 "$how" QUARN_SHIM_FAIL_RENAME=$n
    kept "$how, rename $n failing"
    grep -qF "the previous run.rpt, run.plt and run.log are kept as they were" "$work/err.txt" ||
        fail "$how, rename $n failing: the set not named as the previous one"
    clean "$how, rename $n failing"
done <<CASES
QUARN_SHIM_DENY=$work/run.rpt|2
QUARN_SHIM_DENY=$work/run.rpt|3
QUARN_SHIM_READ_FAIL=$work/run.plt|2
QUARN_SHIM_READ_FAIL=$work/run.plt|3
CASES
# Two such outputs: a failed rename of the second cannot put the first back,
# and says so.
previous
shim_run 1 QUARN_SHIM_NO_LINKS=1 QUARN_SHIM_DENY="$work/run.[rp][pl]t" QUARN_SHIM_FAIL_RENAME=3
grep -qF "cannot put back the previous run.rpt: it could not be kept" "$work/err.txt" ||
    fail "two unkept outputs and a failed rename: not told"
grep -qF "run.rpt is of this run" "$work/err.txt" ||
    fail "two unkept outputs and a failed rename: the new run.rpt not named"
for ext in plt log; do
    grep -q "previous" "$work/run.$ext" || fail "two unkept outputs and a failed rename: run.$ext not kept"
done
clean "two unkept outputs and a failed rename"

# A rename that fails, and the put-back of the output renamed before it
# failing too (every rename from the second on fails): the previous run.rpt
# cannot be put back. Its last copy stays in the private folder, which the
# run leaves and names; the next run of the stem leaves that folder whole
# too, and says so.
previous
shim_run 1 QUARN_SHIM_FAIL_RENAME_FROM=2
grep -qF "cannot put back the previous run.rpt: Operation not permitted" "$work/err.txt" ||
    fail "a failed put-back: not told"
old=$(sed -n 's/^quarn-run: the previous run\.rpt is kept as \([^:]*\): .*/\1/p' "$work/err.txt")
[ "$(dirname "$old")" != "$work" ] && [ "$(cat "$old" 2>/dev/null)" = "previous rpt" ] ||
    fail "a failed put-back: the previous run.rpt is not where the run says (\"$old\")"
for ext in plt log; do
    [ "$(cat "$work/run.$ext")" = "previous $ext" ] || fail "a failed put-back: run.$ext not kept"
done
shim_run 0
[ "$(cat "$old" 2>/dev/null)" = "previous rpt" ] ||
    fail "the run after a failed put-back removed the previous run.rpt"
grep -qF "left previous outputs it did not put back in $(dirname "$old") (run.rpt.old)" "$work/err.txt" ||
    fail "the run after a failed put-back: the folder left not told"
[ -z "$old" ] || rm -r "$(dirname "$old")"
clean "a failed put-back"

# A kill as the outputs move: those renamed already have their last previous
# copy in the private folder, which the next run leaves whole and names. A
# kill before the first rename leaves no previous file but beside the input,
# and the next run removes the folder.
while IFS='|' read -r n olds links; do
    previous
    shim_run 137 QUARN_SHIM_KILL_AT_RENAME=$n ${links:+"$links"}
    # What the README tells a mixed set by: a .old file in the folder that
    # differs from the file beside the input was replaced, one that is the
    # same was not.
    left=$(find "$work" -maxdepth 1 -name '.run.quarn-*')
    for ext in rpt plt log; do
        replaced=yes
        [ "$(cat "$work/run.$ext")" = "previous $ext" ] && replaced=no
        differs=yes
        cmp -s "$left/run.$ext.old" "$work/run.$ext" && differs=no
        [ "$replaced" = "$differs" ] ||
            fail "a kill at rename $n: run.$ext replaced: $replaced, its .old copy differs: $differs"
    done
    shim_run 0
    left=$(find "$work" -maxdepth 1 -name '.run.quarn-*')
    if [ -z "$olds" ]; then
        [ -z "$left" ] || fail "the run after a kill at rename $n left $left"
        grep -q "did not put back" "$work/err.txt" && fail "the run after a kill at rename $n: a folder told as left"
    else
        grep -qF "left previous outputs it did not put back in $left ($olds)" "$work/err.txt" ||
            fail "the run after a kill at rename $n: the folder left not told"
        for ext in rpt plt; do
            [ ! -e "$left/run.$ext.old" ] || [ "$(cat "$left/run.$ext.old")" = "previous $ext" ] ||
                fail "the run after a kill at rename $n: run.$ext.old is not the previous one"
        done
        [ -z "$left" ] || rm -r "$left"
    fi
    clean "the run after a kill at rename $n"
done <<'CASES'
1|
2|run.rpt.old
3|run.rpt.old and run.plt.old
1||QUARN_SHIM_NO_LINKS=1
2|run.rpt.old|QUARN_SHIM_NO_LINKS=1
CASES

# A folder an earlier run left under the name it gave its folder, the pid
# this run has (as every run has in a pid namespace of its own), holding a
# last copy beside a new output it did not move: the run goes on under a name
# of its own draw, and leaves that folder whole and names it.
previous
rc=0
(cd "$work" && mkdir ".run.quarn-$BASHPID" && echo "last copy" >".run.quarn-$BASHPID/run.rpt.old" &&
    echo "new plt" >".run.quarn-$BASHPID/run.plt" && record "$work/.run.quarn-$BASHPID" && exec "$host" run.qin) \
    >"$work/out.txt" 2>"$work/err.txt" ||
    rc=$?
[ "$rc" -eq 0 ] || fail "a left folder under this run's pid: exit $rc, expected 0"
left=$(find "$work" -maxdepth 1 -name '.run.quarn-*')
grep -qF "left previous outputs it did not put back in $left (run.rpt.old)" "$work/err.txt" ||
    fail "a left folder under this run's pid: not named"
[ "$(cat "$left/run.rpt.old" 2>/dev/null)" = "last copy" ] && [ "$(cat "$left/run.plt" 2>/dev/null)" = "new plt" ] ||
    fail "a left folder under this run's pid: not left whole"
grep -q previous "$work/run.rpt" && fail "a left folder under this run's pid: no new run.rpt"
rm -r "$work"/.run.quarn-*
clean "a left folder under this run's pid"

# The engine's message file cannot be read back from the folder it ran in,
# to be brought beside the outputs: the outputs are not moved, and the
# result line says so.
previous
shim_run 1 QUARN_SHIM_READ_FAIL="$TMPDIR/.quarn-*/run.log"
kept "the new run.log unreadable"
grep -q "^result    0 (the analysis ended normally; this run's outputs were not put in place)" "$work/out.txt" ||
    fail "the new run.log unreadable: the result line claims a plain normal end"
grep -qF "cannot read the new run.log back from the folder it ran the engine in, $TMPDIR/.quarn-" \
    "$work/err.txt" || fail "the new run.log unreadable: not told"
grep -qF ": Input/output error" "$work/err.txt" || fail "the new run.log unreadable: the reason not given"
clean "the new run.log unreadable"

# The folder the engine runs in removed while the engine runs and made anew
# under its name, with files under the outputs' names: they are none of this
# run's and stay where they are; the run ends as for a folder removed.
previous
shim_run 1 QUARN_SHIM_REPLACE_FOLDER=1
kept "the engine's folder made anew"
grep -q "not an output" "$work"/run.rpt "$work"/run.plt "$work"/run.log &&
    fail "the engine's folder made anew: its files placed as the outputs"
grep -q "the folder it ran the engine in, .* was removed while the engine ran; what bears its name now is not this run's" \
    "$work/err.txt" || fail "the engine's folder made anew: not told"
[ -n "$(find "$TMPDIR" -path "$TMPDIR/.quarn-*/files/run.rpt")" ] || fail "the engine's folder made anew: it was emptied"
find "$TMPDIR" -maxdepth 1 -name '.quarn-*' -exec rm -r {} +
clean "the engine's folder made anew"

# The folder the engine runs in removed while the engine runs, the engine
# the first to notice (it cannot start its report afresh): the engine's
# advice to free space on the disk would mislead, the host says what
# happened.
previous
shim_run 1 QUARN_SHIM_REMOVE_FOLDER_AT_REOPEN=1
kept "the engine's folder removed, seen by the engine"
grep -q "Free space" "$work/out.txt" "$work/err.txt" &&
    fail "the engine's folder removed, seen by the engine: told as a full disk"
grep -q "the folder it ran the engine in, .* was removed while the engine ran" "$work/err.txt" ||
    fail "the engine's folder removed, seen by the engine: not told"
clean "the engine's folder removed, seen by the engine"

# The private folder beside the outputs removed while the engine runs (a
# clean-up of dot folders): the outputs have nowhere to be brought whole, so
# they are not moved, and the run says why.
previous
shim_run 1 QUARN_SHIM_UNLINK_FOLDER="$work/.run.quarn-*"
kept "the private folder removed"
grep -q "private folder $work/.run.quarn-[0-9a-f]* beside the outputs was removed while this run went on" \
    "$work/err.txt" || fail "the private folder removed: not told"
clean "the private folder removed"

# The name of the folder the engine runs in made a symbolic link to a user's
# folder while the engine runs, before it opens its outputs or as it starts
# its report afresh: the engine reads and writes only in the folder this run
# made and holds, so the user's files stay as they were; the run ends as for
# a folder removed, and the link is left alone.
mkdir "$work/user"
for when in QUARN_SHIM_LINK_FOLDER QUARN_SHIM_LINK_FOLDER_AT_REOPEN; do
    for ext in rpt plt log; do echo "user run.$ext" >"$work/user/run.$ext"; done
    previous
    shim_run 1 "$when=$work/user"
    for ext in rpt plt log; do
        [ "$(cat "$work/user/run.$ext")" = "user run.$ext" ] ||
            fail "$when: the user's run.$ext was written through the link"
    done
    kept "$when"
    grep -q "the folder it ran the engine in, .* was removed while the engine ran; what bears its name now is not this run's" \
        "$work/err.txt" || fail "$when: not told"
    [ -n "$(find "$TMPDIR" -maxdepth 1 -type l -name '.quarn-*')" ] || fail "$when: the link was removed"
    find "$TMPDIR" -maxdepth 1 -name '.quarn-*' \( -type l -o -name '*.moved' \) -exec rm -rf {} +
    clean "$when"
done
rm -r "$work/user"

# A lock file that cannot be made or locked: the reason is given, and a lock
# file this run made is not left behind.
while IFS='|' read -r var reason; do
    previous
    shim_run 2 "$var"
    grep -qF "cannot create or lock $work/run.lock: $reason" "$work/err.txt" ||
        fail "$var: the lock's failure not told with its reason"
    kept "$var"
    clean "$var"
done <<CASES
QUARN_SHIM_NOSPACE=$work/run.lock|No space left on device
QUARN_SHIM_FAIL_FLOCK=1|No locks available
CASES

# A signal that comes while outputs fail to move waits until the run has said
# why they did not: then it ends the run.
previous
shim_run 143 QUARN_SHIM_TERM_AT_RENAME=1 QUARN_SHIM_FAIL_RENAME=2
kept "SIGTERM at rename 1, rename 2 failing"
grep -qF "cannot move the new run.plt" "$work/err.txt" ||
    fail "SIGTERM at rename 1, rename 2 failing: the failure not told"
grep -qF "this run's outputs were not put in place" "$work/out.txt" ||
    fail "SIGTERM at rename 1, rename 2 failing: no result line"
clean "SIGTERM at rename 1, rename 2 failing"

# A signal while the outputs move is held back; once all three are in place
# the run has ended: its own status and report lines stand.
for n in 1 2 3; do
    previous
    shim_run 0 QUARN_SHIM_TERM_AT_RENAME=$n
    for ext in rpt plt log; do
        grep -q "previous" "$work/run.$ext" && fail "SIGTERM at rename $n: run.$ext not replaced"
    done
    grep -q "^report    $work/run.rpt" "$work/out.txt" || fail "SIGTERM at rename $n: no report line"
    clean "SIGTERM at rename $n"
done

# A name of a run's private folder taken (here, under the pid this run has,
# by a symbolic link to a user's folder) is not the run's, and does not hold
# it up: the run makes its folder under a name of its own draw, and neither
# it nor a signal as it makes its folder touches what the link leads to.
mkdir "$work/user"
while IFS='|' read -r expected told vars; do
    for f in NAMES.DAT run.rpt run.plt run.log run.log.new; do echo "user $f" >"$work/user/$f"; done
    previous
    rc=0
    # The host takes the pid of this shell, which names the link first.
    bash -c 'ln -s "$1/user" "$1/.run.quarn-$$" && shift && exec env "$@"' _ "$work" \
        "${shim_env[@]}" $vars "$host" "$work/run.qin" >"$work/out.txt" 2>"$work/err.txt" || rc=$?
    [ "$rc" -eq "$expected" ] || fail "private folder name taken ($vars): exit $rc, expected $expected"
    for f in NAMES.DAT run.rpt run.plt run.log run.log.new; do
        [ "$(cat "$work/user/$f" 2>/dev/null)" = "user $f" ] || fail "private folder name taken ($vars): the user's $f was removed"
    done
    [ "$told" = kept ] && kept "private folder name taken ($vars)"
    [ "$told" = new ] && grep -q previous "$work/run.rpt" && fail "private folder name taken ($vars): no new run.rpt"
    find "$work" -maxdepth 1 -name '.run.quarn-*' -type l -delete
    clean "private folder name taken ($vars)"
done <<'CASES'
0|new|
143|kept|QUARN_SHIM_TERM_AT_MKDIR=1
CASES
rm -r "$work/user"

# For an output that is not there (no report), the host sees that the
# folder takes new files by making and removing an empty file under a name
# of its own: a signal, or a kill, as it removes it leaves no empty report
# that no run wrote, and the run after the kill removes what was left.
rm -f "$work/run.rpt"
shim_run 143 QUARN_SHIM_TERM_AT_UNLINK="$work/.run.quarn-*.probe"
[ ! -e "$work/run.rpt" ] || fail "a signal at the probe of the report left an empty run.rpt"
clean "a signal at the probe of the report"
rm -f "$work/run.rpt"
shim_run 137 QUARN_SHIM_KILL_AT_UNLINK="$work/*"
[ ! -e "$work/run.rpt" ] || fail "a kill at the probe of the report left an empty run.rpt"
shim_run 0
clean "the run after a kill at the probe"

# Names of probes taken by what the clean-up may not remove (a file with
# data, a folder, a link; or, in a shared folder, another user's empty probe
# left by a killed run), here the names earlier runs probed under with the pid
# this run has: the run probes under a name of its own draw and goes on,
# leaving what is in the way as it was. A kill at its probe leaves an empty
# file the next run removes.
# take_probe_names KIND COUNT VAR=VALUE...: runs the host with COUNT of the
# names earlier runs of its pid probed under taken by a KIND (data, folder or
# link); the first of them in $first. The name is the one made here, never
# one found by its pattern: the run's own probe, left by a kill, may have
# drawn digits alone.
take_probe_names() {
    local kind=$1 count=$2 pid
    shift 2
    rc=0
    bash -c 'for ((k = 0; k < $3; k++)); do
                 n=$1/.run.quarn-$$; [ $k -eq 0 ] || n=$n.$k; n=$n.probe
                 case $2 in data) echo notes >"$n" ;; folder) mkdir "$n" ;; link) ln -s nowhere "$n" ;; esac
             done; shift 3; exec env "$@"' _ "$work" "$kind" "$count" \
        "${shim_env[@]}" "$@" "$host" "$work/run.qin" >"$work/out.txt" 2>"$work/err.txt" &
    pid=$!
    first=.run.quarn-$pid.probe
    wait "$pid" || rc=$?
}
# in_the_way KIND COUNT: the names taken are as they were; they are removed.
in_the_way() {
    local n k
    [ -e "$work/$first" ] || [ -L "$work/$first" ] || { fail "probe name taken ($1): $first removed"; return; }
    for ((k = 0; k < $2; k++)); do
        n=${first%.probe}; [ $k -eq 0 ] || n=$n.$k; n=$n.probe
        case $1 in
        data) [ "$(cat "$work/$n")" = notes ] || fail "probe name taken ($1): $n changed" ;;
        folder) [ -d "$work/$n" ] || fail "probe name taken ($1): $n changed" ;;
        link) [ "$(readlink "$work/$n")" = nowhere ] || fail "probe name taken ($1): $n changed" ;;
        esac
        rm -rf "$work/$n"
    done
}
while read -r kind count; do
    previous
    rm "$work/run.rpt"
    take_probe_names "$kind" "$count"
    [ "$rc" -eq 0 ] || { fail "probe names taken ($kind, $count): exit $rc, expected 0"; cat "$work/err.txt"; }
    [ -s "$work/run.rpt" ] && ! grep -q previous "$work/run.rpt" ||
        fail "probe names taken ($kind, $count): no new run.rpt"
    [ "$(cd "$work" && ls -A | grep -c '\.probe$')" -eq "$count" ] ||
        fail "probe names taken ($kind, $count): a probe left"
    in_the_way "$kind" "$count"
    clean "probe names taken ($kind, $count)"
done <<'CASES'
data 1
folder 1
link 1
data 10
CASES
previous
rm "$work/run.rpt"
take_probe_names data 1 QUARN_SHIM_KILL_AT_UNLINK="$work/.run.quarn-*.probe"
[ "$rc" -eq 137 ] || fail "probe name taken, a kill at the run's probe: exit $rc, expected 137"
[ "$(find "$work" -maxdepth 1 -name '.run.quarn-*.probe' -empty | wc -l)" -eq 1 ] ||
    fail "probe name taken, a kill at the run's probe: its probe not left"
in_the_way data 1
shim_run 0
clean "the run after a kill at the run's probe"

# A signal as the host locks the lock file it has just made: the file goes
# with the run (exit 143), the previous outputs stay.
previous
shim_run 143 QUARN_SHIM_TERM_AT_FLOCK=1
kept "a signal as the lock is taken"
clean "a signal as the lock is taken"

# wait_stopped PID: waits until the process is stopped.
wait_stopped() {
    for _ in $(seq 1 600); do
        [ "$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null)" = T ] && return 0
        sleep 0.1
    done
    return 1
}
# start_stopped: starts the host with the stand-in, stopping once the engine
# has written its outputs; its pid in $pid.
start_stopped() {
    # A background job starts with SIGINT ignored, and a suite started under
    # nohup with SIGHUP ignored; a user's run has neither.
    env --default-signal=INT,HUP "${shim_env[@]}" QUARN_SHIM_STOP=1 "$host" "$work/run.qin" \
        >"$work/out.txt" 2>"$work/err.txt" &
    pid=$!
    wait_stopped "$pid" || fail "the host did not stop"
}

# A signal while the engine's outputs wait in the folder it ran in: the
# previous outputs stay, the folders and the lock go, exit 128 + the signal.
for sig in INT TERM HUP; do
    previous
    start_stopped
    [ -n "$(find "$TMPDIR" -path "$TMPDIR/.quarn-*/files/run.rpt")" ] ||
        fail "SIG$sig: the run wrote no report in the folder it ran in"
    kept "SIG$sig, while the run goes on"
    kill -s "$sig" "$pid"
    kill -s CONT "$pid"
    rc=0
    wait "$pid" || rc=$?
    expected=$((128 + $(kill -l "$sig")))
    [ "$rc" -eq "$expected" ] || fail "SIG$sig: exit $rc, expected $expected"
    kept "SIG$sig"
    clean "SIG$sig"
done

# A symbolic link to a user's file put under a new output's name in the
# private folder, as the engine ends (someone who may write there, where the
# outputs' folder is shared): the host brings the outputs there only as new
# files, so the link is not written through; the outputs are not moved.
mkdir "$work/user"
echo "the user's own file" >"$work/user/own.txt"
previous
start_stopped
theirs=$(find "$work" -maxdepth 1 -name '.run.quarn-*')
ln -s "$work/user/own.txt" "$theirs/run.plt"
kill -s CONT "$pid"
rc=0
wait "$pid" || rc=$?
[ "$rc" -eq 1 ] || fail "a link put in the private folder: exit $rc, expected 1"
[ "$(cat "$work/user/own.txt")" = "the user's own file" ] || fail "a link put in the private folder: written through"
grep -qF "cannot write the new run.plt beside the outputs (as $theirs/run.plt): File exists" "$work/err.txt" ||
    fail "a link put in the private folder: not told"
kept "a link put in the private folder"
rm -rf "$work/user" "$theirs"
clean "a link put in the private folder"

# The outputs' folder renamed while the run goes on: the outputs go to the
# folder the run holds, under its new name, and the message file's folder
# line names that folder, not the private one; the host says the folder
# moved.
previous
start_stopped
mv "$work" "$work.renamed"
kill -s CONT "$pid"
rc=0
wait "$pid" || rc=$?
mv "$work.renamed" "$work"
[ "$rc" -eq 0 ] || fail "the outputs' folder renamed: exit $rc, expected 0"
grep -qxF "$work.renamed/" "$work/run.log" || fail "the outputs' folder renamed: the log does not name its new place"
[ "$(grep -A1 -x "Path to file locations:" "$work/run.rpt" | tail -n 1)" = "$work.renamed/" ] ||
    fail "the outputs' folder renamed: the report does not name its new place"
grep -q '\.run\.quarn-[0-9a-f]\{7\}' "$work/run.log" && fail "the outputs' folder renamed: the log names the private folder"
grep -qF "the folder of the input was moved to $work.renamed while this run went on" "$work/err.txt" ||
    fail "the outputs' folder renamed: not told"
clean "the outputs' folder renamed"

# Why a run analysed nothing is judged by what this run read, not by the
# input as it is once the engine has returned: an input removed or
# rewritten meanwhile (the next deck prepared under its name) does not give
# this run another file's reason. The run stops once the engine has written
# its outputs, and the input is changed then.
declare -A deck
deck[example]=$(cat "$work/run.qin")
deck[unsigned]=$(sed '1s/QUARNP11/QUARNP12/' "$work/run.qin")
deck[no_cases]=$(cat "$src/tests/fixtures/stages/no_load_cases.qin")
while IFS='|' read -r first then told untold; do
    printf '%s\n' "${deck[$first]}" >"$work/run.qin"
    previous
    start_stopped
    if [ "$then" = removed ]; then rm "$work/run.qin"; else printf '%s\n' "${deck[$then]}" >"$work/run.qin"; fi
    kill -s CONT "$pid"
    rc=0
    wait "$pid" || rc=$?
    [ "$rc" -eq 3 ] || fail "$first, then $then: exit $rc, expected 3"
    grep -qF "$told" "$work/err.txt" || fail "$first, then $then: not told \"$told\""
    ! grep -qF "$untold" "$work/err.txt" || fail "$first, then $then: told \"$untold\""
    clean "$first, then $then"
done <<'CASES'
unsigned|removed|its first line must be QUARNP11 or QUARN-ST, in capitals (found "QUARNP12")|no load case
unsigned|no_cases|its first line must be QUARNP11 or QUARN-ST, in capitals (found "QUARNP12")|no load case
no_cases|unsigned|quarn-run: no analysis was performed: the input gives no load case|signature
CASES
printf '%s\n' "${deck[example]}" >"$work/run.qin"

# A signal while the run waits for another's lock ends it with nothing
# touched: the lock it never held stays.
previous
exec 9>"$work/run.lock"
flock -x 9
env "${shim_env[@]}" "$host" "$work/run.qin" >"$work/out.txt" 2>"$work/err.txt" &
pid=$!
for _ in $(seq 1 600); do
    grep -q "waiting for the run holding" "$work/err.txt" && break
    sleep 0.1
done
kill -s TERM "$pid"
rc=0
wait "$pid" || rc=$?
[ "$rc" -eq 143 ] || fail "SIGTERM while waiting for the lock: exit $rc, expected 143"
[ -e "$work/run.lock" ] || fail "SIGTERM while waiting removed the lock another run holds"
exec 9>&-
rm -f "$work/run.lock"
kept "SIGTERM while waiting for the lock"
clean "SIGTERM while waiting for the lock"

# SIGKILL cannot be caught: the previous outputs stay, and the next run of
# the same stem removes what the killed one left.
previous
start_stopped
kill -s KILL "$pid"
{ wait "$pid"; } 2>/dev/null
kept "SIGKILL"
[ -n "$(find "$work" -name '.run.quarn-*')" ] || fail "no private folder found after SIGKILL"
shim_run 0
grep -q "previous" "$work/run.rpt" && fail "the run after SIGKILL kept the previous report"
clean "the run after SIGKILL"

# What the next run removes is only a folder named as a run's private folder
# of this stem (".run.quarn-" and digits) and, in it, only the names a run
# writes: names of another pattern, a symbolic link of the pattern and
# whatever else such a folder holds stay.
mkdir "$work/user"
echo "user notes" >"$work/user/run.rpt"
ln -s "$work/user" "$work/.run.quarn-77"
for name in .run.quarn-12a .run.quarn- .run2.quarn-5 run.quarn-5 .run.quarn-5.old; do
    mkdir "$work/$name"
    echo "user notes" >"$work/$name/run.rpt"
done
mkdir "$work/.run.quarn-78"
for f in NAMES.DAT run.rpt notes.txt; do echo "left by a run" >"$work/.run.quarn-78/$f"; done
record "$work/.run.quarn-78"
shim_run 0
for name in user .run.quarn-12a .run.quarn- .run2.quarn-5 run.quarn-5 .run.quarn-5.old; do
    [ "$(cat "$work/$name/run.rpt" 2>/dev/null)" = "user notes" ] || fail "the run removed $name/run.rpt"
done
[ -L "$work/.run.quarn-77" ] || fail "the run removed the link .run.quarn-77"
[ -e "$work/.run.quarn-78/notes.txt" ] || fail "the run removed notes.txt of a stale folder"
for f in NAMES.DAT run.rpt RUN.DAT; do
    [ ! -e "$work/.run.quarn-78/$f" ] || fail "the run left $f in the stale folder"
done
rm -rf "$work/user" "$work/.run.quarn-77" "$work/.run.quarn-78" "$work"/.run.quarn-12a "$work"/.run.quarn- \
    "$work/.run2.quarn-5" "$work/run.quarn-5" "$work/.run.quarn-5.old"
clean "stale folders of another name"

# A run that analysed nothing whose report cannot be read back (where it
# waits beside the outputs) gives no reason rather than a wrong one ("no
# load case" for a file that gives two).
cp "$work/run.qin" "$work/run.qin.kept"
cp "$src/tests/fixtures/host/no_case_active_warned.qin" "$work/run.qin"
shim_run 3 QUARN_SHIM_READ_FAIL="$work/.run.quarn-*/run.rpt"
grep -q "no analysis was performed: the input gives no load case" "$work/err.txt" &&
    fail "an unreadable report of inactive cases: told there is no load case"
mv "$work/run.qin.kept" "$work/run.qin"
clean "an unreadable report of inactive cases"

# A run that analysed nothing whose report cannot be read back: the reason
# is what the host read of the input before the engine ran, exactly, and
# none at all where that cannot tell it (a signed input with inactive
# cases), rather than a wrong one. What the host prints is compared whole.
while IFS='|' read -r deckfile told; do
    if [ "$deckfile" = unsigned ]; then
        sed '1s/QUARNP11/QUARNP12/' "$src/examples/elastic_pile.qin" >"$work/run.qin"
    else
        cp "$src/tests/fixtures/host/$deckfile" "$work/run.qin"
    fi
    shim_run 3 QUARN_SHIM_READ_FAIL="$work/.run.quarn-*/run.rpt"
    [ "$(grep '^quarn-run:' "$work/err.txt")" = "$told" ] ||
        fail "an unreadable report of $deckfile: told \"$(grep '^quarn-run:' "$work/err.txt")\", expected \"$told\""
    grep -qx "result    -502 (no analysis was performed)" "$work/out.txt" ||
        fail "an unreadable report of $deckfile: no result line of -502"
    clean "an unreadable report of $deckfile"
done <<'CASES'
unsigned|quarn-run: the signature line of the input is missing or unknown: its first line must be QUARNP11 or QUARN-ST, in capitals (found "QUARNP12")
no_case_active_warned.qin|
CASES
cp "$src/examples/elastic_pile.qin" "$work/run.qin"

# The outputs' folder reached through a symbolic link: the message file's
# folder line names the folder as the input's path gives it, not the private
# folder (the engine prints the current folder, a path through no link).
ln -s "$work" "$work.link"
previous
rc=0
env "${shim_env[@]}" "$host" "$work.link/run.qin" >"$work/out.txt" 2>"$work/err.txt" || rc=$?
[ "$rc" -eq 0 ] || fail "a folder reached through a link: exit $rc, expected 0"
grep -qxF "$work.link/" "$work/run.log" || fail "a folder reached through a link: the folder line is not $work.link/"
grep -q '\.run\.quarn-[0-9a-f]\{7\}' "$work/run.log" && fail "a folder reached through a link: the message file names the private folder"
rm "$work.link"
clean "a folder reached through a link"

# Previous outputs that are symbolic links, and hard links refused: the links
# are kept as links, and a kill at a rename leaves a folder the README's rule
# reads right: a .old file that differs from the file beside the input (cmp
# follows the links) was replaced, one that is the same was not; the next run
# names the folder when an output was replaced, and the files the links lead
# to are never written.
mkdir "$work/user"
while IFS='|' read -r n olds; do
    for ext in rpt plt log; do
        echo "previous $ext" >"$work/user/run.$ext"
        ln -sfn "$work/user/run.$ext" "$work/run.$ext"
    done
    shim_run 137 QUARN_SHIM_KILL_AT_RENAME=$n QUARN_SHIM_NO_LINKS=1
    left=$(find "$work" -maxdepth 1 -name '.run.quarn-*')
    for ext in rpt plt log; do
        replaced=yes
        [ -L "$work/run.$ext" ] && replaced=no
        differs=yes
        cmp -s "$left/run.$ext.old" "$work/run.$ext" && differs=no
        [ "$replaced" = "$differs" ] ||
            fail "linked outputs, a kill at rename $n: run.$ext replaced: $replaced, its .old copy differs: $differs"
    done
    shim_run 0
    left=$(find "$work" -maxdepth 1 -name '.run.quarn-*')
    if [ -z "$olds" ]; then
        [ -z "$left" ] || fail "linked outputs, the run after a kill at rename $n left $left"
    else
        grep -qF "left previous outputs it did not put back in $left ($olds)" "$work/err.txt" ||
            fail "linked outputs, the run after a kill at rename $n: the folder left not told"
        [ "$(readlink "$left/run.rpt.old")" = "$work/user/run.rpt" ] ||
            fail "linked outputs, the run after a kill at rename $n: run.rpt.old is not the previous link"
        [ -z "$left" ] || rm -r "$left"
    fi
    for ext in rpt plt log; do
        [ "$(cat "$work/user/run.$ext")" = "previous $ext" ] ||
            fail "linked outputs, a kill at rename $n: the file run.$ext led to was written"
    done
    clean "linked outputs, the run after a kill at rename $n"
done <<'CASES'
1|
2|run.rpt.old
CASES
rm -r "$work/user"

# The outputs beside the input removed between a failed put-back and the next
# run: the previous run.rpt's last copy is still the one in the folder left,
# which the next run leaves whole and names.
previous
shim_run 1 QUARN_SHIM_FAIL_RENAME_FROM=2
old=$(sed -n 's/^quarn-run: the previous run\.rpt is kept as \([^:]*\): .*/\1/p' "$work/err.txt")
rm -f "$work/run.rpt" "$work/run.plt" "$work/run.log"
shim_run 0
[ -n "$old" ] && [ "$(cat "$old" 2>/dev/null)" = "previous rpt" ] ||
    fail "outputs removed after a failed put-back: the previous run.rpt's last copy is gone (\"$old\")"
grep -qF "left previous outputs it did not put back in $(dirname "$old") (run.rpt.old" "$work/err.txt" ||
    fail "outputs removed after a failed put-back: the folder left not named"
[ -z "$old" ] || rm -r "$(dirname "$old")"
clean "outputs removed after a failed put-back"

# A kill after the last rename, as the run removes its private folder: the
# set beside the input is whole and new, and the folder holds the previous
# outputs but no new one. Nothing there is left to act on: the next run
# removes the folder and says nothing of it.
previous
shim_run 137 QUARN_SHIM_KILL_AT_UNLINK="*/.quarn-*.engine/NAMES.DAT"
for ext in rpt plt log; do
    grep -q previous "$work/run.$ext" && fail "a kill after the renames: run.$ext is not new"
done
[ -n "$(find "$work" -path "$work/.run.quarn-*/run.rpt.old")" ] || fail "a kill after the renames: no folder left"
shim_run 0
grep -q "did not put back" "$work/err.txt" && fail "the run after a kill after the renames: a folder told as left"
clean "the run after a kill after the renames"

# The private folder exchanged, between its making and its opening, for a
# folder of someone who may write beside the outputs: one holding a symbolic
# link under the report's name to a file of the user's, or an empty one that
# others may write in. It is not the folder made: it is left as it is and
# never written in, the user's file stays, and the run goes on in another
# folder of its own.
mkdir "$work/user"
for planted in link open; do
    echo "the user's own file" >"$work/user/own.txt"
    rm -rf "$work/planted"
    mkdir "$work/planted"
    if [ "$planted" = link ]; then ln -s "$work/user/own.txt" "$work/planted/run.rpt"; else chmod 0777 "$work/planted"; fi
    previous
    shim_run 0 QUARN_SHIM_SWAP_AT_MKDIR="$work/planted"
    [ "$(cat "$work/user/own.txt")" = "the user's own file" ] || fail "a folder put in place ($planted): the user's file written"
    [ -f "$work/run.rpt" ] && [ ! -L "$work/run.rpt" ] && ! grep -q previous "$work/run.rpt" ||
        fail "a folder put in place ($planted): no new run.rpt of this run"
    theirs=$(find "$work" -maxdepth 1 -name '.run.quarn-*')
    case $planted in
    link) [ "$(ls -A "$theirs" 2>/dev/null)" = run.rpt ] && [ -L "$theirs/run.rpt" ] ||
              fail "a folder put in place ($planted): it was written in or removed ($(ls -A "$theirs" 2>&1))" ;;
    open) [ -d "$theirs" ] && [ -z "$(ls -A "$theirs")" ] ||
              fail "a folder put in place ($planted): it was written in or removed" ;;
    esac
    rm -rf "$work/planted" "$work"/.run.quarn-*
    clean "a folder put in place ($planted)"
done
rm -r "$work/user"
# Every folder the run makes exchanged so: after ten, the run is refused
# (exit 2) and says why; the folders put in place are left as they were.
previous
shim_run 2 QUARN_SHIM_SWAP_AT_MKDIR="$work/planted" QUARN_SHIM_SWAP_EVERY=1
grep -qF "cannot make a private folder of this run's own as $work/.run.quarn-XXXXXXX: each of the 10 folders" \
    "$work/err.txt" || fail "every folder put in place: not told why"
[ "$(find "$work" -maxdepth 1 -name '.run.quarn-*' | wc -l)" -eq 10 ] ||
    fail "every folder put in place: not ten folders tried"
for theirs in "$work"/.run.quarn-*; do
    [ "$(ls -A "$theirs")" = planted ] || fail "every folder put in place: $theirs written in"
done
kept "every folder put in place"
rm -rf "$work"/planted* "$work"/.run.quarn-*
clean "every folder put in place"

# A folder named as a private folder of this stem that others may write in
# (or, where the test runs as root, another user's), or one of this user's
# that no record proves a run's, was not left by a run of this user here:
# only a folder of this user's that nobody else may write in, holding the
# record a run writes, is. Holding a last copy beside a new output, or only
# what a run writes, it is left whole and not told as this user's previous
# outputs.
owners=$(if [ "$(id -u)" -eq 0 ]; then echo "5555 0755"; fi)
while read -r holds owner mode; do
    [ -n "$mode" ] || continue
    previous
    theirs="$work/.run.quarn-4d2c1b0"
    mkdir "$theirs"
    echo "their rpt" >"$theirs/run.rpt.old"
    if [ "$holds" = unmoved ]; then echo "their plt" >"$theirs/run.plt"; else echo "their names" >"$theirs/NAMES.DAT"; fi
    [ "$owner" = self ] || chown "$owner" "$theirs"
    chmod "$mode" "$theirs"
    before=$(cd "$theirs" && ls -A && cat -- *)
    shim_run 0
    [ -d "$theirs" ] && [ "$(cd "$theirs" && ls -A && cat -- *)" = "$before" ] ||
        fail "a folder not this user's ($owner $mode, $holds): not left whole"
    grep -q "did not put back" "$work/err.txt" && fail "a folder not this user's ($owner $mode, $holds): told as this user's"
    grep -q previous "$work/run.rpt" && fail "a folder not this user's ($owner $mode, $holds): no new run.rpt"
    rm -r "$theirs"
    clean "a folder not this user's ($owner $mode, $holds)"
done <<CASES
unmoved self 0777
inner self 0777
unmoved self 0770
unmoved self 0700
inner self 0700
unmoved $owners
inner $owners
CASES

# A file system that keeps no owners or modes (an NTFS disk mounted for a
# group) shows every file and folder with the modes of its mount, here
# writable by the group: no folder made there is one nobody else may write
# in, so the run is refused before it makes one, says why, and leaves
# nothing behind.
chmod g+w "$work"
previous
shim_run 2 QUARN_SHIM_DIR_MODE=0775 QUARN_SHIM_FILE_MODE=0664
grep -qF "cannot make a private folder of this run's own in $work: a file this run made there with mode 0600 shows mode 0664" \
    "$work/err.txt" || fail "files and folders shown group-writable: not refused with the reason"
kept "files and folders shown group-writable"
clean "files and folders shown group-writable"
# In a folder the group may write in, a folder of the user's own that the
# group may write in too (as umask 002 makes them), renamed over the folder
# the run made before the run opens it, is not held: someone of the group
# could swap a name in it for a link between two calls. It is left as it
# is, and the run goes on in another folder of its own.
mkdir "$work/planted"
chmod 2775 "$work/planted"
previous
shim_run 0 QUARN_SHIM_SWAP_AT_MKDIR="$work/planted"
theirs=$(find "$work" -maxdepth 1 -name '.run.quarn-*')
[ -d "$theirs" ] && [ -z "$(ls -A "$theirs")" ] || fail "a group-writable folder of the user's own put in place: held"
grep -q previous "$work/run.rpt" && fail "a group-writable folder of the user's own put in place: no new run.rpt"
rm -rf "$work/planted" "$work"/.run.quarn-*
clean "a group-writable folder of the user's own put in place"
chmod g-w "$work"
# A link put where NAMES.DAT is to be written, once the folder the engine
# runs in was found empty, is not written through: NAMES.DAT is made new,
# and the run is refused.
echo "the user's own file" >"$work/own.txt"
previous
shim_run 2 QUARN_SHIM_PLANT_NAMES="$work/own.txt"
[ "$(cat "$work/own.txt")" = "the user's own file" ] || fail "a link planted as NAMES.DAT: written through"
grep -q "cannot write .*/NAMES.DAT: File exists" "$work/err.txt" || fail "a link planted as NAMES.DAT: not told"
kept "a link planted as NAMES.DAT"
rm -f "$work/own.txt"
clean "a link planted as NAMES.DAT"
# Where the outputs' folder is writable by nobody else, a folder that shows
# writable by the group (as a folder swapped in would, whatever a probe of
# its own showed) is not held; after ten the run is refused, and nothing was
# written.
previous
shim_run 2 QUARN_SHIM_DIR_MODE=0775
grep -qF "cannot make a private folder of this run's own as $work/.run.quarn-XXXXXXX: each of the 10 folders" \
    "$work/err.txt" || fail "folders shown group-writable beside a folder of the user's own: not refused"
kept "folders shown group-writable beside a folder of the user's own"
[ "$(find "$work" -maxdepth 1 -name '.run.quarn-*' | wc -l)" -eq 10 ] ||
    fail "folders shown group-writable beside a folder of the user's own: not ten folders left"
rm -rf "$work"/.run.quarn-*
clean "folders shown group-writable beside a folder of the user's own"

# A folder under the new name that this user may not open (another user's,
# put there as the run made its folder) is left as it is, and the run goes
# on in a folder of its own draw.
previous
shim_run 0 QUARN_SHIM_DENY_ONCE="$work/.run.quarn-???????"
grep -q previous "$work/run.rpt" && fail "a folder that cannot be opened: no new run.rpt"
[ "$(find "$work" -maxdepth 1 -name '.run.quarn-*' | wc -l)" -eq 1 ] ||
    fail "a folder that cannot be opened: not left as it was"
rm -rf "$work"/.run.quarn-*
clean "a folder that cannot be opened"

# The outputs' folder renamed and a symbolic link to another folder of the
# user's put under its name as the outputs move (someone who may write in
# the folder above could): the run works through the folder it opened, so
# the outputs go there, under its new name, and the other folder's files
# stay as they were.
mkdir "$work/sub" "$work/user"
cp "$work/run.qin" "$work/sub/run.qin"
for ext in rpt plt log; do echo "user run.$ext" >"$work/user/run.$ext"; done
rc=0
env "${shim_env[@]}" QUARN_SHIM_SWAP_OUTPUTS="$work/sub:$work/user" "$host" "$work/sub/run.qin" \
    >"$work/out.txt" 2>"$work/err.txt" || rc=$?
[ "$rc" -eq 0 ] || { fail "the outputs' folder swapped: exit $rc, expected 0"; cat "$work/err.txt"; }
for ext in rpt plt log; do
    [ "$(cat "$work/user/run.$ext")" = "user run.$ext" ] || fail "the outputs' folder swapped: the user's run.$ext written"
    [ -s "$work/sub.moved/run.$ext" ] || fail "the outputs' folder swapped: no run.$ext in the folder opened"
done
[ -z "$(ls -A "$work/user" | grep -v '^run\.\(rpt\|plt\|log\)$')" ] ||
    fail "the outputs' folder swapped: left in the other folder: $(ls -A "$work/user")"
rm -rf "$work/sub" "$work/sub.moved" "$work/user"
clean "the outputs' folder swapped"

# A previous output that cannot be hard-linked is kept as a copy, whose mode
# is then set as the output's. A symbolic link put under the copy's name as
# it is made (someone who could write in the private folder) is not
# followed: the mode is set on the copy the run holds open, and the file the
# link leads to keeps its own.
mkdir "$work/user"
echo "the user's own file" >"$work/user/own.txt"
chmod 0600 "$work/user/own.txt"
previous
chmod 0644 "$work/run.rpt"
shim_run 0 QUARN_SHIM_NO_LINKS=1 QUARN_SHIM_LINK_AT_CREATE="$work/.run.quarn-*/run.rpt.old:$work/user/own.txt"
[ "$(stat -c %a "$work/user/own.txt")" = 600 ] ||
    fail "a link put where a previous output's copy is made: the mode of the file it leads to changed"
[ "$(cat "$work/user/own.txt")" = "the user's own file" ] ||
    fail "a link put where a previous output's copy is made: written through"
rm -r "$work/user"
clean "a link put where a previous output's copy is made"

# The outputs' folder another user's, shared with a group (2775), holding a
# folder of that user's named as a private folder of this stem, with a last
# copy beside a new output: it is not this user's, whoever owns the outputs'
# folder, and is neither told as this user's previous outputs nor touched.
# Needs root to give the folders another owner.
if [ "$(id -u)" -eq 0 ]; then
    theirs="$work/.run.quarn-1234567"
    previous
    mkdir "$theirs"
    echo "a report of the other user" >"$theirs/run.rpt.old"
    echo new >"$theirs/run.rpt"
    record "$theirs"
    chown -R 5555 "$theirs"
    chmod 2775 "$theirs"
    chown 5555 "$work"
    chmod 2775 "$work"
    shim_run 0
    chown 0 "$work"
    chmod 0755 "$work"
    grep -q "did not put back" "$work/err.txt" && fail "a folder of the outputs' folder's owner: told as this user's"
    [ "$(cat "$theirs/run.rpt.old" 2>/dev/null)" = "a report of the other user" ] && [ -e "$theirs/RUN.DAT" ] ||
        fail "a folder of the outputs' folder's owner: not left whole"
    rm -r "$theirs"
    clean "a folder of the outputs' folder's owner"
else
    echo "skipped: a folder of the outputs' folder's owner (needs root to give a folder another owner)"
fi

# The folder the engine runs in is named by a draw of its own, not after a
# name beside the outputs that others may read first: one made first under
# the name the run draws (as by someone who guessed it) does not stop the
# run, which draws again; what was made first is left as it is.
previous
shim_run 0 QUARN_SHIM_TAKE_TEMP_NAME=1
grep -q previous "$work/run.rpt" && fail "the engine's folder's name taken: no new run.rpt"
[ "$(find "$TMPDIR" -mindepth 1 -maxdepth 1 -name '.quarn-*.engine' -empty | wc -l)" -eq 1 ] ||
    fail "the engine's folder's name taken: the folder made first not left as it was"
find "$TMPDIR" -mindepth 1 -maxdepth 1 -name '.quarn-*.engine' -empty -delete
clean "the engine's folder's name taken"

# A name beside the outputs that looks like a private folder (an empty file,
# or a folder of the user's that no record proves a run's) leads the
# clean-up to nothing in the temporary directory: a live run's folder there
# under a name that goes with it stays whole.
live="$TMPDIR/.run.quarn-abcdef0.engine"
mkdir -p "$live/files"
echo "a live run's report" >"$live/files/run.rpt"
echo "files/run.qin" >"$live/NAMES.DAT"
for planted in file folder; do
    previous
    if [ "$planted" = file ]; then : >"$work/.run.quarn-abcdef0"; else mkdir -m 0700 "$work/.run.quarn-abcdef0"; fi
    shim_run 0
    [ "$(cat "$live/files/run.rpt" 2>/dev/null)" = "a live run's report" ] && [ -e "$live/NAMES.DAT" ] ||
        fail "a name planted beside the outputs ($planted): a live run's folder in the temporary directory removed"
    [ -e "$work/.run.quarn-abcdef0" ] || fail "a name planted beside the outputs ($planted): removed"
    rm -rf "$work/.run.quarn-abcdef0"
done
rm -r "$live"
clean "a name planted beside the outputs"

# The folder made in the temporary directory shows as writable by the group
# (a file system there that keeps no modes of its own): the run is refused
# with that reason alone, removes the folder it made, and says how to point
# TMPDIR elsewhere.
previous
shim_run 2 QUARN_SHIM_TEMP_DIR_MODE=0775
grep -qF "in the temporary directory: made with mode 0700, it shows mode 0775: writable by its group" "$work/err.txt" ||
    fail "a folder in the temporary directory shown group-writable: not told why"
grep -q "set TMPDIR to a folder of your own" "$work/err.txt" ||
    fail "a folder in the temporary directory shown group-writable: not told how to point TMPDIR elsewhere"
grep -q "not this user's, may be written by others or is not empty" "$work/err.txt" &&
    fail "a folder in the temporary directory shown group-writable: three reasons given"
kept "a folder in the temporary directory shown group-writable"
clean "a folder in the temporary directory shown group-writable"

# A temporary directory that others may write in and that has no sticky bit
# lets them rename the folder the engine runs in: the run is refused before
# it makes anything, and says why; with the sticky bit (as /tmp has) it runs.
chmod 0777 "$TMPDIR"
previous
shim_run 2
grep -qF "the temporary directory $TMPDIR cannot hold the folder the engine runs in: it may be written by others and has no sticky bit" \
    "$work/err.txt" || fail "a temporary directory without the sticky bit: not refused with the reason"
kept "a temporary directory without the sticky bit"
clean "a temporary directory without the sticky bit"
chmod 1777 "$TMPDIR"
previous
shim_run 0
grep -q previous "$work/run.rpt" && fail "a temporary directory with the sticky bit: no new run.rpt"
clean "a temporary directory with the sticky bit"
chmod 0755 "$TMPDIR"

# The private folder removed as the host brings the new outputs into it (a
# clean-up of dot folders): the run says so, and keeps the previous outputs.
previous
shim_run 1 QUARN_SHIM_UNLINK_FOLDER_AT_CREATE="$work/.run.quarn-*/run.plt"
kept "the private folder removed as the outputs are brought"
grep -q "private folder $work/.run.quarn-[0-9a-f]* beside the outputs was removed while this run went on" \
    "$work/err.txt" || fail "the private folder removed as the outputs are brought: not told"
grep -q "cannot write the new" "$work/err.txt" &&
    fail "the private folder removed as the outputs are brought: told as a file that cannot be written"
clean "the private folder removed as the outputs are brought"

# An input replaced by a pipe, or by a symbolic link to a device that never
# ends (/dev/zero), or by a regular file larger than the engine reads (5 GB,
# sparse), while the run waits for another run's lock: the host copies the
# input for the engine only from a regular file, reached through no link,
# without waiting and no further than its limit of 64 MiB, so it refuses it
# at once (exit 2) and says why; the lock goes with the run. A run that
# waited on the pipe is stopped after two minutes, so that it fails; one
# that read the device is held to 4 GB where the build runs under such a
# limit (a sanitizer's does not), and stopped likewise.
cap=
if (ulimit -v 4194304 && exec "$host" --help) >/dev/null 2>&1; then cap=4194304; fi
while IFS='|' read -r kind told; do
    cp "$work/run.qin" "$work/run.qin.kept"
    previous
    exec 9>"$work/run.lock"
    flock -x 9
    # The line waited for must be this run's: the previous case's is gone
    # before this run starts, however late it opens its standard error.
    : >"$work/err.txt"
    # The lock is this shell's alone: the host does not inherit it.
    (if [ -n "$cap" ]; then ulimit -v "$cap"; fi
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}hard_rss_limit_mb=4096" \
            exec timeout 120 "$host" "$work/run.qin") >"$work/out.txt" 2>"$work/err.txt" 9>&- &
    pid=$!
    for _ in $(seq 1 600); do
        grep -q "waiting for the run holding" "$work/err.txt" && break
        sleep 0.1
    done
    rm "$work/run.qin"
    case $kind in
    pipe) mkfifo "$work/run.qin" ;;
    device) ln -s /dev/zero "$work/run.qin" ;;
    large) truncate -s 5G "$work/run.qin" ;;
    esac
    flock -u 9
    exec 9>&-
    rc=0
    wait "$pid" || rc=$?
    [ "$rc" -eq 2 ] || fail "an input made a $kind: exit $rc, expected 2"
    grep -qF "quarn-run: $told" "$work/err.txt" || fail "an input made a $kind: not told why"
    kept "an input made a $kind"
    rm -f "$work/run.qin"
    mv "$work/run.qin.kept" "$work/run.qin"
    clean "an input made a $kind"
done <<CASES
pipe|the input $work/run.qin is not a regular file (a folder, a pipe or a device)
device|the input $work/run.qin is a symbolic link, which a run does not follow
large|the input file $work/run.qin is larger than 64 MiB
CASES

if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "host outputs: all checks passed"
