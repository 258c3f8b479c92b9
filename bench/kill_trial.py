#!/usr/bin/env python3
"""Kills brelkin with SIGKILL in the middle of its saves and imports and
counts what the disk holds afterwards.

Two trials, each on a fresh copy of its data directory per kill:

  saves   the demo's star CEPU.STV gets one new estimate after another, each
          saved with Ctrl+S (headless mode); the run is killed at a random
          moment. The star file must then be one of the versions a save
          writes: the original estimates followed by the first j new ones.
  import  a data directory of many stars and a VSNET file with estimates
          for each; "VSNET-File integrieren" is killed at a random moment.
          Every star file must then be either its old or its new version
          (the new one from an import that ran to the end); after the next
          start, which completes the renames a kill interrupted, either all
          of them are old or all are new.

After each kill the program is started once more (it ends at once); the
temporary files left in the data directory after that start are counted.

Not part of the test suite: it takes minutes and kills processes.

    bench/kill_trial.py [--brelkin build/brelkin] [--kills 200] [--stars 1000]
"""

import argparse
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
NOW = "2026-12-12T20:00:00"
TEMP_NAME = re.compile(r"^(\..+\.brelkin-\d+-[A-Za-z0-9]{6}|\.brelkin-renames-\d+)$")
SAVES_PER_RUN = 150


def run_args(brelkin, home, keys):
    return [brelkin, "--headless=" + keys, "--home=" + home, "--now=" + NOW]


def write(path, text, mode="w"):
    with open(path, mode, newline="" if "b" not in mode else None) as f:
        f.write(text)


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def snapshot(directory):
    return {name: read_bytes(os.path.join(directory, name))
            for name in os.listdir(directory) if os.path.isfile(os.path.join(directory, name))}


def temp_files(directory):
    return [name for name in os.listdir(directory) if TEMP_NAME.match(name)]


def timed_run(args, cwd):
    start = time.monotonic()
    subprocess.run(args, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    return time.monotonic() - start


def kill_during(args, cwd, delay):
    """Starts the program, kills it after `delay` seconds. False when it had
    already ended by then."""
    proc = subprocess.Popen(args, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(delay)
    if proc.poll() is not None:
        return False
    proc.send_signal(signal.SIGKILL)
    proc.wait()
    return True


def count_temps_and_start_again(result, brelkin, home, data, work):
    """Counts the temporary files a kill left, starts the program once more
    (it ends at once) and counts those still there after that start."""
    left = len(temp_files(data))
    result["temps_after_kill"] += left
    result["kills_leaving_temps"] += 1 if left else 0
    keys = os.path.join(work, "empty.keys")
    write(keys, "")
    subprocess.run(run_args(brelkin, home, keys), cwd=work, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=False)
    result["temps_after_next_start"] += len(temp_files(data))


# --- saves -----------------------------------------------------------------

def star_lines(data):
    """The CR LF lines of a star file; None when it is cut (no final CR LF)."""
    if not data.endswith(b"\r\n"):
        return None
    return data[:-2].split(b"\r\n")


NEW_DATE = b" 2.46138545833333E+0006"  # 11.12.2026, the day before the clock's


def save_version(data, original):
    """Which save wrote `data`: the number of new estimates (0 = the original
    file as written by a save), or None when it is cut or mixed."""
    lines = star_lines(data)
    base = star_lines(original)
    if lines is None or len(lines) < 16:
        return None
    count = int(lines[15]) if lines[15].lstrip(b"-").isdigit() else -1
    if count < 0 or len(lines) != 16 + 4 * count:
        return None
    base_count = int(base[15])
    j = count - base_count
    if j < 0 or lines[:15] != base[:15] or lines[16:16 + 4 * base_count] != base[16:]:
        return None
    # The new estimates share one date: each goes in before the earlier ones.
    added = lines[16 + 4 * base_count:]
    expected = []
    for i in range(j, 0, -1):
        expected += [NEW_DATE, b"810", b"1", b"k%d" % i]
    return j if added == expected else None


def saves_trial(brelkin, kills, work):
    demo = os.path.join(ROOT, "demo")
    keys = os.path.join(work, "saves.keys")
    steps = ['Ctrl+L "CEP" Enter']
    for i in range(1, SAVES_PER_RUN + 1):
        steps.append('Alt+B Enter "8.1" Enter "k%d" Enter "v" Ctrl+S' % i)
    write(keys, "\n".join(steps) + "\n")

    home = os.path.join(work, "saves-home")
    data = os.path.join(home, "daten")

    def fresh():
        shutil.rmtree(home, ignore_errors=True)
        shutil.copytree(demo, home)

    fresh()
    # The file as a save writes it unchanged (the demo file may differ in
    # line ends): the start of every version.
    write(os.path.join(work, "save0.keys"), 'Ctrl+L "CEP" Enter Ctrl+S\n')
    subprocess.run(run_args(brelkin, home, os.path.join(work, "save0.keys")), cwd=work, check=False,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    original = read_bytes(os.path.join(data, "CEPU.STV"))
    others = {k: v for k, v in snapshot(data).items() if k != "CEPU.STV"}

    fresh()
    full = timed_run(run_args(brelkin, home, keys), work)
    final = save_version(read_bytes(os.path.join(data, "CEPU.STV")), original)
    print("saves: one uninterrupted run of %d saves takes %.2f s, ends at version %s"
          % (SAVES_PER_RUN, full, final))

    result = {"kills": 0, "cut_or_mixed": 0, "others_changed": 0, "temps_after_kill": 0,
              "kills_leaving_temps": 0, "temps_after_next_start": 0, "versions": []}
    while result["kills"] < kills:
        fresh()
        if not kill_during(run_args(brelkin, home, keys), work, random.uniform(0.02, full)):
            continue
        result["kills"] += 1
        version = save_version(read_bytes(os.path.join(data, "CEPU.STV")), original)
        if version is None:
            result["cut_or_mixed"] += 1
        else:
            result["versions"].append(version)
        now = snapshot(data)
        if any(now.get(k) != v for k, v in others.items()):
            result["others_changed"] += 1
        count_temps_and_start_again(result, brelkin, home, data, work)
    return result


# --- import ----------------------------------------------------------------

CONSTELLATIONS = ["AND", "AQL", "AUR", "BOO", "CAS", "CEP", "CET", "CYG", "DRA", "GEM",
                  "HER", "LEO", "LYR", "ORI", "PEG", "PER", "SCO", "SGR", "TAU", "UMA"]


def star_name(i):
    return "%sV%d" % (CONSTELLATIONS[i % len(CONSTELLATIONS)], 100 + i // len(CONSTELLATIONS))


def star_file(name, estimates):
    lines = [name, "0000+00", "", "M", " 3.00000000000000E+0002", " 2.46100000000000E+0006",
             "800", "1200", "60", "100", "40", "100", "5", " 0.00000000000000E+0000", "0", str(estimates)]
    for k in range(estimates):
        lines += [" %.14fE+0006" % (2.4609 + k * 1e-5), str(900 + k), "1", "alt%d" % k]
    return "\r\n".join(lines) + "\r\n"


def import_trial(brelkin, kills, stars, work):
    home = os.path.join(work, "import-home")
    template = os.path.join(work, "import-template")
    shutil.rmtree(template, ignore_errors=True)
    os.makedirs(os.path.join(template, "daten"))
    write(os.path.join(template, "BRELKIN.INF"), "P_STV daten\r\nP_VSNET vsnet.dat\r\n")
    vsnet = []
    for i in range(stars):
        name = star_name(i)
        write(os.path.join(template, "daten", name + ".STV"), star_file(name, 3 + i % 7))
        for d in range(3):
            vsnet.append("%s 2026110%d.%03d %d.%d XYZ" % (name, d + 1, i % 1000, 9 + d, i % 10))
    write(os.path.join(template, "vsnet.dat"), "\n".join(vsnet) + "\n")
    keys = os.path.join(work, "import.keys")
    write(keys, "Ctrl+V Enter Enter Enter\n")

    def fresh():
        shutil.rmtree(home, ignore_errors=True)
        shutil.copytree(template, home)

    fresh()
    old = snapshot(os.path.join(home, "daten"))
    full = timed_run(run_args(brelkin, home, keys), work)
    new = snapshot(os.path.join(home, "daten"))
    changed = sum(1 for k in old if new.get(k) != old[k])
    print("import: %d stars, %d VSNET lines; one uninterrupted import takes %.2f s and changes %d files"
          % (stars, len(vsnet), full, changed))
    if changed != stars:
        print("import: the uninterrupted import did not change every star file", file=sys.stderr)

    result = {"kills": 0, "cut_or_mixed": 0, "temps_after_kill": 0, "kills_leaving_temps": 0,
              "kills_between_old_and_new": 0, "temps_after_next_start": 0,
              "all_new_after_next_start": 0, "all_old_after_next_start": 0,
              "between_or_cut_after_next_start": 0}
    data = os.path.join(home, "daten")
    while result["kills"] < kills:
        fresh()
        if not kill_during(run_args(brelkin, home, keys), work, random.uniform(0.02, full)):
            continue
        result["kills"] += 1
        now = snapshot(data)
        kinds = set()
        for name in old:
            if now.get(name) == new[name]:
                kinds.add("new")
            elif now.get(name) == old[name]:
                kinds.add("old")
            else:
                result["cut_or_mixed"] += 1
        if kinds == {"old", "new"}:
            result["kills_between_old_and_new"] += 1
        count_temps_and_start_again(result, brelkin, home, data, work)
        now = snapshot(data)
        if all(now.get(name) == new[name] for name in old):
            result["all_new_after_next_start"] += 1
        elif all(now.get(name) == old[name] for name in old):
            result["all_old_after_next_start"] += 1
        else:
            result["between_or_cut_after_next_start"] += 1
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--brelkin", default=os.path.join(ROOT, "build", "brelkin"))
    parser.add_argument("--kills", type=int, default=200)
    parser.add_argument("--stars", type=int, default=1000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--only", choices=["saves", "import"])
    args = parser.parse_args()
    random.seed(args.seed)
    brelkin = os.path.abspath(args.brelkin)
    work = tempfile.mkdtemp(prefix="brelkin-kill-")
    try:
        if args.only in (None, "saves"):
            r = saves_trial(brelkin, args.kills, work)
            versions = r.pop("versions")
            print("saves: %s; versions found %d..%d" % (r, min(versions, default=0), max(versions, default=0)))
        if args.only in (None, "import"):
            r = import_trial(brelkin, args.kills, args.stars, work)
            print("import: %s" % r)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
