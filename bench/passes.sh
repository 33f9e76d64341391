#!/usr/bin/env bash
# Passes of the nonlinear solve against the mesh: every deck run at 1, 2 and
# 4 times its number of pile increments, and for every load case, run of the
# pile-head stiffness matrix and pushover step whether it was solved and, for
# a load case, in how many passes. A measurement, not a test.
#
#   bash bench/passes.sh run [-j N] [-o FILE] HOST [FOLDER_OR_DECK...]
#   bash bench/passes.sh summary FILE
#   bash bench/passes.sh compare BEFORE AFTER
#
# run: every .qin under examples/ and tests/fixtures/ and under each FOLDER
#   (or each DECK named), N decks at a time (default 1), each run of each
#   deck in a private temporary folder; writes FILE (default passes.tsv) and
#   prints its summary. HOST is a quarn-run, e.g. build/quarn-run.
# summary: the table of passes and the cases refused for want of iterations.
# compare: both summaries, the solves whose outcome changed, and the passes
#   of the load cases solved in both.
#
# FILE holds one line per solve, tab-separated:
#   deck  multiple  kind  number  status  passes
# kind is "case" (load case or LRFD combination), "kmatrix" (run of the
# stiffness matrix) or "pushover" (pushover step); status is "solved",
# "E<n>" (the runtime error that refused it), "E48d" (error 48 in a pushover
# that pushes to the deflection limit or beyond, which may be that limit) or
# "I<n>" (an input error met during the solve, which ended the run); passes is the last pass of a load
# case (the message file counts no passes of the other kinds: "-"). A line of
# kind "run" gives the result code of the run ("timeout" past 300 s), one of
# kind "skip" why a multiple was not run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
multiples=(1 2 4)
max_increments=500 # the input's limit: more is input error 56
run_timeout=300

# Increments of a deck: the value record after "NumberPileIncrements" in the
# OPTIONS section; "none" without one, "bad" when it is not a plain integer.
increments_of() {
    awk '{ sub(/\r$/, ""); t = $0; gsub(/^[ \t]+|[ \t]+$/, "", t) }
         t == "OPTIONS" { opt = 1; next }
         t == "END OPTIONS" { opt = 0; next }
         want { want = 0; n = ($1 ~ /^[0-9]+$/) ? $1 + 0 : "bad" }
         opt && t == "NumberPileIncrements" { want = 1 }
         END { print (n == "" ? "none" : n) }' "$1"
}

# Copy of deck $1 with every increments record of its OPTIONS sections
# multiplied by $2, the rest of each line kept.
scaled_copy() {
    awk -v m="$2" '{ line = $0; t = $0; sub(/\r$/, "", t); gsub(/^[ \t]+|[ \t]+$/, "", t) }
         t == "OPTIONS" { opt = 1 }
         t == "END OPTIONS" { opt = 0 }
         want { want = 0; match(line, /[0-9]+/); line = substr(line, 1, RSTART - 1) \
                (substr(line, RSTART, RLENGTH) * m) substr(line, RSTART + RLENGTH) }
         opt && t == "NumberPileIncrements" { want = 1 }
         { print line }' "$1"
}

# Solves of one finished run, from its message file $1, its standard error $2
# and its result code $3, as "kind number status passes" lines.
#  - The message file names each solve as it starts and counts the passes of
#    a load case ("Iteration k,").
#  - A load case that converged says so; a box before the next solve refuses
#    it all the same (a state past buckling, a head beyond the limit). One
#    that neither converged nor has a box used up its iterations: error 10,
#    whose box is on the report only.
#  - An error that ends the run (result 100 + n or 200 + n) belongs to the
#    solve under way, if any: the last one started.
#  - The host names each load case without a solution and its error: that
#    overrides the rest.
solves_of() {
    awk -v result="$3" '
        function start(k, n) { order[++count] = k " " n; passes[count] = "-"
                               status[count] = (k == "case") ? "E10" : "solved"; cur = count }
        FILENAME != ARGV[1] {   # the host: "Load case n has no solution: runtime error e"
            if ($0 ~ /^Load case [0-9]+ has no solution: runtime error [0-9]+/)
                told[$3] = "E" $NF
            next
        }
        /^Computing lateral response of pile for load number / { start("case", $NF); next }
        /^Computing pile response for pile-head stiffness matrix case / { start("kmatrix", $NF); next }
        /^Computing pile response for pushover case / { start("pushover", $NF); next }
        /^Computing / { cur = 0; next }   # buckling and length trials: not counted
        cur && /^Iteration [0-9]+,/ { p = $2; sub(/,/, "", p); passes[cur] = p + 0; next }
        cur && /^The convergence criteria have been met/ { status[cur] = "solved"; next }
        cur && /Runtime Error No\. [0-9]+/ { e = $0; sub(/.*No\. /, "", e); sub(/[^0-9].*/, "", e)
                                              status[cur] = "E" e; next }
        END {
            if (count && cur == count && result >= 100 && result < 300)
                status[count] = (result < 200 ? "I" (result - 100) : "E" (result - 200))
            for (i = 1; i <= count; ++i) {
                split(order[i], f, " ")
                if (f[1] == "case" && (f[2] in told)) status[i] = told[f[2]]
                print order[i], status[i], passes[i]
            }
        }' "$1" "$2"
}

# "yes" when the largest pushover deflection of report $1 is at or beyond
# the deflection limit: runtime error 48 then may be that limit and not the
# iterations (its box is the same).
pushover_reaches_limit() {
    awk '/Maximum allowable deflection/ { limit = $(NF - 1) + 0 }
         /Control Data for Pushover Analysis/ { p = 1; rules = 0; next }
         p && /^-----/ && ++rules == 2 { p = 0 }
         p && /Maximum pushover pile-head deflection/ { push = $(NF - 1) + 0 }
         p && /^ *[0-9]+ +-?[0-9.]+([Ee][-+]?[0-9]+)? *$/ { d = $2 < 0 ? -$2 : $2; if (d > push) push = d }
         END { print (push >= limit ? "yes" : "no") }' "$1"
}

# All runs of one deck, as lines of FILE: deck $2 (its name in FILE) from
# file $1, HOST $3.
run_deck() {
    local deck=$1 name=$2 host=$3 n m dir stem rc result
    n=$(increments_of "$deck")
    if [[ $n == none || $n == bad ]]; then
        printf '%s\t-\tskip\t-\t%s\t-\n' "$name" \
            "$([[ $n == none ]] && echo 'no NumberPileIncrements' || echo 'increments not a plain integer')"
        return
    fi
    stem=$(basename "$deck" .qin)
    for m in "${multiples[@]}"; do
        if ((n * m > max_increments)); then
            printf '%s\t%s\tskip\t-\tabove %s increments\t-\n' "$name" "$m" "$max_increments"
            continue
        fi
        dir=$(mktemp -d)
        scaled_copy "$deck" "$m" >"$dir/$stem.qin"
        rc=0
        (cd "$dir" && timeout "$run_timeout" "$host" "$stem.qin" >out.txt 2>err.txt) || rc=$?
        if ((rc == 124)); then
            printf '%s\t%s\trun\t-\ttimeout\t-\n' "$name" "$m"
        else
            result=$(awk '$1 == "result" { print $2 }' "$dir/out.txt")
            printf '%s\t%s\trun\t-\t%s\t-\n' "$name" "$m" "${result:-none}"
            if [[ -f $dir/$stem.log && $result =~ ^-?[0-9]+$ ]]; then
                solves_of "$dir/$stem.log" "$dir/err.txt" "$result" |
                    awk -v d="$name" -v m="$m" -v OFS='\t' -v reach="$(pushover_reaches_limit "$dir/$stem.rpt")" \
                        '$1 == "pushover" && $3 == "E48" && reach == "yes" { $3 = "E48d" }
                         { print d, m, $1, $2, $3, $4 }'
            fi
        fi
        rm -rf "$dir"
    done
}

# The summary of FILE $1 (without the list of skipped decks when $2 is
# "brief"). The table counts the decks run at every multiple, so that its
# columns hold the same solves; the flips are sought in all.
# shellcheck disable=SC2016 # the conditions are awk's, in single quotes
summary() {
    local file m every
    every=$(mktemp)
    awk -F'\t' -v n=${#multiples[@]} 'NR == FNR { if ($3 == "run") ++runs[$1]; next }
        runs[$1] == n' "$1" "$1" >"$every"
    file=$every
    printf 'Decks run at every multiple: %s (of %s run at 1x)\n\n' \
        "$(awk -F'\t' '$3 == "run" && $2 == 1' "$file" | wc -l)" "$(awk -F'\t' '$3 == "run" && $2 == 1' "$1" | wc -l)"
    printf '%-46s' "multiple of the increments"
    for m in "${multiples[@]}"; do printf '%10s' "${m}x"; done
    printf '\n'
    # row LABEL AWK-CONDITION: count of the lines that meet it, per multiple
    row() {
        local cond=$2
        printf '%-46s' "$1"
        for m in "${multiples[@]}"; do
            printf '%10s' "$(awk -F'\t' -v m="$m" "\$2 == m && ($cond) { ++c } END { print c + 0 }" "$file")"
        done
        printf '\n'
    }
    # stat LABEL WHICH: median ("median") or largest ("worst") passes of the
    # load cases solved, per multiple
    stat() {
        printf '%-46s' "$1"
        for m in "${multiples[@]}"; do
            printf '%10s' "$(awk -F'\t' -v m="$m" '$2 == m && $3 == "case" && $5 == "solved" { print $6 }' "$file" |
                sort -n | awk -v w="$2" '{ v[++n] = $1 } END {
                    if (!n) print "-"; else if (w == "worst") print v[n]
                    else print (n % 2) ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2 }')"
        done
        printf '\n'
    }
    row "runs timed out" '$3 == "run" && $5 == "timeout"'
    row "load cases solved" '$3 == "case" && $5 == "solved"'
    row "  refused, iteration limit (E10)" '$3 == "case" && $5 == "E10"'
    row "  refused, other error" '$3 == "case" && $5 != "solved" && $5 != "E10"'
    stat "  passes of those solved, median" median
    stat "  passes of those solved, worst" worst
    row "stiffness runs solved" '$3 == "kmatrix" && $5 == "solved"'
    row "  refused, iteration limit (E45)" '$3 == "kmatrix" && $5 == "E45"'
    row "  refused, other error" '$3 == "kmatrix" && $5 != "solved" && $5 != "E45"'
    row "pushover steps solved" '$3 == "pushover" && $5 == "solved"'
    row "  refused, iteration limit (E48)" '$3 == "pushover" && $5 == "E48"'
    row "  refused, 48 at the deflection limit (E48d)" '$3 == "pushover" && $5 == "E48d"'
    row "  refused, other error" '$3 == "pushover" && $5 != "solved" && $5 !~ /^E48d?$/'
    [[ ${2:-} == brief ]] || printf '\nSkipped:\n'
    [[ ${2:-} == brief ]] || awk -F'\t' '$3 == "skip" { print "  " $1 ($2 == "-" ? "" : " at " $2 "x") ": " $5 }' "$1"
    printf '\nSolved at one mesh, refused at a finer one for want of iterations:\n'
    flips "$1" '^E(10|45|48)$' | sed 's/^/  /'
    printf '  %s in all\n' "$(flips "$1" '^E(10|45|48)$' | wc -l)"
    printf '\nSolved at one mesh, refused at a finer one for another error:\n'
    flips "$1" '^[EI]' '^E(10|45|48)$' | sed 's/^/  /'
    rm -f "$every"
}

# Solves of FILE $1 solved at one multiple and refused at a larger one by an
# error that matches $2 and not $3, with their outcome at each multiple.
flips() {
    awk -F'\t' -v refused="$2" -v but="${3:-^$}" '$3 != "run" && $3 != "skip" {
        key = $1 " " $3 " " $4
        if (!(key in seen)) { seen[key] = 1; keys[++n] = key }
        out[key] = out[key] " " $2 "x:" $5 ($6 == "-" ? "" : "(" $6 ")")
        if ($5 == "solved" && (!(key in first) || $2 < first[key])) first[key] = $2
        if ($5 ~ refused && $5 !~ but && $2 > last[key]) last[key] = $2
    } END {
        for (i = 1; i <= n; ++i) {
            k = keys[i]
            if ((k in first) && last[k] > first[k]) print k ":" out[k]
        }
    }' "$1"
}

# The solves of A and B ($1, $2) whose outcome differs, then, over the load
# cases solved in both, how many took fewer, as many and more passes in B.
compare() {
    printf '== %s\n' "$1"; summary "$1" brief
    printf '\n== %s\n' "$2"; summary "$2" brief
    printf '\nOutcome changed (before -> after):\n'
    awk -F'\t' 'NR == FNR { if ($3 != "skip") a[$1 "\t" $2 "\t" $3 "\t" $4] = $5; next }
        $3 != "skip" { k = $1 "\t" $2 "\t" $3 "\t" $4; b = $5
          if (!(k in a)) print "  " k "\t(none) -> " b
          else if (a[k] != b) print "  " k "\t" a[k] " -> " b
          delete a[k] }
        END { for (k in a) print "  " k "\t" a[k] " -> (none)" }' "$1" "$2" | sort
    awk -F'\t' 'NR == FNR { if ($3 == "case" && $5 == "solved") a[$1 "\t" $2 "\t" $4] = $6; next }
        $3 == "case" && $5 == "solved" && (($1 "\t" $2 "\t" $4) in a) {
          p = a[$1 "\t" $2 "\t" $4]; n++
          if ($6 < p) fewer++; else if ($6 > p) more++; else same++
          sa += p; sb += $6 }
        END { printf "\nLoad cases solved in both: %d; fewer passes after: %d, as many: %d, more: %d;\n" \
                     "passes in all: %d before, %d after\n", n, fewer, same, more, sa, sb }' "$1" "$2"
}

cmd=${1:-}
shift || true
case $cmd in
run)
    jobs=1 out=passes.tsv
    while getopts j:o: opt; do
        case $opt in
        j) jobs=$OPTARG ;;
        o) out=$OPTARG ;;
        *) exit 2 ;;
        esac
    done
    shift $((OPTIND - 1))
    [[ $# -ge 1 ]] || { echo "usage: passes.sh run [-j N] [-o FILE] HOST [FOLDER_OR_DECK...]" >&2; exit 2; }
    host=$(realpath "$1")
    shift
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    # "name<TAB>path" per deck: a deck of this tree by its path in the tree,
    # another by the name of the folder given and its path below it.
    {
        find "$root/examples" "$root/tests/fixtures" -name '*.qin' | sed "s|^$root/\(.*\)|\1\t&|"
        for f in "$@"; do
            f=$(realpath "$f")
            if [[ -d $f ]]; then
                find "$f" -name '*.qin' | sed "s|^$(dirname "$f")/\(.*\)|\1\t&|"
            else
                printf '%s\t%s\n' "$(basename "$f")" "$f"
            fi
        done
    } | sort >"$work/decks"
    # One worker per deck, each writing its own part; the parts in deck order.
    seq "$(wc -l <"$work/decks")" | xargs -P "$jobs" -I{} bash "$0" part {} "$work" "$host"
    for ((k = 1; k <= $(wc -l <"$work/decks"); ++k)); do cat "$work/part.$k"; done >"$out"
    summary "$out"
    ;;
part) # part K WORK HOST: deck K of WORK/decks into WORK/part.K
    IFS=$'\t' read -r name path < <(sed -n "$1p" "$2/decks")
    run_deck "$path" "$name" "$3" >"$2/part.$1"
    ;;
summary) summary "$1" ;;
compare) compare "$1" "$2" ;;
*)
    echo "usage: passes.sh run [-j N] [-o FILE] HOST [FOLDER_OR_DECK...]" >&2
    echo "       passes.sh summary FILE | passes.sh compare BEFORE AFTER" >&2
    exit 2
    ;;
esac
