#!/usr/bin/env python3
"""Runs the fuzz targets that `./dev fuzz` has built, and prints what each reached.

    run_fuzz.py BIN [--regress | --ci] [TARGET] [SECONDS]
    run_fuzz.py BIN TARGET FILE...

Fuzzing starts from the seeds in corpus/TARGET/ and adds what it finds to a scratch corpus outside the repo
(LANTERN_FUZZ_CORPUS, or ~/.cache/lantern-fuzz); crashes land in its crashes/ folder. --regress runs every
file of every seed corpus, crash files included, once. --ci does that and then fuzzes each target briefly,
from a scratch corpus of its own. The logs stay in the scratch folder. Given files, the target runs them once,
as a case of its own each, and prints what it says.
"""

import os
import re
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

HERE = Path(__file__).resolve().parent
CI_SECONDS = 10
PARALLEL = int(os.environ.get("LANTERN_FUZZ_PARALLEL", "4"))
ISOLATION = []


def targets():
    return sorted(path.stem.removesuffix("_fuzz") for path in HERE.glob("*_fuzz.cpp"))


def limits():
    """The per-case limits of each target, from limits.txt."""
    table = {}
    for line in (HERE / "limits.txt").read_text().splitlines():
        if line.strip() and not line.startswith("#"):
            name, *flags = line.split()
            table[name] = flags
    return table


def whole_file_limits(name):
    """The limits for running named files, which libFuzzer would cut to -max_len: seeds may be longer, since
    the size that fuzzing explores is not the size of every input known to matter."""
    return [flag for flag in limits().get(name, []) if not flag.startswith("-max_len=")]


def environment():
    env = dict(os.environ)
    support = HERE.parent / "support"
    env.setdefault("ASAN_OPTIONS", "detect_leaks=0:allocator_may_return_null=1")
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
    env.setdefault("LSAN_OPTIONS", f"suppressions={support / 'leak_suppressions.txt'}:print_suppressions=0")
    # The client draws off screen; it must never look for a display.
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    return env


def last_status(log):
    """Executions, coverage and features from libFuzzer's last status line."""
    executions, coverage, features = "0", "-", "-"
    for line in log.splitlines():
        if match := re.match(r"#(\d+)\s.*?cov: (\d+) ft: (\d+)", line):
            executions, coverage, features = match.groups()
        elif match := re.match(r"stat::number_of_executed_units: (\d+)", line):
            executions = match.group(1)
    return executions, coverage, features


# Hostile replies and settings name any host, and the client follows them: each target runs in a network of its
# own that has only the loopback interface, so that nothing it does reaches past this machine.
LOOPBACK_ONLY = ["sh", "-c", 'ip link set lo up && exec "$0" "$@"']


def isolation():
    for prefix in (["unshare", "--net", "--"], ["unshare", "--user", "--map-root-user", "--net", "--"]):
        probe = subprocess.run([*prefix, *LOOPBACK_ONLY, "true"], capture_output=True)
        if probe.returncode == 0:
            return [*prefix, *LOOPBACK_ONLY]
    sys.exit("cannot give the fuzz targets a network of their own (unshare --net); they do not run without one")


def scratch_root():
    return Path(os.environ.get("LANTERN_FUZZ_CORPUS", Path.home() / ".cache" / "lantern-fuzz"))


def run(binary, arguments, log_path, env):
    log_path.parent.mkdir(parents=True, exist_ok=True)
    with open(log_path, "w") as log:
        result = subprocess.run([*ISOLATION, str(binary), *arguments], stdout=subprocess.DEVNULL, stderr=log,
                                env=env, cwd=log_path.parent)
    return result.returncode, log_path.read_text(errors="replace")


def regress(bin_dir, name, scratch, env):
    files = sorted(path for path in (HERE / "corpus" / name).glob("*") if path.is_file())
    if not files:
        return name, "no seeds", "0", "-", "-", None
    # Beside the corpora rather than in one, where libFuzzer would take it for an input.
    log_path = scratch / "regress" / f"{name}.log"
    code, log = run(bin_dir / f"{name}_fuzz", [*whole_file_limits(name), *map(str, files)], log_path, env)
    return name, "ok" if code == 0 else f"FAILED (log: {log_path})", str(len(files)), "-", "-", log_path


def fuzz(bin_dir, name, seconds, scratch, env):
    corpus = scratch / name
    crashes = corpus / "crashes"
    crashes.mkdir(parents=True, exist_ok=True)
    arguments = [f"-max_total_time={seconds}", "-print_final_stats=1", f"-artifact_prefix={crashes}/",
                 *limits().get(name, [])]
    if (dictionary := HERE / f"{name}.dict").exists():
        arguments.append(f"-dict={dictionary}")
    seeds = HERE / "corpus" / name
    arguments += [str(corpus), *([str(seeds)] if seeds.is_dir() else [])]
    code, log = run(bin_dir / f"{name}_fuzz", arguments, corpus / "last.log", env)
    executions, coverage, features = last_status(log)
    found = sorted(path.name for path in crashes.iterdir())
    status = "ok" if code == 0 and not found else (
        f"FAILED: {', '.join(found) or 'exit ' + str(code)} in {crashes} (log: {corpus / 'last.log'})")
    return name, status, executions, coverage, features, corpus / "last.log"


def table(title, rows):
    print(f"\n{title}")
    print(f"{'target':<12} {'runs':>10} {'cov':>7} {'ft':>7}  result")
    for name, status, executions, coverage, features, _ in rows:
        print(f"{name:<12} {executions:>10} {coverage:>7} {features:>7}  {status}")
    return all(row[1] == "ok" or row[1] == "no seeds" for row in rows)


def failure(log):
    """The part of a log that tells what failed: from the first report of a failure, or else its end."""
    starts = [found for mark in ("fuzz check failed", "ERROR: ", "ALARM: ") if (found := log.find(mark)) >= 0]
    return log[min(starts):][:4000] if starts else log[-4000:]


def rerun(bin_dir, name, files, env):
    """Runs the files through the target in a network of its own, printing what it says."""
    command = [*ISOLATION, str(bin_dir / f"{name}_fuzz"), *whole_file_limits(name), *map(str, files)]
    sys.exit(subprocess.run(command, env=env).returncode)


def main():
    bin_dir = Path(sys.argv[1]).resolve()
    arguments = sys.argv[2:]
    mode = "fuzz"
    if arguments and arguments[0] in ("--regress", "--ci"):
        mode = arguments.pop(0)[2:]
    chosen = targets()
    if arguments and not arguments[0].isdigit():
        name = arguments.pop(0).removesuffix("_fuzz")
        if name not in chosen:
            sys.exit(f"no fuzz target {name}; there are {', '.join(chosen)}")
        chosen = [name]
    env = environment()
    global ISOLATION
    ISOLATION = isolation()
    if mode == "fuzz" and len(chosen) == 1 and arguments and not arguments[0].isdigit():
        rerun(bin_dir, chosen[0], [Path(file).resolve() for file in arguments], env)
    seconds = int(arguments.pop(0)) if arguments else 60

    ok = True
    rows_seen = []
    root = scratch_root()
    with ThreadPoolExecutor(PARALLEL) as pool:
        if mode in ("regress", "ci"):
            rows = list(pool.map(lambda name: regress(bin_dir, name, root, env), chosen))
            rows_seen += rows
            ok = table("Regression over the seed corpora (files run)", rows)
        if mode in ("fuzz", "ci"):
            scratch = root
            if mode == "ci":
                # A corpus that starts from the seeds alone each time, so that CI judges the repo.
                scratch, seconds = root / "ci", CI_SECONDS
                shutil.rmtree(scratch, ignore_errors=True)
            rows = list(pool.map(lambda name: fuzz(bin_dir, name, seconds, scratch, env), chosen))
            rows_seen += rows
            ok = table(f"Fuzzing for {seconds} s each", rows) and ok
        if not ok and mode == "ci":
            for log in (row[-1] for row in rows_seen if row[1].startswith("FAILED")):
                print(f"\n--- {log}\n{failure(log.read_text(errors='replace'))}")
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
