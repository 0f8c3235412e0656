#!/usr/bin/env python3
"""The window and headless budgets, each measured against a bare program in the same run.

Every figure is printed as the game's, the bare program's and their ratio. The window runs draw
into a private Xvfb with llvmpipe on two pinned cores (LP_NUM_THREADS=2, taskset), the game's
window being 540 x 1170 unless --size says otherwise. Runs of the game and the bare program
alternate, and each figure is the median of --runs runs, so that the load of a shared machine
falls on both alike.

  Bench/measure.py idle        # a level at rest: CPU of a core, game against the bare paced loop
  Bench/measure.py frame       # a level being played: frame work median and 99th percentile
  Bench/measure.py compiles    # the driver's shader compiles in play, from the game's own start
  Bench/measure.py startup     # exec to the first presented frame; exit after the save is written
  Bench/measure.py headless    # simulate of a shipped level against strongbox --help; levels verify
  Bench/measure.py memory      # resident set in a window at rest against the bare program; headless;
                               # heap allocations per frame at rest, the game's and the driver's
  Bench/measure.py all

Options: --build DIR (default build), --runs N, --cores 0,1, --size WxH (frame only).

The compile and allocation counts come from build/libstrongbox_probe.so (Bench/Probe), preloaded
into the game: it counts the driver's JIT functions and every heap allocation by its caller.
"""
import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TICKS = os.sysconf("SC_CLK_TCK")


class Xvfb:
    """A private X server for one set of runs; picks a free display number itself."""

    def __init__(self, width, height):
        read, write = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as pipe:
            self.display = ":" + pipe.readline().strip()

    def close(self):
        self.process.terminate()
        self.process.wait()


class Runner:
    def __init__(self, args):
        self.build = os.path.abspath(args.build)
        self.game = os.path.join(self.build, "strongbox")
        self.bare = os.path.join(self.build, "strongbox_bare")
        self.probe = os.path.join(self.build, "libstrongbox_probe.so")
        self.cores = args.cores
        self.runs = args.runs
        for binary in (self.game, self.bare):
            if not os.path.exists(binary):
                sys.exit(f"{binary} is missing: cmake --build {args.build} --target strongbox strongbox_bare")

    def env(self, display=None):
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", LP_NUM_THREADS="2")
        if display:
            env["DISPLAY"] = display
        env.pop("SDL_VIDEODRIVER", None)
        return env

    def pinned(self, command):
        return ["taskset", "-c", self.cores] + command

    def game_command(self, data, *arguments):
        return [self.game, "--data-dir", data] + list(arguments)


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def resident_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024.0
    return 0.0


def steady(runner, display, command, warmup, span):
    """CPU share of a core and resident set of a running program, measured over `span` seconds
    after `warmup` seconds (start-up, scene build and first frames left out)."""
    process = subprocess.Popen(runner.pinned(command), env=runner.env(display), stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    time.sleep(warmup)
    before, start = cpu_seconds(process.pid), time.monotonic()
    time.sleep(span)
    after, end = cpu_seconds(process.pid), time.monotonic()
    rss = resident_mb(process.pid)
    process.wait()
    return 100.0 * (after - before) / (end - start), rss


def report(name, game, bare, unit, budget=None, lower_is_better=True):
    ratio = game / bare if bare > 0 else float("inf")
    verdict = ""
    if budget is not None:
        verdict = "  met" if ratio <= budget else "  MISSED"
        verdict += f" (budget {budget}x)"
    print(f"{name:<44} game {game:9.2f} {unit:<4} bare {bare:9.2f} {unit:<4} ratio {ratio:6.2f}x{verdict}")


def idle(runner, level="Level 4", warmup=4.0, span=8.0):
    xvfb = Xvfb(1280, 1400)
    try:
        games, bares, game_rss, bare_rss = [], [], [], []
        for _ in range(runner.runs):
            with tempfile.TemporaryDirectory() as data:
                cpu, rss = steady(runner, xvfb.display,
                                  runner.game_command(data, "--scene", level, "--seconds", str(warmup + span + 2)),
                                  warmup, span)
            games.append(cpu)
            game_rss.append(rss)
            cpu, rss = steady(runner, xvfb.display, [runner.bare, "--seconds", str(warmup + span + 2)], warmup, span)
            bares.append(cpu)
            bare_rss.append(rss)
    finally:
        xvfb.close()
    report(f"idle: {level} at rest, % of a core", statistics.median(games), statistics.median(bares), "%", 2.0)
    return statistics.median(game_rss), statistics.median(bare_rss)


FRAME_LINE = re.compile(r"frame work: mean ([\d.]+) ms, median ([\d.]+) ms, 95th percentile ([\d.]+) ms, "
                        r"99th percentile ([\d.]+) ms")
DRAWN_LINE = re.compile(r"(\d+) frames in [\d.]+ s of game time, (\d+) drawn")


def level_taps(number):
    with open(os.path.join(ROOT, "Assets", "Levels", f"level_{number:03d}.json")) as f:
        solution = json.load(f)["solution"]
    return ";".join(f"{x},{z}" for x, z in solution)


def played(runner, display, level, size, env=None):
    """Frame work of a shipped level played with its solution: (median, p99, drawn frames)."""
    taps = level_taps(level)
    seconds = 2.0 + 1.5 * (taps.count(";") + 1) + 3.0
    with tempfile.TemporaryDirectory() as data:
        command = runner.game_command(data, "--scene", f"Level {level}", "--taps", taps, "--tap-gap", "1.5",
                                      "--seconds", str(seconds))
        environment = dict(runner.env(display), STRONGBOX_WINDOW=f"{size[0]}x{size[1]}", **(env or {}))
        out = subprocess.run(runner.pinned(command), env=environment, stdout=subprocess.PIPE,
                             stderr=subprocess.STDOUT, text=True).stdout
    frame = FRAME_LINE.search(out)
    drawn = DRAWN_LINE.search(out)
    if not frame:
        sys.exit("the game logged no frame work:\n" + out)
    return float(frame.group(2)), float(frame.group(4)), int(drawn.group(2)) if drawn else 0


BARE_LINE = re.compile(r"frame work: median ([\d.]+) ms, 99th percentile ([\d.]+) ms")


def bare_frame(runner, display):
    """The bare program's frame work (poll, clear and swap), median over 600 frames."""
    out = subprocess.run(runner.pinned([runner.bare, "--frames", "600"]), env=runner.env(display),
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True).stdout
    found = BARE_LINE.search(out)
    return float(found.group(1)) if found else float("nan")


# The look as shipped, the same with every frame drawn whole (not only where it changed), the
# slow-device scale the watchdog may choose, and for comparison the same picture drawn whole
# every frame, without the still layer.
FRAME_VARIANTS = [("as shipped", {}),
                  ("as shipped, every frame drawn whole", {"STRONGBOX_PARTIAL_FRAMES": "0"}),
                  ("no antialiasing", {"STRONGBOX_MSAA": "1"}),
                  ("slow device: world at 0.75, no antialiasing", {"STRONGBOX_MSAA": "1", "STRONGBOX_SCENE_SCALE": "0.75"}),
                  ("whole world every frame, no antialiasing", {"STRONGBOX_MSAA": "1", "STRONGBOX_STILL_LAYER": "0"})]


def frame(runner, size, level=15, variants=FRAME_VARIANTS):
    width, height = size
    xvfb = Xvfb(max(1280, width + 100), max(1400, height + 100))
    try:
        figures = {name: ([], []) for name, _ in variants}
        bares = []
        for _ in range(runner.runs):
            for name, env in variants:
                median, p99, _ = played(runner, xvfb.display, level, size, env)
                figures[name][0].append(median)
                figures[name][1].append(p99)
            bares.append(bare_frame(runner, xvfb.display))
    finally:
        xvfb.close()
    bare = statistics.median(bares)
    for name, (medians, p99s) in figures.items():
        label = f"frame: Level {level} played, {width}x{height}, {name}"
        print(f"{label}")
        median_budget = 8.0 if size == (540, 1170) else 16.7
        median = statistics.median(medians)
        p99 = statistics.median(p99s)
        print(f"    median {median:7.2f} ms (budget {median_budget} ms: {'met' if median <= median_budget else 'MISSED'})"
              f"   99th percentile {p99:7.2f} ms" + (f" (budget 16.7 ms: {'met' if p99 <= 16.7 else 'MISSED'})"
                                                     if size == (540, 1170) else "")
              + f"   bare {bare:5.2f} ms   ratio {median / bare:5.1f}x")


TIMELINE_LINE = re.compile(r"timeline: (.+) at ([\d.]+) ms")


def timeline(runner, display, command, extra_env=None):
    """The steps a program logs against the moment it was started, and when it had exited."""
    start = time.monotonic_ns()
    environment = dict(runner.env(display), STRONGBOX_TIMELINE_START=str(start), **(extra_env or {}))
    out = subprocess.run(runner.pinned(command), env=environment, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                         text=True).stdout
    steps = {m.group(1): float(m.group(2)) for m in TIMELINE_LINE.finditer(out)}
    steps["exited"] = (time.monotonic_ns() - start) / 1e6
    return steps


def startup(runner):
    xvfb = Xvfb(1280, 1400)
    cold = {"MESA_SHADER_CACHE_DISABLE": "true"}
    try:
        firsts, bares, exits, bare_exits, cold_firsts, cold_bares = [], [], [], [], [], []
        for _ in range(runner.runs):
            with tempfile.TemporaryDirectory() as data:
                game = timeline(runner, xvfb.display, runner.game_command(data, "--seconds", "0"))
            bare = timeline(runner, xvfb.display, [runner.bare, "--frames", "1"])
            firsts.append(game["first frame presented"])
            exits.append(game["exited"] - game.get("save written", game["loop ended"]))
            bares.append(bare["first frame presented"])
            bare_exits.append(bare["exited"] - bare["loop ended"])
            # A first launch: the driver's cache of compiled shaders is empty.
            with tempfile.TemporaryDirectory() as data:
                cold_firsts.append(timeline(runner, xvfb.display, runner.game_command(data, "--seconds", "0"),
                                            cold)["first frame presented"])
            cold_bares.append(timeline(runner, xvfb.display, [runner.bare, "--frames", "1"], cold)["first frame presented"])
    finally:
        xvfb.close()
    report("startup: exec to the first presented frame, ms", statistics.median(firsts), statistics.median(bares), "ms",
           1.5)
    report("startup: the same, driver cache off, ms", statistics.median(cold_firsts), statistics.median(cold_bares),
           "ms", 1.5)
    print(f"{'startup: save written to process exit, ms':<44} game {statistics.median(exits):9.2f} ms   bare "
          f"{statistics.median(bare_exits):9.2f} ms   (budget 10 ms: "
          f"{'met' if statistics.median(exits) <= 10 else 'MISSED'})")


PROBE_LINE = re.compile(r"probe: at ([\d.]+) ms: game news (\d+), other news (\d+), game mallocs (\d+), "
                        r"other mallocs (\d+), llvm compiles \d+, jit functions (\d+)")
JIT_LINE = re.compile(r"probe: jit function (\d+) at ([\d.]+) ms")
SCENE_LINE = re.compile(r"timeline: scene (.+) first presented at ([\d.]+) ms")
FRAMES_LINE = re.compile(r"(\d+) frames in ([\d.]+) s of game time")


def probed(runner, display, command, extra_env=None):
    """A game run with the probe preloaded and the timeline on: its whole log."""
    if not os.path.exists(runner.probe):
        sys.exit(f"{runner.probe} is missing: cmake --build {runner.build} --target strongbox_probe")
    environment = dict(runner.env(display), LD_PRELOAD=runner.probe, STRONGBOX_TIMELINE_START=str(time.monotonic_ns()),
                       **(extra_env or {}))
    return subprocess.run(runner.pinned(command), env=environment, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          text=True).stdout


def compiles(runner, seconds=40.0):
    """The game from its own start (splash, loading bar, level 1 played by itself into level 2):
    the driver's shader functions made before the first level shows and after it, with the
    driver's disk cache of compiled shaders off (every one compiled, as on a first launch) and on."""
    xvfb = Xvfb(1280, 1400)
    try:
        for label, env in (("driver cache off", {"MESA_SHADER_CACHE_DISABLE": "true"}), ("driver cache on", {})):
            before, during = [], []
            for _ in range(runner.runs):
                with tempfile.TemporaryDirectory() as data:
                    out = probed(runner, xvfb.display, runner.game_command(data, "--autoplay", "--seconds", str(seconds)), env)
                scenes = {m.group(1): float(m.group(2)) for m in SCENE_LINE.finditer(out)}
                level = scenes.get("Level 1")
                if level is None:
                    sys.exit("the game never showed Level 1:\n" + out[-2000:])
                times = [float(m.group(2)) for m in JIT_LINE.finditer(out)]
                before.append(sum(1 for t in times if t < level))
                during.append(sum(1 for t in times if t >= level))
            print(f"{'compiles: shader functions made in play':<44} game {max(during):9d}      before play "
                  f"{statistics.median(before):5.0f}   ({label}, worst of {runner.runs} runs of {seconds:.0f} s; "
                  f"budget 0: {'met' if max(during) == 0 else 'MISSED'})")
    finally:
        xvfb.close()


def allocations(runner, level="Level 4", warmup=4.0, span=4.0):
    """Heap allocations per frame of a level at rest in a window: the game's own (its binary's
    code, the standard library's templates in it included) and everything else's (the driver,
    SDL, X), from the probe's running totals at the start and the end of the span."""
    xvfb = Xvfb(1280, 1400)
    try:
        games, others = [], []
        for _ in range(runner.runs):
            with tempfile.TemporaryDirectory() as data:
                out = probed(runner, xvfb.display,
                             runner.game_command(data, "--scene", level, "--seconds", str(warmup + span + 0.5)))
            points = [(float(m.group(1)), [int(m.group(i)) for i in range(2, 6)]) for m in PROBE_LINE.finditer(out)]
            frames = FRAMES_LINE.search(out)
            rate = int(frames.group(1)) / float(frames.group(2)) if frames else 60.0
            start = next(p for p in points if p[0] >= warmup * 1000)
            end = next(p for p in reversed(points) if p[0] <= (warmup + span) * 1000)
            elapsed = (end[0] - start[0]) / 1000.0
            count = max(1.0, rate * elapsed)
            delta = [b - a for a, b in zip(start[1], end[1])]
            games.append((delta[0] + delta[2]) / count)
            others.append((delta[1] + delta[3]) / count)
    finally:
        xvfb.close()
    print(f"{'memory: heap allocations a frame at rest':<44} game {statistics.median(games):9.3f}      driver and "
          f"others {statistics.median(others):7.3f}   ({level}; budget 0 for the game: "
          f"{'met' if statistics.median(games) < 0.05 else 'MISSED'})")


def cpu_of_run(runner, command):
    """User + system CPU seconds of a whole run, and its maximum resident set in MB (from the
    kernel's accounting of the finished process, to the microsecond)."""
    process = subprocess.Popen(runner.pinned(command), env=runner.env(), stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    _, _, usage = os.wait4(process.pid, 0)
    process.returncode = 0
    return usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024.0


def headless(runner):
    level = os.path.join(ROOT, "Assets", "Levels", "level_015.json")
    taps = level_taps(15)
    games, helps, rss = [], [], []
    for _ in range(runner.runs):
        cpu, peak = cpu_of_run(runner, [runner.game, "simulate", "--level", level, "--taps", taps])
        games.append(cpu)
        rss.append(peak)
        helps.append(cpu_of_run(runner, [runner.game, "--help"])[0])
    report("headless: simulate level 15 against --help, CPU ms", 1000 * statistics.median(games),
           1000 * statistics.median(helps), "ms", 2.0)
    levels = sorted(os.path.join(ROOT, "Assets", "Levels", f) for f in os.listdir(os.path.join(ROOT, "Assets", "Levels"))
                    if f.endswith(".json"))
    start = time.monotonic()
    subprocess.run(runner.pinned([runner.game, "levels", "verify"] + levels), env=runner.env(),
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    print(f"{'headless: levels verify, all shipped levels':<44} {time.monotonic() - start:.2f} s (budget 10 s)")
    return statistics.median(rss)


def memory(runner, idle_rss=None):
    if idle_rss is None:
        idle_rss = idle(runner)
    game, bare = idle_rss
    print(f"{'memory: window at rest, resident MB':<44} game {game:9.1f} MB   bare {bare:9.1f} MB   "
          f"difference {game - bare:6.1f} MB ({'met' if game - bare <= 25 else 'MISSED'}, budget +25 MB)")
    with tempfile.TemporaryDirectory() as data:
        _, peak = cpu_of_run(runner, runner.game_command(data, "--headless", "--autoplay", "--seconds", "30"))
    print(f"{'memory: headless autoplay 30 s, peak MB':<44} {peak:.1f} MB ({'met' if peak < 30 else 'MISSED'}, budget 30 MB)")
    allocations(runner)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("what", choices=["idle", "frame", "compiles", "startup", "headless", "memory", "all"])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--cores", default="0,1")
    parser.add_argument("--size", default="540x1170")
    args = parser.parse_args()
    for tool in ("Xvfb", "taskset"):
        if not shutil.which(tool):
            sys.exit(f"{tool} is needed")
    runner = Runner(args)
    size = tuple(int(v) for v in args.size.split("x"))
    if args.what == "idle":
        idle(runner)
    elif args.what == "frame":
        frame(runner, size)
    elif args.what == "compiles":
        compiles(runner)
    elif args.what == "startup":
        startup(runner)
    elif args.what == "headless":
        headless(runner)
    elif args.what == "memory":
        memory(runner)
    else:
        rss = idle(runner)
        memory(runner, rss)
        frame(runner, (540, 1170))
        frame(runner, (1080, 2340), variants=FRAME_VARIANTS[:1] + FRAME_VARIANTS[2:])
        compiles(runner)
        startup(runner)
        headless(runner)


if __name__ == "__main__":
    main()
