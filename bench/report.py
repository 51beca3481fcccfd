#!/usr/bin/env python3
"""Turns one run of the benchmarks into the table of figures and limits.

Reads the JSON files scripts/bench.sh left in RESULTS, prints one Markdown
table (each figure of ours beside its limit, measured in the same run, and
their ratio) and writes the data files the plots are drawn from.
Usage: report.py RESULTS
"""

import json
import statistics
import sys
from pathlib import Path

STEP_BUDGET_US = 1e6 / 120.0


def medians(path):
    """Median real and CPU time per benchmark, in the file's own units."""
    runs = {}
    for bench in json.loads(Path(path).read_text())["benchmarks"]:
        if bench.get("run_type") == "aggregate" and bench.get("aggregate_name") != "median":
            continue
        if bench.get("error_occurred"):
            sys.exit(f"{bench['run_name']}: {bench.get('error_message')}")
        name = bench["run_name"]
        runs.setdefault(name, {"real": [], "cpu": [], "unit": bench["time_unit"], "counters": bench})
        if bench.get("run_type") == "aggregate":
            runs[name]["median"] = (bench["real_time"], bench["cpu_time"])
        else:
            runs[name]["real"].append(bench["real_time"])
            runs[name]["cpu"].append(bench["cpu_time"])
    result = {}
    for name, run in runs.items():
        if "median" in run:
            real, cpu = run["median"]
        else:
            real, cpu = statistics.median(run["real"]), statistics.median(run["cpu"])
        result[name] = {"real": real, "cpu": cpu, "unit": run["unit"], "counters": run["counters"]}
    return result


def to_ms(value, unit):
    return value * {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[unit]


def to_us(value, unit):
    return to_ms(value, unit) * 1e3


def verdict(ratio, goal, strict=False):
    met = ratio < goal if strict else ratio <= goal
    return "met" if met else "MISSED"


# The Xlib calls CountXCalls names; the xcb ones count every reply waited for.
XLIB_CALLS = ("XQueryKeymap", "XQueryPointer", "XGetInputFocus", "XSync", "XGetWindowAttributes", "XGetGeometry",
              "XTranslateCoordinates", "XGetWindowProperty", "XInternAtom")
XCB_CALLS = ("xcb_wait_for_reply", "xcb_wait_for_reply64", "xcb_request_check")


def x_call_rows(results):
    """The waiting calls to the X server counted in the game while it was
    played (bench/count_x_calls.sh): per playing step, and per frame drawn
    meanwhile, from the difference of the two snapshots around the counted
    time."""
    snapshots = results / "xcalls.jsonl"
    playing = results / "xcalls_playing.txt"
    if not snapshots.exists() or not playing.exists():
        return [("2", "  waiting X calls per playing step, counted in the game: not counted (see stderr.log)",
                 "-", "0 expected", "-", "(detail)", "")]
    first, last = [json.loads(line) for line in snapshots.read_text().splitlines()[:2]]
    shown = dict(line.split(": ", 1) for line in playing.read_text().splitlines())
    if shown["in game after"] != "yes":
        return [("2", "  waiting X calls per playing step, counted in the game: the game screen had gone",
                 "-", "0 expected", "-", "(detail)", "")]
    steps = last["steps"] - first["steps"]
    frames = last["frames"] - first["frames"]

    def counted(phase, calls):
        return {call: last[phase][call] - first[phase][call] for call in calls}

    step_xlib = counted("step", XLIB_CALLS)
    step_xcb = counted("step", XCB_CALLS)
    frame_xlib = counted("frame", XLIB_CALLS)
    frame_xcb = counted("frame", XCB_CALLS)
    made = ", ".join(f"{call} {count / frames:.2f}" for call, count in frame_xlib.items() if count) or "none"
    return [
        ("2", f"  waiting X calls per playing step, counted in the game ({steps} steps in {shown['seconds']} s "
              f"of play; replies waited for: {sum(step_xcb.values())})",
         f"{sum(step_xlib.values()) / steps:.2f}", "0 expected", f"{sum(step_xlib.values())} / {steps} steps",
         "(detail)", ""),
        ("2", f"    in its {frames} frames meanwhile, the renderer's, per frame: {made}; "
              f"replies {sum(frame_xcb.values()) / frames:.2f}",
         f"{sum(frame_xlib.values()) / frames:.2f}", "(not the game's)", f"{sum(frame_xlib.values())} / {frames} frames",
         "(detail)", ""),
    ]


def percentile(values, share):
    """The value below which `share` of the sorted values lie (nearest rank)."""
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


def markdown(table):
    widths = [max(len(line[i]) for line in table) for i in range(len(table[0]))]
    return "\n".join("| " + " | ".join(cell.ljust(width) for cell, width in zip(line, widths)) + " |"
                     for line in table)


CAP_MS = 1000.0 / 60.0
PACES = (("none", "no option, in front"), ("max-fps-60", "--max-fps 60"), ("vsync", "--vsync (paced by the clock here)"),
         ("unfocused", "no option, another program has the keyboard"))
# Without the keyboard a game pauses itself: that screen is the pause screen.
UNFOCUSED_GAME = "no option, another program has the keyboard (the game paused itself)"
SCREENS = (("menu", "main menu"), ("options", "options (a cheap frame)"), ("game", "game"), ("pause", "pause"))
# The goals: a share of the processor time of no option in front.
PACE_GOALS = {"unfocused": 0.1, "max-fps-60": 1.0 / 3.0}


def pacing_tables(results):
    """The frames a second and processor time of each pace on each screen
    (bench/frame_pacing.sh), the gaps between frames at the cap, and how
    finely the system sleeps (zarkovia_bench_sleep). Writes the plots' data;
    returns the Markdown tables, or nothing when the pace was not measured."""
    runs_path = results / "pacing.jsonl"
    if not runs_path.exists():
        return []
    # The rounds pooled: their seconds, processor seconds and frames added up.
    runs = {}
    for run in map(json.loads, runs_path.read_text().splitlines()):
        pooled = runs.setdefault((run["pace"], run["screen"]),
                                 {"seconds": 0.0, "cpu_s": 0.0, "xserver_cpu_s": 0.0, "frames": 0, "gaps_ms": []})
        for key in ("seconds", "cpu_s", "frames", "gaps_ms"):
            pooled[key] += run[key]
        pooled["xserver_cpu_s"] = None if run["xserver_cpu_s"] is None else pooled["xserver_cpu_s"] + run["xserver_cpu_s"]

    header = ("Screen", "Pace", "Frames a second", "Game, processor s/s", "Game, processor ms per frame",
              "X server, processor s/s", "Share of no option", "Goal", "")
    table = [header, tuple("---" for _ in header)]
    with open(results / "pacing_cpu.dat", "w") as out:
        out.write("screen " + " ".join(f'"{label}"' for _, label in PACES) + "\n")
        for screen, screen_label in SCREENS:
            free = runs.get(("none", screen))
            cells = []
            for pace, pace_label in PACES:
                run = runs.get((pace, screen))
                if run is None:
                    cells.append("?")
                    continue
                cpu = run["cpu_s"] / run["seconds"]
                cells.append(f"{cpu:.4f}")
                xserver = "-" if run["xserver_cpu_s"] is None else f"{run['xserver_cpu_s'] / run['seconds']:.3f}"
                share = cpu / (free["cpu_s"] / free["seconds"]) if free and free["cpu_s"] > 0 else None
                goal = PACE_GOALS.get(pace)
                # The options screen shows what a cheap frame (a graphics
                # card's) makes of the goals; the others are judged.
                judged = goal is not None and share is not None and screen != "options"
                per_frame = f"{run['cpu_s'] * 1000 / run['frames']:.2f}" if run["frames"] else "-"
                if pace == "unfocused" and screen == "game":
                    pace_label = UNFOCUSED_GAME
                table.append((screen_label, pace_label, f"{run['frames'] / run['seconds']:.1f}", f"{cpu:.3f}", per_frame, xserver,
                              "-" if share is None or pace == "none" else f"{share:.3f}",
                              f"<= {goal:.2f}" if goal else "", verdict(share, goal) if judged else ""))
            out.write(f'"{screen_label}" ' + " ".join(cells) + "\n")
    tables = [markdown(table)]

    # The gaps between frames at the cap, where the game could draw faster.
    header = ("Screen", "Frames a second, no option", "Median gap", "90th percentile", "99th percentile", "Longest",
              "Goal (median within 1 %, 99th within 2 ms of 16.67 ms)", "")
    table = [header, tuple("---" for _ in header)]
    for screen, screen_label in SCREENS:
        run, free = runs.get(("max-fps-60", screen)), runs.get(("none", screen))
        if not run or not run["gaps_ms"]:
            continue
        gaps = run["gaps_ms"]
        median, p99 = percentile(gaps, 0.5), percentile(gaps, 0.99)
        free_rate = free["frames"] / free["seconds"] if free else 0.0
        if free_rate > 66:
            met = abs(median - CAP_MS) <= 0.01 * CAP_MS and abs(p99 - CAP_MS) <= 2.0
            judgement = "met" if met else "MISSED"
        else:
            judgement = "(draws fewer than 60 here)"
        table.append((screen_label, f"{free_rate:.1f}", f"{median:.2f} ms", f"{percentile(gaps, 0.9):.2f} ms",
                      f"{p99:.2f} ms", f"{max(gaps):.2f} ms", judgement if judgement.startswith("(") else "",
                      "" if judgement.startswith("(") else judgement))
    tables.append(markdown(table))

    sleep_path = results / "sleep.jsonl"
    cdf = {}
    if sleep_path.exists():
        header = ("Sleep asked", "sf::sleep late, median", "99th percentile", "Platform::SleepFor late, median",
                  "99th percentile")
        table = [header, tuple("---" for _ in header)]
        sleeps, pacers = {}, {}
        for entry in map(json.loads, sleep_path.read_text().splitlines()):
            if "sleep" in entry:
                sleeps[(entry["sleep"], entry["asked_ms"])] = entry["late_ms"]
            else:
                pacers[entry["pacer"]] = entry["intervals_ms"]
        for asked in sorted({asked for _, asked in sleeps}):
            media, game = sleeps.get(("sf::sleep", asked)), sleeps.get(("Platform::SleepFor", asked))
            table.append((f"{asked:g} ms", f"{percentile(media, 0.5):.3f} ms", f"{percentile(media, 0.99):.3f} ms",
                          f"{percentile(game, 0.5):.3f} ms", f"{percentile(game, 0.99):.3f} ms"))
        tables.append(markdown(table))
        header = ("3 ms frames capped at 60", "Median gap", "99th percentile", "Longest", "Within 1 ms of 16.67 ms")
        table = [header, tuple("---" for _ in header)]
        for name, gaps in pacers.items():
            near = sum(abs(gap - CAP_MS) <= 1.0 for gap in gaps) / len(gaps)
            table.append((name, f"{percentile(gaps, 0.5):.3f} ms", f"{percentile(gaps, 0.99):.3f} ms",
                          f"{max(gaps):.3f} ms", f"{near * 100:.1f} %"))
            cdf[f"{name}, 3 ms frames"] = gaps
        tables.append(markdown(table))
    # The game's own frames where it could draw faster than the cap.
    for screen, screen_label in SCREENS:
        run, free = runs.get(("max-fps-60", screen)), runs.get(("none", screen))
        if run and run["gaps_ms"] and free and free["frames"] / free["seconds"] > 66:
            cdf[f"the game, {screen_label}"] = run["gaps_ms"]
    # One block per series: the gaps sorted, beside the share of frames at
    # or below each.
    with open(results / "pacing_gaps.dat", "w") as out:
        for name, gaps in cdf.items():
            out.write(f'gap "{name}"\n')
            ordered = sorted(gaps)
            for i, gap in enumerate(ordered):
                out.write(f"{gap:.4f} {(i + 1) / len(ordered):.5f}\n")
            out.write("\n\n")
    return tables


def game_rows(results):
    """Rows 1 to 5."""
    rows = []
    # 1. Reading the packed backdrop: CPU time of the reading thread (the
    # kernel's copy out of the page cache included), not disturbed by other
    # work on the machine.
    read = medians(results / "read.json")
    ours = to_ms(read["ReadPackedImage"]["cpu"], read["ReadPackedImage"]["unit"])
    least = to_ms(read["ReadOnceAndCopy"]["cpu"], read["ReadOnceAndCopy"]["unit"])
    rows.append(("1", "Read the packed 1920 x 1080 backdrop (ReadPackedImage)", f"{ours:.2f} ms",
                 f"{least:.2f} ms: one read + one copy into sf::Image", ours / least, "<= 1.2",
                 verdict(ours / least, 1.2)))

    # 2. One playing step, wall time, in the quiet and the loaded run.
    step = medians(results / "step.json")
    loaded_path = results / "step_loaded.json"
    loaded = medians(loaded_path) if loaded_path.exists() else {}
    budget = f"{STEP_BUDGET_US:.0f} us"

    def real_load(runs, prefix):
        run = next((run for name, run in runs.items() if name.startswith(prefix)), None)
        return None if run is None else to_us(run["real"], run["unit"])

    def step_row(label, cost, limit=budget, goal="(detail)", judged=False):
        rows.append(("2", label, f"{cost:.1f} us", limit, cost / STEP_BUDGET_US, goal,
                     verdict(cost / STEP_BUDGET_US, 0.01, strict=True) if judged else ""))

    # The same step with the emulated pad plugged in and held (left stick
    # right, A), each in its own process beside the run without it.
    def with_pad(name):
        path = results / f"{name}.json"
        if not path.exists():
            return {}
        runs = medians(path)
        for run_name, run in runs.items():
            if run["counters"].get("pads", 0) < 1:
                sys.exit(f"{path}: {run_name} ran without a pad connected")
        return runs

    pad = with_pad("step_pad")
    pad_loaded = with_pad("step_pad_loaded")
    for title, runs, pad_runs in (("quiet run", step, pad),
                                  ("loaded run, a busy loop per core beside it", loaded, pad_loaded)):
        cost = real_load(runs, "GameStep/real_load/")
        if cost is not None:
            step_row(f"Game step, real load (12 rocks, 4 bullets), {title}", cost,
                     f"{budget}: the step budget, 1/120 s", "< 1 %", judged=True)
        cost = real_load(pad_runs, "GameStep/real_load/")
        if cost is not None:
            step_row(f"Game step, real load, a pad connected (left stick right, A held), {title}", cost,
                     f"{budget}: the step budget, 1/120 s", "< 1 %", judged=True)
        if runs is step:
            rows.extend(x_call_rows(results))
    # The real load's step with the window's input, quiet and loaded, as
    # points beside the stress curves.
    with open(results / "step_real.dat", "w") as out:
        out.write("# run rocks*bullets step_us\n")
        for title, runs in (("quiet", step), ("loaded", loaded)):
            cost = real_load(runs, "GameStep/real_load/")
            if cost is not None:
                out.write(f"{title} {12 * 4} {cost:.3f}\n")
    for title, runs in (("quiet", step), ("loaded", loaded)):
        cost = real_load(runs, "GameStep/real_load_keys_in_memory/")
        if cost is not None:
            step_row(f"  same, input scripted in memory (no window polled), {title}", cost)
    for title, runs in (("quiet", step), ("loaded", loaded)):
        cost = real_load(runs, "GameStep/real_load_in_loop/")
        if cost is not None:
            step_row(f"  same in the game's loop, a frame every 2 steps, {title}", cost)
    for title, runs in (("quiet", step), ("loaded", loaded)):
        cost = real_load(runs, "KeyQuestion")
        if cost is not None:
            step_row(f"  one key question to the X server (sf::Keyboard::isKeyPressed), what each old question cost, {title}", cost)

    plot = []
    for name, run in step.items():
        if name.startswith("GameStep/stress_keys_in_memory/"):
            plot.append((int(run["counters"]["rocks"]), int(run["counters"]["bullets"]), to_us(run["real"], run["unit"])))
    plot.sort()
    with open(results / "step_cost.dat", "w") as out:
        out.write("# rocks bullets rocks*bullets step_us budget_share\n")
        for bullets in sorted({b for _, b, _ in plot}):
            # Each block opens with a header line: its title in the plot.
            out.write(f'rocks "{bullets} bullets" pairs step_us share\n')
            for rocks, b, cost in plot:
                if b == bullets:
                    out.write(f"{rocks} {b} {rocks * b} {cost:.3f} {cost / STEP_BUDGET_US:.6f}\n")
            out.write("\n\n")
    for rocks, bullets, cost in plot:
        if (rocks, bullets) in ((300, 300), (1000, 1000), (3000, 3000)):
            rows.append(("2", f"Game step, stress ({rocks} rocks x {bullets} bullets, input in memory)", f"{cost:.0f} us",
                         f"{STEP_BUDGET_US:.0f} us", cost / STEP_BUDGET_US, "(plot)", ""))

    # 3. One frame of each screen against the bare frame, wall time.
    frame = medians(results / "frame.json")
    screens = ["menu", "options", "game", "gameover", "pause"]
    labels = {"menu": "main menu", "options": "options", "game": "game, full sky", "gameover": "game over",
              "pause": "pause"}
    with open(results / "frames.dat", "w") as out:
        out.write("# screen ours_ms bare_ms\n")
        for screen in screens:
            counters = next(run for name, run in frame.items() if name.startswith(f"Frame/{screen}/"))["counters"]
            ours, bare = counters["ours_ms"], counters["bare_ms"]
            # The CPU time of the whole process (rendering thread included)
            # moves far less with other work on the machine than wall time.
            cpu = counters["ours_cpu_ms"] / counters["bare_cpu_ms"]
            out.write(f'"{labels[screen]}" {ours:.3f} {bare:.3f}\n')
            rows.append(("3", f"Frame: {labels[screen]} (CPU time ratio {cpu:.3f})", f"{ours:.2f} ms",
                         f"{bare:.2f} ms: bare SFML frame", ours / bare, "<= 1.1", verdict(ours / bare, 1.1)))
    # The same game frame with the layout scaled into larger windows.
    scaled = medians(results / "frame_scaled.json")
    for size in ("2560x1440", "3840x2160"):
        counters = next(run for name, run in scaled.items() if name.startswith(f"Frame/game@{size}/"))["counters"]
        ours, bare = counters["ours_ms"], counters["bare_ms"]
        cpu = counters["ours_cpu_ms"] / counters["bare_cpu_ms"]
        label = size.replace("x", " x ")
        rows.append(("3", f"Frame: game, full sky, {label} window (CPU time ratio {cpu:.3f})", f"{ours:.2f} ms",
                     f"{bare:.2f} ms: bare SFML frame, same view", ours / bare, "<= 1.1", verdict(ours / bare, 1.1)))

    # 4 and 5. Whole processes.
    process = json.loads((results / "process.json").read_text())
    ours = statistics.median(process["startup_ms_game"])
    bare = statistics.median(process["startup_ms_bare"])
    rows.append(("4", "Start-up to the first main-menu frame", f"{ours:.0f} ms",
                 f"{bare:.0f} ms: bare program, same window and files", ours / bare, "<= 1.2",
                 verdict(ours / bare, 1.2)))
    ours = statistics.median(process["peak_rss_kib_game"]) / 1024.0
    bare = statistics.median(process["peak_rss_kib_bare"]) / 1024.0
    rows.append(("5", "Peak resident memory during a game", f"{ours:.1f} MiB",
                 f"{bare:.1f} MiB: bare program, same assets", ours / bare, "<= 1.2", verdict(ours / bare, 1.2)))

    return rows


# The frames around each press of C (bench/capture_frames.sh): the window's
# runs by name, as scripts/bench.sh makes them.
CAPTURE_RUNS = (("capture_1080_quiet", "1920 x 1080", "quiet run"),
                ("capture_1080_loaded", "1920 x 1080", "loaded run, a busy loop per core beside it"),
                ("capture_2160_quiet", "3840 x 2160", "quiet run"),
                ("capture_2160_loaded", "3840 x 2160", "loaded run, a busy loop per core beside it"))
BEFORE_PRESS_S = 1.0
AFTER_PRESS_S = 0.5


def moment_gaps(times, moment):
    """Around one moment: the median gap between frames in the second before
    it, the longest gap that ends after it and begins within the half second
    after it (the gap that spans the moment included: a stall that begins in
    the half second counts however long it lasts), and every gap from a
    second before to half a second after, for the plot. None without frames
    on both sides."""
    pairs = list(zip(times, times[1:]))
    before = [(b - a) * 1e3 for a, b in pairs if moment - BEFORE_PRESS_S <= a and b < moment]
    after = [(b - a) * 1e3 for a, b in pairs if moment < b and a <= moment + AFTER_PRESS_S]
    if not before or not after:
        return None
    around = [((b - moment) * 1e3, (b - a) * 1e3) for a, b in pairs
              if moment - BEFORE_PRESS_S <= b and a <= moment + AFTER_PRESS_S]
    median = statistics.median(before)
    return {"median_before": median, "longest_after": max(after), "extra": max(after) - median, "around": around}


def capture_run(results, name):
    """One run of bench/capture_frames.sh: the facts it noted, and the gaps
    around its presses of C and around the moments between them without a
    press. None when the run did not take place."""
    files = {ext: results / f"{name}.{ext}" for ext in ("frames", "presses", "controls", "txt")}
    if not all(file.exists() for file in files.values()):
        return None
    facts = dict(line.split(": ", 1) for line in files["txt"].read_text().splitlines())
    times = [int(line.split()[1]) / 1e9 for line in files["frames"].read_text().splitlines() if line.strip()]

    def around(kind):
        moments = [int(line) / 1e9 for line in files[kind].read_text().split()]
        return [gaps for gaps in (moment_gaps(times, moment) for moment in moments) if gaps is not None]

    return {"facts": facts, "presses": around("presses"), "controls": around("controls")}


def capture_rows(results):
    """Row 6: a screen capture costs the frame that takes it no more than one
    step beyond a frame that does not."""
    rows = []
    budget_ms = STEP_BUDGET_US / 1e3
    with open(results / "capture_gaps.dat", "w") as plot:
        plot.write("# ms_after_press gap_ms, one block a run: its median press\n")
        for name, size, title in CAPTURE_RUNS:
            run = capture_run(results, name)
            if run is None:
                continue
            facts, presses, controls = run["facts"], run["presses"], run["controls"]
            if facts.get("in game after") != "yes" or not presses or not controls:
                rows.append(("6", f"Frame gap after a press of C, {size} window, {title}: the game screen had gone",
                             "-", "-", "-", "<= 100 %", ""))
                continue
            press = statistics.median(gaps["extra"] for gaps in presses)
            control = statistics.median(gaps["extra"] for gaps in controls)
            rows.append(("6", f"Frame gap after a press of C, {size} window, {title}: the longest gap in the half "
                              f"second after a press beyond the median gap in the second before it, median of "
                              f"{len(presses)} presses ({facts['captures']} captures written)",
                         f"+{press:.1f} ms (no press: +{control:.1f} ms)", f"+{budget_ms:.2f} ms beyond no press",
                         (press - control) / budget_ms, "<= 100 %", verdict((press - control) / budget_ms, 1.0)))
            worst = max(presses, key=lambda gaps: gaps["extra"])
            calm = max(controls, key=lambda gaps: gaps["extra"])
            # The first press of a fresh game is the one a player meets first:
            # held to the goal on its own, not hidden in the median.
            first = presses[0]
            rows.append(("6", f"Frame gap after the first press of C of a fresh game, {size} window, {title}",
                         f"+{first['extra']:.1f} ms ({first['longest_after']:.1f} ms after, "
                         f"{first['median_before']:.1f} ms before; no press: +{control:.1f} ms)",
                         f"+{budget_ms:.2f} ms beyond no press", (first["extra"] - control) / budget_ms, "<= 100 %",
                         verdict((first["extra"] - control) / budget_ms, 1.0)))
            rows.append(("6", f"  the worst press, and the worst moment without one, {title}",
                         f"+{worst['extra']:.1f} ms (no press: +{calm['extra']:.1f} ms)",
                         f"+{budget_ms:.2f} ms", (worst["extra"] - calm["extra"]) / budget_ms, "(detail)", ""))
            median_press = sorted(presses, key=lambda gaps: gaps["extra"])[len(presses) // 2]
            plot.write(f'ms "{size}, {title.split(",")[0]}" gap\n')
            for at, gap in median_press["around"]:
                plot.write(f"{at:.2f} {gap:.3f}\n")
            plot.write("\n\n")

    # The parts, in-process: the step's read-back, the copy through a
    # texture it replaces, and the worker's encoding.
    for file, size in (("capture.json", "1920 x 1080"), ("capture_large.json", "3840 x 2160")):
        path = results / file
        if not path.exists():
            continue
        runs = medians(path)

        def run(prefix):
            return next((run for name, run in runs.items() if name.startswith(prefix)), None)

        read, texture, encode = run("Capture/read_back@"), run("Capture/texture_copy@"), run("Capture/encode@")
        read_ms, texture_ms = to_ms(read["real"], read["unit"]), to_ms(texture["real"], texture["unit"])
        rows.append(("6", f"  {size}: the step's read-back of the shown frame (glReadPixels into kept memory)",
                     f"{read_ms:.2f} ms", f"{budget_ms:.2f} ms", read_ms / budget_ms, "(detail)", ""))
        rows.append(("6", f"  {size}: a copy through a texture instead (update + copyToImage, the old way)",
                     f"{texture_ms:.2f} ms", f"{budget_ms:.2f} ms", texture_ms / budget_ms, "(detail)", ""))
        counters = encode["counters"]
        rows.append(("6", f"  {size}: libjpeg-turbo's encoding on the worker; {counters['bytes'] / 1024:.0f} KiB, "
                          f"PSNR {counters['psnr_db']:.2f} dB against the frame",
                     f"{to_ms(encode['real'], encode['unit']):.1f} ms", "(beside the play)", "-", "(detail)", ""))
    return rows


def main():
    results = Path(sys.argv[1])
    rows = []
    # BENCH_ONLY=capture runs row 6 alone.
    if (results / "read.json").exists():
        rows.extend(game_rows(results))
    rows.extend(capture_rows(results))

    header = ("#", "Figure", "Ours", "Limit (same run)", "Ratio", "Goal", "")
    table = [header, tuple("---" for _ in header)]
    for row in rows:
        ratio = row[4]
        if isinstance(ratio, str):
            shown = ratio
        else:
            shown = f"{ratio * 100:.2f} %" if row[0] in ("2", "6") else f"{ratio:.3f}"
        table.append((row[0], row[1], row[2], row[3], shown, row[5], row[6]))
    text = markdown(table)
    (results / "table.md").write_text(text + "\n")
    print(text)
    pacing = pacing_tables(results)
    if pacing:
        text = "\n\n".join(pacing)
        (results / "table_pacing.md").write_text(text + "\n")
        print()
        print(text)


if __name__ == "__main__":
    main()
