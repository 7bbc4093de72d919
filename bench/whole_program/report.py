#!/usr/bin/python3
"""The tables of bench/whole_program/measure.sh, from the probe's key=value files.

Usage: report.py WORK STRICT SCREEN MEASURES RUNS STEPS FRAME_RUNS THREAD_SIZES SETTINGS
RULE_THREADS MODES (lists as one space-separated argument each). Exit status 1 when STRICT is 1
and a goal of the start-up measurement is missed."""

import glob
import os
import re
import statistics
import sys

work, strict, screen, measures = sys.argv[1], sys.argv[2] == "1", sys.argv[3], sys.argv[4].split()
runs, steps_measured, frame_runs = int(sys.argv[5]), sys.argv[6] == "1", int(sys.argv[7])
thread_sizes, settings, rule_threads = sys.argv[8].split(), sys.argv[9].split(), sys.argv[10]
MODES = sys.argv[11].split()
FRAME_SIZES = ("640x480", "1920x1080")


def read(path, key):
    for line in open(path):
        k, _, v = line.strip().partition("=")
        if k == key:
            return float(v)
    raise SystemExit(f"{path}: no {key}")


def median(paths, key, scale=1.0):
    return statistics.median(read(p, key) * scale for p in paths)


def ratio(a, b, least=0.0):
    """a / b, or "-" where b is no yardstick (at most `least`)."""
    return f"{a / b:.2f}" if b > least else "-"


def startup():
    names = ("Vantorel", "peer", "floor")
    def of(name, key, scale=1.0):
        return [read(f"{work}/startup.{name}.{i}", key) * scale for i in range(1, runs + 1)]
    print(f"start-up and animation: {runs} runs each, the order turning round, one private Xvfb "
          f"({screen}), Mesa llvmpipe, 640x480 window, medians")
    print(f"{'':34}{'Vantorel':>10}{'peer':>10}{'floor':>10}{'to peer':>9}{'to floor':>9}   Vantorel runs")
    rows = [("first frame painted (ms)", "first_frame_ms", 1.0, 1),
            ("peak resident memory (MiB)", "vm_hwm_kb", 1 / 1024, 1),
            ("CPU while animating (core)", "cpu_core_fraction", 1.0, 3),
            ("  with the X server's (core)", None, 1.0, 3)]
    med = {}
    for label, key, scale, digits in rows:
        if key is None:
            values = {n: [a + s for a, s in zip(of(n, "cpu_core_fraction"), of(n, "server_cpu_core_fraction"))]
                      for n in names}
        else:
            values = {n: of(n, key, scale) for n in names}
        m = {n: statistics.median(values[n]) for n in names}
        med[key] = m
        spread = " ".join(f"{x:.{digits}f}" for x in values["Vantorel"])
        # The peer draws nothing, so its CPU is no yardstick for the frames.
        to_peer = ratio(m["Vantorel"], m["peer"]) if key in ("first_frame_ms", "vm_hwm_kb") else "-"
        print(f"{label:34}" + "".join(f"{m[n]:10.{digits}f}" for n in names) +
              f"{to_peer:>9}{ratio(m['Vantorel'], m['floor']):>9}   {spread}")
    goals = [("start-up within 1.5x of the peer",
              med["first_frame_ms"]["Vantorel"] / med["first_frame_ms"]["peer"] <= 1.5),
             ("peak memory within 1.3x of the peer",
              med["vm_hwm_kb"]["Vantorel"] / med["vm_hwm_kb"]["peer"] <= 1.3),
             ("under one core while animating", med["cpu_core_fraction"]["Vantorel"] < 1.0)]
    missed = 0
    for text, met in goals:
        print(f"goal: {text}: {'met' if met else 'MISSED'}")
        missed += not met
    return missed


STEPS = ("loading (before main)", "toolkit start (gtk_init)", "window and GL set-up",
         "first frame", "until it shows")


def step_counts(folder):
    """Instructions per start-up step from callgrind's parts, dumped in order."""
    parts = []
    for path in glob.glob(f"{folder}/part.*"):
        text = open(path).read()
        trigger = re.search(r"^desc: Trigger: (.*)$", text, re.M).group(1)
        count = int(re.search(r"^summary: (\d+)", text, re.M).group(1))
        parts.append((int(path.rsplit(".", 1)[1]), trigger, count))
    parts.sort()
    counts = dict.fromkeys(STEPS, 0)
    swap = next(i for i, (_, t, _) in enumerate(parts) if "glXSwapBuffers" in t)
    shown = next(i for i, (_, t, _) in enumerate(parts) if t.startswith("dump"))
    last_current = max(i for i, (_, t, _) in enumerate(parts[:swap]) if "Make" in t)
    for i, (_, trigger, count) in enumerate(parts[:shown + 1]):
        if "main" in trigger and i == 0:
            step = STEPS[0]
        elif "gtk_init_check" in trigger:
            step = STEPS[1]
        elif i <= last_current:
            step = STEPS[2]
        elif i <= swap:
            step = STEPS[3]
        else:
            step = STEPS[4]
        counts[step] += count
    return counts


def steps():
    names = ("Vantorel", "peer", "floor")
    counts = {n: step_counts(f"{work}/steps.{n}") for n in names}
    print("\nstart-up steps: instructions (millions) from the start to the first frame on the "
          "screen, callgrind, one run each")
    print(f"{'':28}{'Vantorel':>10}{'peer':>10}{'floor':>10}{'to peer':>9}{'to floor':>9}")
    for step in STEPS + ("total",):
        m = {n: (sum(counts[n].values()) if step == "total" else counts[n][step]) / 1e6 for n in names}
        # A step a yardstick hardly has (under a million instructions) gives no ratio.
        print(f"{step:28}" + "".join(f"{m[n]:10.1f}" for n in names) +
              f"{ratio(m['Vantorel'], m['peer'], 1):>9}{ratio(m['Vantorel'], m['floor'], 1):>9}")


def frames():
    print(f"\nframe cost against the floor: {frame_runs} runs each, the order turning round, "
          "medians; CPU ms per frame (all threads; + the X server's), frames/s presented")
    print(f"{'window':10}{'mode':9}{'view':>10}{'Vantorel':>10}{'+ X':>7}{'floor':>8}{'+ X':>7}"
          f"{'ratio':>7}{'with X':>8}{'Vantorel':>10}{'floor':>8}   ratio per run")
    for size in FRAME_SIZES:
        for mode in MODES:
            base = f"{work}/frames.{size}.{mode}"
            paths = {n: [f"{base}.{i}.{n}" for i in range(1, frame_runs + 1)] for n in ("Vantorel", "floor")}
            view = next(line.strip()[5:] for line in open(paths["Vantorel"][0]) if line.startswith("view="))
            cpu = {n: median(paths[n], "cpu_ms_per_frame") for n in paths}
            server = {n: median(paths[n], "server_cpu_ms_per_frame") for n in paths}
            fps = {n: median(paths[n], "frames_per_s") for n in paths}
            spread = " ".join(ratio(read(v, "cpu_ms_per_frame"), read(f, "cpu_ms_per_frame"))
                              for v, f in zip(paths["Vantorel"], paths["floor"]))
            print(f"{size:10}{mode:9}{view:>10}{cpu['Vantorel']:10.2f}{cpu['Vantorel'] + server['Vantorel']:7.2f}"
                  f"{cpu['floor']:8.2f}{cpu['floor'] + server['floor']:7.2f}{ratio(cpu['Vantorel'], cpu['floor']):>7}"
                  f"{ratio(cpu['Vantorel'] + server['Vantorel'], cpu['floor'] + server['floor']):>8}"
                  f"{fps['Vantorel']:10.1f}{fps['floor']:8.1f}   {spread}")


def threads():
    print(f"\nrasterizer threads on a {screen} screen: Vantorel with each LP_NUM_THREADS setting "
          f"('rule': its own, {rule_threads} here) against the floor on as many threads; "
          f"{frame_runs} runs each, the order turning round, medians; CPU ms per frame "
          "(all threads; + the X server's), frames/s presented")
    print(f"{'window':10}{'mode':9}{'setting':>8}{'Vantorel':>10}{'+ X':>7}{'floor':>8}{'+ X':>7}"
          f"{'ratio':>7}{'Vantorel':>10}{'floor':>8}")
    for size in thread_sizes:
        for mode in MODES:
            for setting in settings:
                base = f"{work}/threads.{size}.{mode}"
                paths = {n: [f"{base}.{i}.{setting}.{n}" for i in range(1, frame_runs + 1)]
                         for n in ("Vantorel", "floor")}
                cpu = {n: median(paths[n], "cpu_ms_per_frame") for n in paths}
                server = {n: median(paths[n], "server_cpu_ms_per_frame") for n in paths}
                fps = {n: median(paths[n], "frames_per_s") for n in paths}
                print(f"{size:10}{mode:9}{setting:>8}{cpu['Vantorel']:10.2f}{cpu['Vantorel'] + server['Vantorel']:7.2f}"
                      f"{cpu['floor']:8.2f}{cpu['floor'] + server['floor']:7.2f}"
                      f"{ratio(cpu['Vantorel'], cpu['floor']):>7}{fps['Vantorel']:10.1f}{fps['floor']:8.1f}")


missed = 0
if "startup" in measures:
    missed = startup()
if "steps" in measures and steps_measured:
    steps()
if "frames" in measures:
    frames()
if "threads" in measures:
    threads()
print(f"\nload average at the end: {os.getloadavg()[0]:.1f} (1 min), {os.getloadavg()[2]:.1f} (15 min), "
      f"{os.cpu_count()} processors")
sys.exit(1 if strict and missed else 0)
