#!/usr/bin/env python3
"""The window and headless budgets, each measured against a bare program in the same run.

Every figure is printed as the game's, the bare program's and their ratio. The window runs draw
into a private Xvfb with llvmpipe on two pinned cores (LP_NUM_THREADS=2, taskset), the game's
window being 540 x 1170 unless --size says otherwise. Runs of the game and the bare program
alternate, and each figure is the median of --runs runs, so that the load of a shared machine
falls on both alike.

  Bench/measure.py idle        # a level at rest: CPU of a core, game against the bare paced loop
  Bench/measure.py frame       # a level being played: frame work median, 99th percentile, slow runs
  Bench/measure.py keys        # the main thread's work a frame, board of most keys against fewest
  Bench/measure.py compiles    # the driver's shader compiles in play, from the game's own start
  Bench/measure.py startup     # exec to the first presented frame (the launch screen) and to the
                               # splash's own picture; exit after the save is written
  Bench/measure.py headless    # simulate of a shipped level against strongbox --help; levels verify
  Bench/measure.py memory      # resident set in a window at rest against the bare program; headless;
                               # heap allocations per frame at rest, the game's and the driver's
  Bench/measure.py all

Options: --build DIR (default build), --runs N, --cores 0,1, --size WxH (frame, idle and memory),
--variants N (frame: the first N of its comparisons only; 1 for the look as shipped).

Every report opens with what it measured: the build type, the cores and rasteriser threads, the
GL driver and the display. A window run that is not where it claims to be stops the script with
a clear error instead of printing figures: an X server that did not start, a program that fell
back to another video driver, a window smaller than asked for.

The compile and allocation counts come from build/libstrongbox_probe.so (Bench/Probe), preloaded
into the game: it counts the driver's JIT functions and every heap allocation by its caller.
"""
import argparse
import json
import os
import re
import shutil
import socket
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TICKS = os.sysconf("SC_CLK_TCK")
WINDOW = (540, 1170)  # the game's window unless a section says otherwise


class Xvfb:
    """A private X server for one set of runs; picks a free display number itself, and stops the
    script when the server is not up (every window figure would be wrong without it)."""

    def __init__(self, width, height):
        self.size = (width, height)
        read, write = os.pipe()
        self.log = tempfile.TemporaryFile()
        try:
            self.process = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write), "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp"],
                pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=self.log)
        except OSError as error:
            sys.exit(f"Xvfb cannot be started: {error}")
        os.close(write)
        with os.fdopen(read) as pipe:
            number = pipe.readline().strip()
        if not number.isdigit() or not self.answers(number):
            self.process.kill()
            self.process.wait()
            self.log.seek(0)
            said = self.log.read().decode(errors="replace").strip()
            sys.exit(f"Xvfb did not start (display {number!r}); nothing was measured."
                     + (f" It said:\n{said}" if said else ""))
        self.display = ":" + number

    def answers(self, number, seconds=5.0):
        """True once the server takes a connection on its socket."""
        path = f"/tmp/.X11-unix/X{number}"
        end = time.monotonic() + seconds
        while time.monotonic() < end and self.process.poll() is None:
            try:
                with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as connection:
                    connection.connect(path)
                return True
            except OSError:
                time.sleep(0.05)
        return False

    def describe(self):
        return f"Xvfb {self.display}, {self.size[0]}x{self.size[1]}x24"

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
        self.threads = len(args.cores.split(","))
        self.runs = args.runs
        self.driver = ""
        for binary in (self.game, self.bare):
            if not os.path.exists(binary):
                sys.exit(f"{binary} is missing: cmake --build {args.build} --target strongbox strongbox_bare")

    def env(self, display=None, size=None):
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", LP_NUM_THREADS=str(self.threads))
        env.pop("SDL_VIDEODRIVER", None)
        if display:
            # No fallback: without the X server a window run fails instead of drawing offscreen.
            env["DISPLAY"] = display
            env["SDL_VIDEODRIVER"] = "x11"
        if size:
            env["STRONGBOX_WINDOW"] = f"{size[0]}x{size[1]}"
        return env

    def note_driver(self, renderer):
        """The GL renderer a run drew with; every run of one report must have the same."""
        if self.driver and renderer != self.driver and not renderer.startswith(self.driver) \
                and not self.driver.startswith(renderer):
            sys.exit(f"one run drew with {renderer!r}, another with {self.driver!r}; nothing was measured")
        if not self.driver or len(renderer) > len(self.driver):
            self.driver = renderer

    def where(self, xvfb, size):
        print(f"  (on {xvfb.describe()}, window {size[0]}x{size[1]})")

    def header(self):
        build_type = "unknown"
        try:
            with open(os.path.join(self.build, "CMakeCache.txt")) as f:
                for line in f:
                    if line.startswith("CMAKE_BUILD_TYPE:"):
                        build_type = line.split("=", 1)[1].strip() or "none"
        except OSError:
            pass
        load = " ".join(f"{v:.1f}" for v in os.getloadavg())
        print(f"measured {time.strftime('%Y-%m-%d %H:%M UTC', time.gmtime())}: build {build_type} ({self.build}), "
              f"cores {self.cores} of {os.cpu_count()} (LP_NUM_THREADS={self.threads}), load average {load}, "
              f"{self.runs} runs a figure")

    def footer(self):
        if self.driver:
            print(f"driver: {self.driver}, video driver x11 (forced), audio dummy")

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


CONTEXT_LINE = re.compile(r"context: (.+?)(?:, OpenGL| OpenGL|;)")
BARE_DRIVER_LINE = re.compile(r"bare: video driver (\S+), GL renderer (.+), drawable (\d+)x(\d+)")


def checked_game(runner, out, size=None):
    """Stops the script when a game run was not the window run it claims to be."""
    if "to fit the display" in out:
        sys.exit("the game's window was made smaller than asked for; nothing was measured:\n"
                 + "\n".join(line for line in out.splitlines() if "to fit the display" in line))
    found = CONTEXT_LINE.search(out)
    if not found:
        sys.exit("the game made no GL context (no X server, or another video driver); nothing was measured:\n"
                 + out[-2000:])
    runner.note_driver(found.group(1).strip())
    return out


def checked_bare(runner, out, size):
    found = BARE_DRIVER_LINE.search(out)
    if not found:
        sys.exit("the bare program said nothing of its window; nothing was measured:\n" + out[-2000:])
    driver, renderer, width, height = found.group(1), found.group(2), int(found.group(3)), int(found.group(4))
    if driver != "x11":
        sys.exit(f"the bare program drew with the {driver} video driver, not into the X server; nothing was measured")
    if (width, height) != tuple(size):
        sys.exit(f"the bare program's window is {width}x{height}, not the game's {size[0]}x{size[1]}; nothing was measured")
    runner.note_driver(renderer.strip())
    return out


def steady(runner, display, command, warmup, span, size, bare=False):
    """CPU share of a core and resident set of a running program, measured over `span` seconds
    after `warmup` seconds (start-up, scene build and first frames left out)."""
    with tempfile.TemporaryFile() as log:
        process = subprocess.Popen(runner.pinned(command), env=runner.env(display, size), stdout=log,
                                   stderr=subprocess.STDOUT)
        time.sleep(warmup)
        if process.poll() is not None:
            log.seek(0)
            sys.exit(f"{command[0]} ended before it was measured:\n" + log.read().decode(errors="replace")[-2000:])
        before, start = cpu_seconds(process.pid), time.monotonic()
        time.sleep(span)
        after, end = cpu_seconds(process.pid), time.monotonic()
        rss = resident_mb(process.pid)
        process.wait()
        log.seek(0)
        out = log.read().decode(errors="replace")
    if bare:
        checked_bare(runner, out, size)
    else:
        checked_game(runner, out, size)
    return 100.0 * (after - before) / (end - start), rss


def report(name, game, bare, unit, budget=None, lower_is_better=True):
    ratio = game / bare if bare > 0 else float("inf")
    verdict = ""
    if budget is not None:
        verdict = "  met" if ratio <= budget else "  MISSED"
        verdict += f" (budget {budget}x)"
    print(f"{name:<44} game {game:9.2f} {unit:<4} bare {bare:9.2f} {unit:<4} ratio {ratio:6.2f}x{verdict}")


def screen_for(size):
    """An X screen with room for a window of `size` (the game shrinks a window that does not fit)."""
    return max(1280, size[0] + 100), max(1400, size[1] + 100)


def idle(runner, size=WINDOW, level="Level 4", warmup=4.0, span=8.0):
    xvfb = Xvfb(*screen_for(size))
    try:
        runner.where(xvfb, size)
        games, bares, game_rss, bare_rss = [], [], [], []
        for _ in range(runner.runs):
            with tempfile.TemporaryDirectory() as data:
                cpu, rss = steady(runner, xvfb.display,
                                  runner.game_command(data, "--scene", level, "--seconds", str(warmup + span + 2)),
                                  warmup, span, size)
            games.append(cpu)
            game_rss.append(rss)
            cpu, rss = steady(runner, xvfb.display, [runner.bare, "--seconds", str(warmup + span + 2)], warmup, span,
                              size, bare=True)
            bares.append(cpu)
            bare_rss.append(rss)
    finally:
        xvfb.close()
    report(f"idle: {level} at rest, {size[0]}x{size[1]}, % of a core", statistics.median(games),
           statistics.median(bares), "%", 2.0)
    return statistics.median(game_rss), statistics.median(bare_rss)


FRAME_LINE = re.compile(r"frame work: mean ([\d.]+) ms, median ([\d.]+) ms, 95th percentile ([\d.]+) ms, "
                        r"99th percentile ([\d.]+) ms")
DRAWN_LINE = re.compile(r"(\d+) frames in [\d.]+ s of game time, (\d+) drawn")
# The first scripted tap comes 0.6 s after the level starts: frames from then on are play.
FIRST_TAP_MS = 600.0
BUDGET_MS = 1000.0 / 60.0


def level_taps(number):
    with open(os.path.join(ROOT, "Assets", "Levels", f"level_{number:03d}.json")) as f:
        solution = json.load(f)["solution"]
    return ";".join(f"{x},{z}" for x, z in solution)


def percentile(values, p):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(p * len(ordered)))] if ordered else float("nan")


def longest_run(values, limit):
    run = longest = 0
    for v in values:
        run = run + 1 if v > limit else 0
        longest = max(longest, run)
    return longest


def frame_figures(frames):
    """Of (work, main thread's CPU) pairs: the work's median, 99th percentile, frames over budget
    and the longest run of them, and the main thread's median CPU a frame."""
    times = [work for work, _ in frames]
    return {"median": percentile(times, 0.5), "p99": percentile(times, 0.99),
            "over": sum(1 for t in times if t > BUDGET_MS), "run": longest_run(times, BUDGET_MS), "frames": len(times),
            "cpu": percentile([cpu for _, cpu in frames], 0.5)}


def played(runner, display, level, size, env=None):
    """Frame work of a shipped level played with its solution: the figures of every drawn frame
    ("all"), and of those from the first tap on ("play": the scene's build left out)."""
    taps = level_taps(level)
    seconds = 2.0 + 1.5 * (taps.count(";") + 1) + 3.0
    with tempfile.TemporaryDirectory() as data:
        times_file = os.path.join(data, "frame-times.txt")
        command = runner.game_command(data, "--scene", f"Level {level}", "--taps", taps, "--tap-gap", "1.5",
                                      "--seconds", str(seconds))
        environment = dict(runner.env(display, size), STRONGBOX_FRAME_TIMES=times_file, **(env or {}))
        out = subprocess.run(runner.pinned(command), env=environment, stdout=subprocess.PIPE,
                             stderr=subprocess.STDOUT, text=True).stdout
        checked_game(runner, out, size)
        if not FRAME_LINE.search(out) or not os.path.exists(times_file):
            sys.exit("the game logged no frame work:\n" + out[-2000:])
        with open(times_file) as f:
            frames = [tuple(float(v) for v in line.split()) for line in f if line.strip()]
    return {"all": frame_figures([(work, cpu) for _, work, cpu in frames]),
            "play": frame_figures([(work, cpu) for at, work, cpu in frames if at >= FIRST_TAP_MS])}


BARE_LINE = re.compile(r"frame work: median ([\d.]+) ms, 99th percentile ([\d.]+) ms")


def bare_frame(runner, display, size):
    """The bare program's frame work (poll, clear and swap) at the game's size, median over 600 frames."""
    out = subprocess.run(runner.pinned([runner.bare, "--frames", "600"]), env=runner.env(display, size),
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True).stdout
    checked_bare(runner, out, size)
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
    """Each variant's runs alternate with the bare program's at the same size; each figure is the
    median over the runs."""
    width, height = size
    xvfb = Xvfb(*screen_for(size))
    try:
        runner.where(xvfb, size)
        figures = {name: [] for name, _ in variants}
        bares = []
        for _ in range(runner.runs):
            for name, env in variants:
                figures[name].append(played(runner, xvfb.display, level, size, env))
            bares.append(bare_frame(runner, xvfb.display, size))
    finally:
        xvfb.close()
    bare = statistics.median(bares)
    median_budget = 8.0 if size == (540, 1170) else 12.0
    print(f"frame: Level {level} played, {width}x{height}; bare frame {bare:.2f} ms (median of {len(bares)} runs)")
    for name, runs in figures.items():
        print(f"  {name}")
        for part, label in (("play", "from the first tap"), ("all", "every drawn frame")):
            median = statistics.median(r[part]["median"] for r in runs)
            p99 = statistics.median(r[part]["p99"] for r in runs)
            over = statistics.median(r[part]["over"] for r in runs)
            run = max(r[part]["run"] for r in runs)
            frames = statistics.median(r[part]["frames"] for r in runs)
            verdict = ""
            if part == "play":
                met = median <= median_budget and p99 <= BUDGET_MS and run <= 1
                verdict = f"  ({'met' if met else 'MISSED'}: median <= {median_budget}, p99 <= 16.7, no two in a row)"
            cpu = statistics.median(r[part]["cpu"] for r in runs)
            print(f"    {label:<19} median {median:6.2f} ms  p99 {p99:6.2f} ms  over 16.7 ms {over:4.0f} of "
                  f"{frames:5.0f}, at most {run} in a row (worst run)  main thread {cpu:5.2f} ms  "
                  f"ratio {median / bare:5.1f}x{verdict}")


def key_counts():
    """Each shipped level's number of keys."""
    counts = {}
    folder = os.path.join(ROOT, "Assets", "Levels")
    for name in sorted(os.listdir(folder)):
        found = re.fullmatch(r"level_(\d+)\.json", name)
        if found:
            with open(os.path.join(folder, name)) as f:
                counts[int(found.group(1))] = sum(1 for cell in json.load(f)["cells"] if "key" in cell)
    return counts


def keys(runner, size=WINDOW):
    """The main thread's CPU a frame in play on the shipped board of fewest keys and on the one of
    most, runs alternating: flat in keys when the second is within 1.2x of the first."""
    every = key_counts()
    few, many = min(every, key=lambda n: (every[n], n)), max(every, key=lambda n: (every[n], -n))
    counts = {few: every[few], many: every[many]}
    xvfb = Xvfb(*screen_for(size))
    try:
        runner.where(xvfb, size)
        cpu = {level: [] for level in counts}
        work = {level: [] for level in counts}
        for _ in range(runner.runs):
            for level in counts:
                figures = played(runner, xvfb.display, level, size)["play"]
                cpu[level].append(figures["cpu"])
                work[level].append(figures["median"])
    finally:
        xvfb.close()
    few_cpu, many_cpu = (statistics.median(cpu[level]) for level in counts)
    for level in counts:
        print(f"keys: Level {level}, {counts[level]} keys, played: main thread {statistics.median(cpu[level]):5.2f} ms "
              f"a frame, frame work median {statistics.median(work[level]):5.2f} ms")
    ratio = many_cpu / few_cpu if few_cpu > 0 else float("inf")
    print(f"keys: {counts[many]} keys against {counts[few]}: {ratio:4.2f}x the main thread's work "
          f"({'met' if ratio <= 1.2 else 'MISSED'}, budget 1.2x)")


TIMELINE_LINE = re.compile(r"timeline: (.+) at ([\d.]+) ms")


def timeline(runner, display, command, extra_env=None):
    """The steps a program logs against the moment it was started, and when it had exited."""
    start = time.monotonic_ns()
    environment = dict(runner.env(display, WINDOW), STRONGBOX_TIMELINE_START=str(start), **(extra_env or {}))
    out = subprocess.run(runner.pinned(command), env=environment, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                         text=True).stdout
    if command[0] == runner.bare:
        checked_bare(runner, out, WINDOW)
    else:
        checked_game(runner, out, WINDOW)
    steps = {m.group(1): float(m.group(2)) for m in TIMELINE_LINE.finditer(out)}
    steps["exited"] = (time.monotonic_ns() - start) / 1e6
    return steps


def startup(runner):
    """Exec to the first presented frame (the game's is its launch screen, the splash's backdrop
    drawn with clears alone) and to the splash's own first picture, warm and with the driver's
    cache of compiled shaders off, against the bare program's first frame."""
    xvfb = Xvfb(*screen_for(WINDOW))
    cold = {"MESA_SHADER_CACHE_DISABLE": "true"}
    figures = {key: [] for key in ("first", "bare", "splash", "exit", "bare exit", "cold first", "cold bare",
                                   "cold splash")}
    try:
        runner.where(xvfb, WINDOW)
        for _ in range(runner.runs):
            with tempfile.TemporaryDirectory() as data:
                game = timeline(runner, xvfb.display, runner.game_command(data, "--seconds", "0"))
            bare = timeline(runner, xvfb.display, [runner.bare, "--frames", "1"])
            figures["first"].append(game["first frame presented"])
            figures["splash"].append(game.get("scene Splash first presented", float("nan")))
            figures["exit"].append(game["exited"] - game.get("save written", game["loop ended"]))
            figures["bare"].append(bare["first frame presented"])
            figures["bare exit"].append(bare["exited"] - bare["loop ended"])
            # A first launch: the driver's cache of compiled shaders is empty.
            with tempfile.TemporaryDirectory() as data:
                game = timeline(runner, xvfb.display, runner.game_command(data, "--seconds", "0"), cold)
            figures["cold first"].append(game["first frame presented"])
            figures["cold splash"].append(game.get("scene Splash first presented", float("nan")))
            figures["cold bare"].append(timeline(runner, xvfb.display, [runner.bare, "--frames", "1"], cold)
                                        ["first frame presented"])
    finally:
        xvfb.close()
    m = {key: statistics.median(values) for key, values in figures.items()}
    report("startup: exec to the first presented frame, ms", m["first"], m["bare"], "ms", 1.5)
    report("startup: the same, driver cache off, ms", m["cold first"], m["cold bare"], "ms", 1.5)
    report("startup: exec to the splash's own picture, ms", m["splash"], m["bare"], "ms")
    report("startup: the same, driver cache off, ms", m["cold splash"], m["cold bare"], "ms")
    print(f"{'startup: save written to process exit, ms':<44} game {m['exit']:9.2f} ms   bare "
          f"{m['bare exit']:9.2f} ms   (budget 10 ms: {'met' if m['exit'] <= 10 else 'MISSED'})")


PROBE_LINE = re.compile(r"probe: at ([\d.]+) ms: game news (\d+), other news (\d+), game mallocs (\d+), "
                        r"other mallocs (\d+), llvm compiles \d+, jit functions (\d+)")
JIT_LINE = re.compile(r"probe: jit function (\d+) at ([\d.]+) ms")
SCENE_LINE = re.compile(r"timeline: scene (.+) first presented at ([\d.]+) ms")
FRAMES_LINE = re.compile(r"(\d+) frames in ([\d.]+) s of game time")


def probed(runner, display, command, extra_env=None):
    """A game run with the probe preloaded and the timeline on: its whole log."""
    if not os.path.exists(runner.probe):
        sys.exit(f"{runner.probe} is missing: cmake --build {runner.build} --target strongbox_probe")
    environment = dict(runner.env(display, WINDOW), LD_PRELOAD=runner.probe,
                       STRONGBOX_TIMELINE_START=str(time.monotonic_ns()), **(extra_env or {}))
    out = subprocess.run(runner.pinned(command), env=environment, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                         text=True).stdout
    return checked_game(runner, out, WINDOW)


def compiles(runner, seconds=40.0):
    """The game from its own start (splash, loading bar, level 1 played by itself into level 2):
    the driver's shader functions made before the first level shows and after it, with the
    driver's disk cache of compiled shaders off (every one compiled, as on a first launch) and on."""
    xvfb = Xvfb(*screen_for(WINDOW))
    try:
        runner.where(xvfb, WINDOW)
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
    xvfb = Xvfb(*screen_for(WINDOW))
    try:
        runner.where(xvfb, WINDOW)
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


def memory(runner, idle_rss=None, size=WINDOW, allowance=None):
    """Resident set at rest against the bare program's at the same size; the headless peak and the
    allocations at rest with it at the usual size."""
    if allowance is None:
        allowance = 25 if tuple(size) == WINDOW else 40
    if idle_rss is None:
        idle_rss = idle(runner, size)
    game, bare = idle_rss
    label = f"memory: window at rest, {size[0]}x{size[1]}, MB"
    print(f"{label:<44} game {game:9.1f} MB   bare {bare:9.1f} MB   "
          f"difference {game - bare:6.1f} MB ({'met' if game - bare <= allowance else 'MISSED'}, budget +{allowance} MB)")
    if tuple(size) != WINDOW:
        return
    with tempfile.TemporaryDirectory() as data:
        _, peak = cpu_of_run(runner, runner.game_command(data, "--headless", "--autoplay", "--seconds", "30"))
    print(f"{'memory: headless autoplay 30 s, peak MB':<44} {peak:.1f} MB ({'met' if peak < 30 else 'MISSED'}, budget 30 MB)")
    allocations(runner)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("what", choices=["idle", "frame", "keys", "compiles", "startup", "headless", "memory", "all"])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--cores", default="0,1")
    parser.add_argument("--size", default="540x1170")
    parser.add_argument("--variants", type=int, default=len(FRAME_VARIANTS))
    args = parser.parse_args()
    for tool in ("Xvfb", "taskset"):
        if not shutil.which(tool):
            sys.exit(f"{tool} is needed")
    try:
        size = tuple(int(v) for v in args.size.split("x"))
        if len(size) != 2 or min(size) <= 0:
            raise ValueError
    except ValueError:
        sys.exit(f"--size {args.size!r} is not a size like 1080x2340")
    runner = Runner(args)
    runner.header()
    if args.what == "idle":
        idle(runner, size)
    elif args.what == "frame":
        frame(runner, size, variants=FRAME_VARIANTS[:max(1, args.variants)])
    elif args.what == "keys":
        keys(runner)
    elif args.what == "compiles":
        compiles(runner)
    elif args.what == "startup":
        startup(runner)
    elif args.what == "headless":
        headless(runner)
    elif args.what == "memory":
        memory(runner, size=size)
    else:
        rss = idle(runner)
        memory(runner, rss)
        memory(runner, size=(1080, 2340))
        frame(runner, WINDOW)
        frame(runner, (1080, 2340), variants=FRAME_VARIANTS[:1] + FRAME_VARIANTS[2:])
        keys(runner)
        compiles(runner)
        startup(runner)
        headless(runner)
    runner.footer()


if __name__ == "__main__":
    main()
