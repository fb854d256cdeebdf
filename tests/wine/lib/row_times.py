#!/usr/bin/env python3
"""Where a Wine row's time goes.

    row_times.py record NAME RUN RC < MARKS    one line for one run of a row
    row_times.py summary LOG                   what a stage's runs add up to

MARKS are the lines "SECONDS WHAT..." that the row runner (row.sh) and the
bench (scripts/wine-env/times.sh) leave as a run goes: run-start, the
bench's steps (bench-start, display-up, prefix-ready, server-start/-end,
version-start/-end, import-start/-end, served-start/-up), each check, and
bench-stop/-stopped, run-end.

A run falls into three parts: the bench (from its start to the first check:
the script's own start, the display, the prefix, the server, the version
change and registry imports, the kept programs' start, and the rest, which
is mostly the program's own start), the checks (to the bench's stop; the
bench's steps that a row takes between its checks, such as a version change
for the next page, are told apart) and the end (the prefix's processes
ended, the display and the prefix gone).
"""
import sys

STEPS = (  # name, start mark, end mark
    ("server", "server-start", "server-end"),
    ("version", "version-start", "version-end"),
    ("imports", "import-start", "import-end"),
    ("served", "served-start", "served-up"),
)
BENCH_PARTS = ("start", "display", "prefix", "server", "version", "imports", "served", "rest")
FIELDS = ("total", "bench") + BENCH_PARTS + ("checks", "checks_bench", "end")


def read_marks(lines):
    marks = []
    for line in lines:
        parts = line.split()
        if len(parts) < 2:
            continue
        try:
            marks.append((float(parts[0]), parts[1]))
        except ValueError:
            continue
    return marks


def first(marks, what, after=float("-inf")):
    return next((t for t, w in marks if w == what and t >= after), None)


def intervals(marks, start, end):
    """The [start, end] intervals of one kind of step, outermost only."""
    found, depth, began = [], 0, None
    for t, w in marks:
        if w == start:
            if depth == 0:
                began = t
            depth += 1
        elif w == end and depth > 0:
            depth -= 1
            if depth == 0:
                found.append((began, t))
    return found


def overlap(spans, lo, hi):
    return sum(max(0.0, min(b, hi) - max(a, lo)) for a, b in spans)


def record(marks):
    t0 = first(marks, "run-start")
    t_end = first(marks, "run-end")
    if t0 is None or t_end is None:
        return None
    check = first(marks, "check")
    bench_end = check if check is not None else t_end
    stop = first(marks, "bench-stop", after=bench_end)
    if stop is None:
        stop = t_end
    spans = {name: intervals(marks, s, e) for name, s, e in STEPS}
    # A version change imports its keys itself: counted as the change.
    spans["imports"] = [(a, b) for a, b in spans["imports"]
                        if not any(va <= a and b <= vb for va, vb in spans["version"])]
    r = dict.fromkeys(FIELDS, 0.0)
    r["total"] = t_end - t0
    r["bench"] = bench_end - t0
    bench_start = first(marks, "bench-start")
    display = first(marks, "display-up")
    prefix = first(marks, "prefix-ready")
    if bench_start is not None and bench_start <= bench_end:
        r["start"] = bench_start - t0
        if display is not None and display <= bench_end:
            r["display"] = display - bench_start
            if prefix is not None and prefix <= bench_end:
                r["prefix"] = prefix - display
    for name in ("server", "version", "imports", "served"):
        r[name] = overlap(spans[name], t0, bench_end)
    r["rest"] = r["bench"] - sum(r[p] for p in BENCH_PARTS if p != "rest")
    if check is not None:
        r["checks"] = stop - check
        r["checks_bench"] = sum(overlap(spans[n], check, stop) for n in ("server", "version", "imports", "served"))
    r["end"] = t_end - stop
    return r


def cmd_record(name, run, rc):
    r = record(read_marks(sys.stdin))
    if r is None:
        return
    print(" ".join([name, run, rc] + ["%s=%.1f" % (f, max(0.0, r[f])) for f in FIELDS]))


def cmd_summary(path):
    rows = []
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            for line in f:
                parts = line.split()
                if len(parts) < 4:
                    continue
                values = dict(p.split("=", 1) for p in parts[3:] if "=" in p)
                rows.append((parts[0], {k: float(v) for k, v in values.items()}))
    except OSError:
        return
    if not rows:
        return
    total = {f: sum(v.get(f, 0.0) for _, v in rows) for f in FIELDS}
    names = {n for n, _ in rows}
    bench = ", ".join("%s %.0f" % (p, total[p]) for p in BENCH_PARTS)
    print("row times: %d row(s), %d run(s), %.0f s in all: bench %.0f s (%s), checks %.0f s "
          "(of which the bench's steps %.0f s), end %.0f s" %
          (len(names), len(rows), total["total"], total["bench"], bench, total["checks"], total["checks_bench"],
           total["end"]))
    per_row = {}
    for n, v in rows:
        per_row[n] = per_row.get(n, 0.0) + v.get("total", 0.0)
    longest = sorted(per_row.items(), key=lambda kv: -kv[1])[:5]
    print("row times: the longest: " + ", ".join("%s %.0f s" % kv for kv in longest))


def main(argv):
    if len(argv) == 5 and argv[1] == "record":
        cmd_record(argv[2], argv[3], argv[4])
    elif len(argv) == 3 and argv[1] == "summary":
        cmd_summary(argv[2])
    else:
        sys.stderr.write(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
