#!/usr/bin/env python3
"""Convergence of the nonlinear solve, measured: does it stop near its answer, and does it find an
answer wherever one exists, at any mesh? A measurement, not a test.

  convergence.py run [-j N] [-o FILE] [--sweep DECK] [--timeout S] [--no-tree] [--no-sweep] HOST [FOLDER...]
  convergence.py summary FILE
  convergence.py compare BEFORE AFTER

run: every .qin under examples/ and tests/fixtures/ and directly in each FOLDER (random piles
  written by quarn-random-piles, folders of decks), N runs of HOST (a quarn-run) at a time. Each
  deck runs at 1, 2 and 4 times its NumberPileIncrements (a multiple past the input's 500 is
  skipped), each mesh twice: as given, and "tight" (ConvergenceTolerance 1,000 times smaller, not
  below the input's smallest, and IterationsLimit 1000). A deck whose line 4 reads
  "ITER twin=OTHER.qin" (OTHER beside it: the same pile in the other unit system or written
  otherwise) is also compared with OTHER, both as given at their own mesh; so is a deck
  twin_NAME_us.qin of the tree with twin_NAME_si.qin beside it. DECK (default the guide's two-hinge
  pushover, tests/fixtures/modes/pushover_plastic_hinge.qin) is run as given at every mesh from 100
  to 500 increments in steps of 20. Writes FILE (default convergence.tsv),
  FILE.answers.gz (every solved deflection, for compare) and prints the summary.
summary: the summary of FILE.
compare: both summaries side by side, every solve whose outcome changed, and every solve whose
  answer moved by more than 2 tolerances, with the distance of each build from its own tight run.

FILE has one line per solve, tab-separated, after a header:
  group deck mult incs kind num tol status passes t_status t_passes dist note
group: "tree", the name of a FOLDER, or "sweep" (the meshes of DECK); mult: the multiple of the deck's increments
  (incs: the increments run); kind: "case" (a load case), "pushover" (a whole pushover), "twin"
  (a load case against the twin's, at 1x), "buckling" (passes: the trials kept), "run" (status:
  the run's result code, "timeout" or "crash"), "skip" (status: why); tol: the deck's tolerance.
status: "solved" (a pushover: "complete"), "E<n>" (runtime error n; "E48d" a pushover's error 48
  with its push at the deflection limit, which may be that limit and not the iterations), "I<n>"
  (an input error), "code<n>" (the plot file's completion code n, no runtime error named: 0 no
  solution, 2 not analysed), "none" (not reached); passes: the last pass of a load case as the
  message file counts it ("-" where it counts none; a pushover: the steps it completed). t_status, t_passes: the same of the tight run (a twin: of
  the twin). dist: the largest difference of a node deflection between the two, in tolerances
  (a pushover: over the steps both completed; "-" unless both solved); note: its node, or the twin.
Refused "for want of iterations": runtime error 10 (a load case) or 48 (a pushover, not at the
deflection limit).
"""
import argparse, collections, gzip, math, os, re, shutil, subprocess, sys, tempfile, threading, time
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MULTIPLES = (1, 2, 4)
MAX_INCREMENTS = 500          # the input's limit (more is an input error)
TIGHTER = 1000.0              # the tight run: this much smaller a tolerance...
TIGHT_ITERATIONS = 1000       # ...and the most iterations the input allows
SMALLEST_TOLERANCE = {"USCS": 1e-10, "SI": 2.5e-12}   # the input's bounds, in or m
METRES_PER_INCH = 0.0254
FAR = 2.0                     # tolerances: beyond this a solved case stopped too far from its answer
SWEEP = range(100, 501, 20)
SWEEP_DECK = os.path.join("tests", "fixtures", "modes", "pushover_plastic_hinge.qin")
COLUMNS = "group deck mult incs kind num tol status passes t_status t_passes dist note".split()


# ---------------------------------------------------------------- decks

def options(lines):
    """Units, increments, iterations and tolerance of the OPTIONS block (the last of each)."""
    out = {"units": "USCS"}
    block = False
    for i, raw in enumerate(lines):
        t = raw.strip()
        if t == "OPTIONS":
            block = True
        elif t == "END OPTIONS":
            block = False
        elif block and t.split()[:1] == ["Units"] and len(t.split()) > 1:
            out["units"] = t.split()[1]
        elif block and t in ("NumberPileIncrements", "IterationsLimit", "ConvergenceTolerance") and i + 1 < len(lines):
            out[t] = re.split(r"[\s,]+", lines[i + 1].strip())[0]
    return out


def render(lines, incs=None, iters=None, tol=None):
    """The deck with every value line of the three options in OPTIONS replaced."""
    lines = list(lines)
    block = False
    for i in range(len(lines) - 1):
        t = lines[i].strip()
        if t == "OPTIONS":
            block = True
        elif t == "END OPTIONS":
            block = False
        elif block:
            new = {"NumberPileIncrements": incs, "IterationsLimit": iters, "ConvergenceTolerance": tol}.get(t)
            if new is not None:
                lines[i + 1] = new if isinstance(new, str) else str(new)
    return "\n".join(lines) + "\n"


class Deck:
    def __init__(self, group, name, path):
        self.group, self.name, self.path = group, name, path
        self.lines = open(path, errors="replace").read().replace("\r\n", "\n").split("\n")
        while self.lines and self.lines[-1] == "":
            self.lines.pop()
        o = options(self.lines)
        self.units = "SI" if o["units"].upper() == "SI" else "USCS"
        self.skip = None
        try:
            self.incs = int(o["NumberPileIncrements"])
            self.iters = int(o["IterationsLimit"])
            self.tol = float(o["ConvergenceTolerance"].replace("D", "E").replace("d", "e"))
        except (KeyError, ValueError):
            self.skip = "no readable NumberPileIncrements, IterationsLimit or ConvergenceTolerance"
            return
        if self.tol <= 0:
            self.skip = "a tolerance not above 0"
            return
        self.tight_tol = "%.6E" % max(self.tol / TIGHTER, SMALLEST_TOLERANCE[self.units])
        words = self.lines[3].split() if len(self.lines) > 3 else []
        self.twin = None
        if words[:1] == ["ITER"]:
            self.twin = next((w.split("=", 1)[1] for w in words[1:] if w.startswith("twin=")), None)
        # The tree names a pile's unit twins twin_NAME_us.qin and twin_NAME_si.qin.
        si = path[:-len("_us.qin")] + "_si.qin"
        if (self.twin is None and group == "tree" and os.path.basename(path).startswith("twin_")
                and path.endswith("_us.qin") and os.path.exists(si)):
            self.twin = os.path.basename(si)


def tree_decks():
    out = []
    for top in ("examples", os.path.join("tests", "fixtures")):
        for d, _, files in os.walk(os.path.join(ROOT, top)):
            for f in files:
                if f.endswith(".qin"):
                    p = os.path.join(d, f)
                    out.append(("tree", os.path.relpath(p, ROOT), p))
    return sorted(out)


def folder_decks(folder):
    folder = os.path.abspath(folder)
    g = os.path.basename(folder.rstrip("/"))
    return sorted((g, g + "/" + f, os.path.join(folder, f)) for f in os.listdir(folder) if f.endswith(".qin"))


# ---------------------------------------------------------------- one run

LINE10 = re.compile(r"Line 10\(\s*\d+\)")
LINE10PO = re.compile(r"Line 10po\(\s*\d+\)")


def number(s):
    """A number of the output files: Fortran writes E or D before an exponent, and drops the letter
    of a three-digit one (1.0000000+300); anything else unreadable is a NaN."""
    s = s.replace("D", "E").replace("d", "e")
    try:
        return float(s)
    except ValueError:
        m = re.fullmatch(r"([-+]?[0-9.]+)([-+][0-9]+)", s)
        return float(m.group(1) + "E" + m.group(2)) if m else math.nan


def read_plot(path):
    """Cases {K: (completion code, [deflection strings])}, steps of a pushover, buckling trials."""
    cases, steps, trials, pushover, summary = {}, [], None, False, False
    cur = None
    with open(path, errors="replace") as f:
        for ln in f:
            j = ln.find("Line ")
            if j < 0:
                continue
            v, lab = ln[:j].split(), ln[j:]
            if lab.startswith("Line 9a"):
                cur = None
                k, code = int(v[0]), int(v[1])
                cases[k] = (code, [])
                if code == 1:
                    cur = cases[k][1]
            elif lab.startswith("Line 9po"):
                cur = None
                if int(v[1]) == 1:
                    steps.append([])
                    cur = steps[-1]
            elif LINE10.match(lab) or LINE10PO.match(lab):
                if cur is not None and len(v) > 1:
                    cur.append(v[1])
            else:
                cur = None
                if lab.startswith("Line 17a: Num. Buckling points"):
                    trials = int(v[0])
                elif lab.startswith("Line 16po"):
                    pushover = True
                elif lab.startswith("Line 16:"):
                    summary = True
    return cases, steps, trials, pushover, summary


def read_passes(path):
    """The last pass of each load case in the message file, and the cases in the order started."""
    passes, order, cur = {}, [], None
    if not os.path.exists(path):
        return passes, order
    with open(path, errors="replace") as f:
        for ln in f:
            if ln.startswith("Computing lateral response of pile for load number "):
                cur = int(ln.split()[-1])
                order.append(cur)
                passes[cur] = "-"
            elif ln.startswith("Computing "):
                cur = None
            elif cur is not None and ln.startswith("Iteration "):
                m = re.match(r"Iteration (\d+),", ln)
                if m:
                    passes[cur] = int(m.group(1))
    return passes, order


def push_at_limit(rpt):
    """Whether the largest pushover deflection the report echoes is at or beyond the deflection
    limit: error 48 then may be that limit, with the same box as the iterations'."""
    limit, push, block, rules = None, 0.0, False, 0
    for ln in rpt.split("\n"):
        if "Maximum allowable deflection" in ln:
            try:
                limit = number(ln.split()[-2])
            except (ValueError, IndexError):
                pass
        if "Control Data for Pushover Analysis" in ln:
            block, rules = True, 0
            continue
        if block and ln.startswith("-----"):
            rules += 1
            if rules == 2:
                block = False
        if block and "Maximum pushover pile-head deflection" in ln:
            try:
                push = max(push, abs(number(ln.split()[-2])))
            except (ValueError, IndexError):
                pass
        m = re.match(r"^\s*\d+\s+(-?[0-9.]+(?:[EeDd][-+]?\d+)?)\s*$", ln) if block else None
        if m:
            push = max(push, abs(number(m.group(1))))
    return limit is not None and push >= limit


def run(host, text, timeout):
    """One run of HOST on a deck text in a private folder: what it solved."""
    d = tempfile.mkdtemp(prefix="qconv_")
    r = {"result": None, "fail": None}
    try:
        with open(os.path.join(d, "x.qin"), "w") as f:
            f.write(text)
        try:
            p = subprocess.run([host, "x.qin"], cwd=d, capture_output=True, text=True, timeout=timeout,
                               errors="replace")
        except subprocess.TimeoutExpired:
            r["fail"] = "timeout"
            return r
        m = re.search(r"^result\s+(-?\d+)", p.stdout, re.M)
        if p.returncode < 0 or not m:
            r["fail"] = "crash"
            return r
        r["result"] = int(m.group(1))
        try:
            read_outputs(d, p, r)
        except (ValueError, IndexError, OSError) as e:
            r["fail"] = "unreadable outputs (%s)" % e
        return r
    finally:
        shutil.rmtree(d, ignore_errors=True)


def read_outputs(d, p, r):
    """What the run of process p in folder d solved, into r."""
    res = r["result"]
    err = {int(k): int(e) for k, e in re.findall(r"Load case (\d+) has no solution: runtime error (\d+)", p.stderr)}
    plt, rpt = os.path.join(d, "x.plt"), os.path.join(d, "x.rpt")
    cases, steps, trials, pushover, summary = read_plot(plt) if os.path.exists(plt) else ({}, [], None, False, False)
    passes, order = read_passes(os.path.join(d, "x.log"))
    report = open(rpt, errors="replace").read() if os.path.exists(rpt) else ""
    status = {}
    for k in sorted(set(cases) | set(err) | set(order)):
        if k in err:
            status[k] = "E%d" % err[k]
        elif k in cases and cases[k][0] == 1 and cases[k][1]:
            status[k] = "solved"
        elif k in cases:
            status[k] = "code%d" % cases[k][0]
        else:
            status[k] = "none"
    # An error that ends the run belongs to the load case under way, if one is.
    if 100 <= res < 300 and order and status.get(order[-1]) in ("none", None) and not pushover:
        status[order[-1]] = ("I%d" if res < 200 else "E%d") % (res % 100)
    r["cases"] = {k: (status[k], passes.get(k, "-"), cases[k][1] if status[k] == "solved" else None)
                  for k in status}
    if pushover:
        if summary and res < 200:
            ps = "complete"
        elif res == 248:
            ps = "E48d" if push_at_limit(report) else "E48"
        else:
            ps = ("I%d" if 100 <= res < 200 else "E%d") % (res % 100) if res >= 100 else "steps"
        r["pushover"] = (ps, len(steps), steps)
    r["trials"] = trials


# ---------------------------------------------------------------- the whole run

def last_place(s):
    """A unit in the last printed place of a number of the output files."""
    m = re.fullmatch(r"[-+]?\d*\.?(\d*)(?:[EeDd]?([-+]?\d+))?", s.strip())
    if not m:
        return 0.0
    return 10.0 ** (int(m.group(2) or 0) - len(m.group(1)))


def distance(a, b, scale=1.0):
    """Largest difference of two lists of deflection strings (b times scale) beyond what the
    rounding of their printed digits allows, and its 1-based node: the plot file prints eight
    digits, coarser than a tight tolerance where a pile deflects far."""
    if not a or not b or len(a) != len(b):
        return None
    best, node = -1.0, 0
    for i, (x, y) in enumerate(zip(a, b)):
        dx = abs(number(x) - number(y) * scale) - 0.5 * (last_place(x) + last_place(y) * scale)
        dx = max(dx, 0.0) if math.isfinite(dx) else math.nan
        if not dx <= best:  # a NaN is the largest
            best, node = dx, i + 1
    return best, node


def none_as_dash(v):
    return "-" if v is None else v


def fmt_dist(d, tol):
    if d is None:
        return "-", "-"
    return ("%.3f" % (d[0] / tol) if math.isfinite(d[0]) else "nan"), "node %d" % d[1]


def cmd_run(a):
    host = os.path.abspath(a.host)
    listed = [] if a.no_tree else tree_decks()
    for f in a.folders:
        listed += folder_decks(f)
    decks = [Deck(*x) for x in listed]
    sp = os.path.abspath(a.sweep)
    sweep = Deck("sweep", os.path.relpath(sp, ROOT) if sp.startswith(ROOT + os.sep) else sp, sp)
    if a.no_sweep:
        sweep.skip = "not asked"
    jobs = []   # (key, text); key = (deck index or "sweep", variant, incs)
    for i, d in enumerate(decks):
        if d.skip:
            continue
        for m in MULTIPLES:
            n = d.incs * m
            if n > MAX_INCREMENTS:
                continue
            jobs.append(((i, "given", m), render(d.lines, n)))
            jobs.append(((i, "tight", m), render(d.lines, n, TIGHT_ITERATIONS, d.tight_tol)))
        if d.twin:
            tp = os.path.join(os.path.dirname(d.path), d.twin)
            if os.path.exists(tp):
                d.twin_deck = Deck(d.group, d.twin, tp)
                jobs.append(((i, "twin", 1), "\n".join(d.twin_deck.lines) + "\n"))
    if not sweep.skip:
        for n in SWEEP:
            jobs.append((("sweep", "given", n), render(sweep.lines, n)))
    # The longest runs first, so that the processes end together.
    jobs.sort(key=lambda j: -(j[0][2] if j[0][0] == "sweep" else decks[j[0][0]].incs * j[0][2] * (3 if j[0][1] == "tight" else 1)))
    results, done, lock, start = {}, [0], threading.Lock(), time.time()

    def one(job):
        key, text = job
        r = run(host, text, a.timeout)
        with lock:
            results[key] = r
            done[0] += 1
            if done[0] % 200 == 0 or done[0] == len(jobs):
                print("%d of %d runs, %.0f s" % (done[0], len(jobs), time.time() - start), file=sys.stderr)

    print("%d decks, %d runs, %d at a time" % (len(decks), len(jobs), a.jobs), file=sys.stderr)
    with ThreadPoolExecutor(a.jobs) as ex:
        list(ex.map(one, jobs))
    elapsed = time.time() - start

    rows, answers = [], []
    for i, d in enumerate(decks):
        def row(mult, incs, kind, num, status, passes="-", t_status="-", t_passes="-", dist="-", note="-"):
            rows.append([d.group, d.name, str(mult), str(incs), kind, str(num), "-" if d.skip else "%.6g" % d.tol,
                         status, str(passes), t_status, str(t_passes), dist, note])
        if d.skip:
            row("-", "-", "skip", "-", d.skip)
            continue
        for m in MULTIPLES:
            n = d.incs * m
            if n > MAX_INCREMENTS:
                row(m, n, "skip", "-", "above %d increments" % MAX_INCREMENTS)
                continue
            g, t = results[(i, "given", m)], results[(i, "tight", m)]
            row(m, n, "run", "-", g["fail"] or str(g["result"]), t_status=t["fail"] or str(t["result"]))
            gc, tc = g.get("cases", {}), t.get("cases", {})
            for k in sorted(set(gc) | set(tc)):
                gs, gp, gy = gc.get(k, ("none", "-", None))
                ts, tp, ty = tc.get(k, ("none", "-", None))
                dist, note = fmt_dist(distance(gy, ty), d.tol)
                row(m, n, "case", k, gs, gp, ts, tp, dist, note)
                if gy:
                    answers.append("\t".join([d.name, str(m), "case", str(k), "given", ",".join(gy)]))
                if ty:
                    answers.append("\t".join([d.name, str(m), "case", str(k), "tight", ",".join(ty)]))
            if "pushover" in g or "pushover" in t:
                gs, gn, gsteps = g.get("pushover", ("none", 0, []))
                ts, tn, tsteps = t.get("pushover", ("none", 0, []))
                worst = None
                for s, (x, y) in enumerate(zip(gsteps, tsteps)):
                    dd = distance(x, y)
                    if dd and (worst is None or not dd[0] <= worst[0]):
                        worst = (dd[0], dd[1], s + 1)
                dist, note = fmt_dist(worst and worst[:2], d.tol)
                if worst:
                    note = "step %d %s" % (worst[2], note)
                row(m, n, "pushover", 0, gs, "%d steps" % gn, ts, "%d steps" % tn, dist, note)
            if g.get("trials") is not None or t.get("trials") is not None:
                row(m, n, "buckling", 0, "trials", none_as_dash(g.get("trials")), "trials", none_as_dash(t.get("trials")))
        if d.twin:
            w = results.get((i, "twin", 1))
            if w is None:
                row(1, d.incs, "skip", "-", "twin %s not found" % d.twin)
                continue
            g = results[(i, "given", 1)]
            # The twin's deflections in this deck's units.
            scale = 1.0 if d.twin_deck.units == d.units else (
                METRES_PER_INCH if d.units == "SI" else 1.0 / METRES_PER_INCH)
            gc, wc = g.get("cases", {}), w.get("cases", {})
            for k in sorted(set(gc) | set(wc)):
                gs, gp, gy = gc.get(k, ("none", "-", None))
                ws, wp, wy = wc.get(k, ("none", "-", None))
                dist, _ = fmt_dist(distance(gy, wy, scale), d.tol)
                row(1, d.incs, "twin", k, gs, gp, ws, wp, dist, d.twin)
    if not sweep.skip:
        for n in SWEEP:
            g = results[("sweep", "given", n)]
            ps, steps, _ = g.get("pushover", (g["fail"] or "none", 0, []))
            rows.append(["sweep", sweep.name, "-", str(n), "pushover", "0", "%.6g" % sweep.tol, ps,
                         "%d steps" % steps, "-", "-", "-", "-"])
    with open(a.output, "w") as f:
        f.write("\t".join(COLUMNS) + "\n")
        for r in rows:
            f.write("\t".join(r) + "\n")
    with gzip.open(a.output + ".answers.gz", "wt") as f:
        for ln in answers:
            f.write(ln + "\n")
    print(summary_text(load(a.output)))
    print("\n%d runs in %.0f s with %d at a time" % (len(jobs), elapsed, a.jobs))


# ---------------------------------------------------------------- summary

def load(path):
    with open(path) as f:
        head = f.readline().rstrip("\n").split("\t")
        return [dict(zip(head, ln.rstrip("\n").split("\t"))) for ln in f]


def want_of_iterations(r):
    return (r["kind"] == "case" and r["status"] == "E10") or (r["kind"] == "pushover" and r["status"] == "E48")


def solved(status):
    return status in ("solved", "complete")


def far(r):
    """Whether a solve stopped more than FAR tolerances from its tight run (a NaN is far)."""
    return solved(r["status"]) and r["dist"] != "-" and not float(r["dist"]) <= FAR


def percentile(values, q):
    """The q-quantile of sorted values, by the nearest rank."""
    if not values:
        return "-"
    return str(values[max(0, math.ceil(q * len(values)) - 1)])


def findings(rows):
    """The shortfalls of FILE's rows, each a list of lines."""
    distant, refused, flips, twins, lone = [], [], [], [], []
    solved_at = collections.defaultdict(list)
    for r in rows:
        if r["kind"] in ("case", "pushover") and r["group"] != "sweep":
            if solved(r["status"]):
                solved_at[(r["deck"], r["kind"], r["num"])].append(int(r["mult"]))
    for r in rows:
        what = "%s %s %s at %s increments" % (r["deck"], "case" if r["kind"] in ("case", "twin") else r["kind"],
                                              r["num"] if r["kind"] in ("case", "twin") else "", r["incs"])
        what = what.replace("  ", " ")
        if r["group"] == "sweep":
            continue
        if r["kind"] in ("case", "pushover") and far(r):
            distant.append((float(r["dist"]), "%s: %s tolerances from the tight run (%s; %s%s, tight %s)"
                            % (what, r["dist"], r["note"], r["passes"], " passes" if r["kind"] == "case" else "",
                               r["t_passes"])))
        if r["kind"] in ("case", "pushover") and solved(r["status"]) and not solved(r["t_status"]):
            lone.append("%s: %s%s, the tight run %s" % (what, r["passes"], " passes" if r["kind"] == "case" else "",
                                                       r["t_status"]))
        if want_of_iterations(r):
            why = []
            if solved(r["t_status"]):
                why.append("the tight run solves it (%s%s)" % (r["t_passes"], " passes" if r["kind"] == "case" else ""))
            coarse = [m for m in solved_at[(r["deck"], r["kind"], r["num"])] if m < int(r["mult"])]
            if coarse:
                why.append("solved at %s" % ", ".join("%dx" % m for m in coarse))
            if solved(r["t_status"]):
                refused.append("%s: %s; %s" % (what, r["status"], "; ".join(why)))
            if coarse:
                flips.append("%s: %s; %s" % (what, r["status"], "; ".join(why)))
        if r["kind"] == "twin":
            both = solved(r["status"]) and solved(r["t_status"])
            if not both and (solved(r["status"]) or solved(r["t_status"])):
                twins.append("%s: %s, its twin %s: %s" % (what, r["status"], r["note"], r["t_status"]))
            elif both and far(r):
                twins.append("%s: %s tolerances from its twin %s (%s and %s passes)"
                             % (what, r["dist"], r["note"], r["passes"], r["t_passes"]))
    distant.sort(key=lambda x: -x[0] if math.isfinite(x[0]) else -math.inf)
    return [x[1] for x in distant], refused, flips, twins, lone


def table(rows):
    """Rows of the summary table: label -> value per multiple and in all."""
    out = collections.OrderedDict()
    cols = [str(m) for m in MULTIPLES]

    def count(label, cond):
        out[label] = [sum(1 for r in rows if r["mult"] == c and cond(r)) for c in cols]
        out[label].append(sum(out[label]))

    case = lambda r: r["kind"] == "case"
    push = lambda r: r["kind"] == "pushover"
    count("runs (as given)", lambda r: r["kind"] == "run")
    count("  timed out or crashed (as given, tight)",
          lambda r: r["kind"] == "run" and (r["status"] in ("timeout", "crash") or r["t_status"] in ("timeout", "crash")))
    count("load cases", case)
    count("  solved", lambda r: case(r) and r["status"] == "solved")
    count("    more than 2 tolerances from the tight run", lambda r: case(r) and far(r))
    count("    solved, the tight run does not", lambda r: case(r) and r["status"] == "solved" and r["t_status"] != "solved")
    count("  refused, runtime error 10", lambda r: case(r) and r["status"] == "E10")
    count("    the tight run solves it", lambda r: case(r) and r["status"] == "E10" and r["t_status"] == "solved")
    count("  refused, other error", lambda r: case(r) and r["status"] not in ("solved", "E10"))
    for label, q in (("  passes of those solved: median", 0.5), ("  passes: 90th percentile", 0.9),
                     ("  passes: worst", 1.0)):
        vals = []
        for c in cols + [None]:
            p = sorted(int(r["passes"]) for r in rows if case(r) and r["status"] == "solved"
                       and r["passes"] != "-" and (c is None or r["mult"] == c))
            vals.append(percentile(p, q))
        out[label] = vals
    count("pushovers", push)
    count("  complete", lambda r: push(r) and r["status"] == "complete")
    count("    a step more than 2 tolerances from the tight run", lambda r: push(r) and far(r))
    count("    complete, the tight run is not", lambda r: push(r) and r["status"] == "complete" and r["t_status"] != "complete")
    count("  runtime error 48 (iterations)", lambda r: push(r) and r["status"] == "E48")
    count("    the tight run completes it", lambda r: push(r) and r["status"] == "E48" and r["t_status"] == "complete")
    count("  runtime error 48 at the deflection limit", lambda r: push(r) and r["status"] == "E48d")
    count("  other error", lambda r: push(r) and r["status"] not in ("complete", "E48", "E48d"))
    count("buckling analyses keeping fewer trials than tight",
          lambda r: r["kind"] == "buckling" and r["passes"].isdigit() and r["t_passes"].isdigit()
          and int(r["passes"]) < int(r["t_passes"]))
    return out


def twin_counts(rows):
    tw = [r for r in rows if r["kind"] == "twin"]
    both = [r for r in tw if r["status"] == "solved" and r["t_status"] == "solved"]
    one = [r for r in tw if (r["status"] == "solved") != (r["t_status"] == "solved")]
    apart = [r for r in both if far(r)]
    return len(tw), len(both), len(one), len(apart)


def sweep_line(rows):
    sw = [r for r in rows if r["group"] == "sweep"]
    if not sw:
        return None, [], None
    bad = [r["incs"] + ":" + r["status"] + "(" + r["passes"] + ")" for r in sw if r["status"] != "complete"]
    return "%d of %d meshes complete" % (len(sw) - len(bad), len(sw)), bad, sw[0]["deck"]


def summary_text(rows, brief=False):
    out = []
    groups = []
    for r in rows:
        if r["group"] not in groups and r["group"] != "sweep":
            groups.append(r["group"])
    decks = len({r["deck"] for r in rows if r["kind"] == "run"})
    out.append("Decks run: %d (%s)" % (decks, ", ".join(
        "%s %d" % (g, len({r["deck"] for r in rows if r["kind"] == "run" and r["group"] == g})) for g in groups)))
    t = table(rows)
    head = "%-54s" % "multiple of the increments" + "".join("%9s" % ("%dx" % m) for m in MULTIPLES) + "%9s" % "all"
    out.append(head)
    for label, vals in t.items():
        out.append("%-54s" % label + "".join("%9s" % v for v in vals))
    # Load cases of each source at every multiple: solved, refused by error 10, solved more than 2
    # tolerances from the tight run, refused though the tight run solves, solved then refused at a finer
    # mesh; the passes of those solved.
    out.append("\n%-16s%7s%8s%6s%6s%9s%7s%8s%6s%7s" % ("source", "decks", "solved", "E10", "far", "refused",
                                                       "flips", "median", "90%", "worst"))
    for g in groups:
        gr = [r for r in rows if r["group"] == g]
        tg = table(gr)
        distant, refused, flips, _, _ = findings(gr)
        out.append("%-16s%7d%8d%6d%6d%9d%7d%8s%6s%7s" % (
            g, len({r["deck"] for r in gr if r["kind"] == "run"}), tg["  solved"][-1],
            tg["  refused, runtime error 10"][-1], len(distant), len(refused), len(flips),
            tg["  passes of those solved: median"][-1], tg["  passes: 90th percentile"][-1],
            tg["  passes: worst"][-1]))
    n, both, one, apart = twin_counts(rows)
    out.append("\nTwin pairs (load cases at 1x): %d; both solved %d, one only %d, both solved and more than "
               "2 tolerances apart %d" % (n, both, one, apart))
    s = sweep_line(rows)
    if s[0]:
        out.append("Two-hinge pushover (%s) at 100 to 500 increments by 20: %s%s"
                   % (s[2], s[0], "; not: " + " ".join(s[1]) if s[1] else ""))
    distant, refused, flips, twins, lone = findings(rows)
    for title, items in (("Solved, more than 2 tolerances from the tight run", distant),
                         ("Solved, the tight run does not solve it", lone),
                         ("Refused for want of iterations, the tight run solves it", refused),
                         ("Solved at one mesh, refused for want of iterations at a finer one", flips),
                         ("Twins not both solved, or more than 2 tolerances apart", twins)):
        out.append("\n%s: %d" % (title, len(items)))
        if not brief:
            out += ["  " + x for x in items]
    return "\n".join(out)


def answers(path):
    out = {}
    if not os.path.exists(path):
        return out
    with gzip.open(path, "rt") as f:
        for ln in f:
            deck, m, kind, k, which, ys = ln.rstrip("\n").split("\t")
            out[(deck, m, kind, k, which)] = ys.split(",")
    return out


def cmd_compare(a):
    ra, rb = load(a.before), load(a.after)
    ta, tb = table(ra), table(rb)
    out = ["%-54s" % "before | after" + "".join("%12s" % ("%dx" % m) for m in MULTIPLES) + "%12s" % "all"]
    for label in ta:
        out.append("%-54s" % label + "".join("%12s" % ("%s|%s" % (x, y)) for x, y in zip(ta[label], tb[label])))
    for name, rows in (("before", ra), ("after", rb)):
        n, both, one, apart = twin_counts(rows)
        s = sweep_line(rows)
        out.append("%s: twins both solved %d of %d, one only %d, apart %d; two-hinge pushover %s%s"
                   % (name, both, n, one, apart, s[0], " (not: " + " ".join(s[1]) + ")" if s[1] else ""))
        distant, refused, flips, twins, lone = findings(rows)
        out.append("%s: far from the tight run %d, the tight run does not solve %d, refused though the tight run "
                   "solves %d, solved then refused at a finer mesh %d, twins %d"
                   % (name, len(distant), len(lone), len(refused), len(flips), len(twins)))
    key = lambda r: (r["deck"], r["mult"], r["incs"], r["kind"], r["num"])
    before = {key(r): r for r in ra if r["kind"] not in ("run", "skip")}
    changed = []
    for r in rb:
        if r["kind"] in ("run", "skip"):
            continue
        b = before.pop(key(r), None)
        if b is None:
            changed.append("  %s\t(none) -> %s" % (" ".join(key(r)), r["status"]))
        elif b["status"] != r["status"]:
            changed.append("  %s\t%s -> %s" % (" ".join(key(r)), b["status"], r["status"]))
    changed += ["  %s\t%s -> (none)" % (" ".join(k), b["status"]) for k, b in before.items()]
    out.append("\nOutcome changed (before -> after): %d" % len(changed))
    out += sorted(changed)
    # Passes of the load cases solved in both.
    pa = {key(r): int(r["passes"]) for r in ra if r["kind"] == "case" and r["status"] == "solved" and r["passes"] != "-"}
    fewer = same = more = sa = sb = 0
    for r in rb:
        k = key(r)
        if r["kind"] == "case" and r["status"] == "solved" and r["passes"] != "-" and k in pa:
            p = int(r["passes"])
            fewer += p < pa[k]
            same += p == pa[k]
            more += p > pa[k]
            sa += pa[k]
            sb += p
    out.append("\nLoad cases solved in both: %d; fewer passes after %d, as many %d, more %d; passes in all %d before, "
               "%d after" % (fewer + same + more, fewer, same, more, sa, sb))
    # Answers that moved.
    aa, ab = answers(a.before + ".answers.gz"), answers(a.after + ".answers.gz")
    tol = {r["deck"]: float(r["tol"]) for r in rb if r["tol"] != "-"}
    moved = []
    for (deck, m, kind, k, which), ys in ab.items():
        if which != "given" or (deck, m, kind, k, "given") not in aa:
            continue
        d = distance(aa[(deck, m, kind, k, "given")], ys)
        if d is None or d[0] <= FAR * tol[deck]:
            continue
        tb_ = distance(ys, ab.get((deck, m, kind, k, "tight")))
        ta_ = distance(aa[(deck, m, kind, k, "given")], aa.get((deck, m, kind, k, "tight")))
        tt = distance(aa.get((deck, m, kind, k, "tight")), ab.get((deck, m, kind, k, "tight")))
        f = lambda x: "-" if x is None else "%.2f" % (x[0] / tol[deck])
        moved.append((d[0] / tol[deck], "  %s %sx case %s: moved %.2f tolerances (node %d); from its own tight run: "
                      "before %s, after %s; the two tight runs %s apart"
                      % (deck, m, k, d[0] / tol[deck], d[1], f(ta_), f(tb_), f(tt))))
    moved.sort(key=lambda x: -x[0])
    out.append("\nAnswers moved by more than 2 tolerances: %d%s" % (
        len(moved), "" if aa or not ab else " (no answers file beside BEFORE)"))
    out += [x[1] for x in moved]
    print("\n".join(out))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    sub = ap.add_subparsers(dest="cmd", required=True)
    r = sub.add_parser("run")
    r.add_argument("-j", "--jobs", type=int, default=1)
    r.add_argument("-o", "--output", default="convergence.tsv")
    r.add_argument("--sweep", default=os.path.join(ROOT, SWEEP_DECK))
    r.add_argument("--timeout", type=float, default=600.0)
    r.add_argument("--no-tree", action="store_true", help="only the FOLDERs' decks (and the sweep)")
    r.add_argument("--no-sweep", action="store_true", help="without the two-hinge pushover's meshes")
    r.add_argument("host")
    r.add_argument("folders", nargs="*")
    s = sub.add_parser("summary")
    s.add_argument("file")
    c = sub.add_parser("compare")
    c.add_argument("before")
    c.add_argument("after")
    a = ap.parse_args()
    if a.cmd == "run":
        cmd_run(a)
    elif a.cmd == "summary":
        print(summary_text(load(a.file)))
    else:
        cmd_compare(a)


if __name__ == "__main__":
    main()
