#!/usr/bin/env python3
"""Zephlow end to end on the bridge, on a private desktop.

Starts an X server (Xvfb), a tray host (trayer) and the fixture server on
127.0.0.1 serving the recorded answers of tests/fixtures/bridge/site (with
any further --answers trees merged in), then runs the walk it is given:
e2e_bridge_walk_tests or e2e_forecast_bridge_walk (the real program object
over the real ports and the real companion, with its default hosts and
every [Sources] base at the fixture server). Screenshots go to --artifacts; everything
started here is stopped on the way out. Uses the desktop of run_e2e.py.

Exit status: 0 passed, 1 failed, 77 a needed tool is missing.
"""

import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_e2e import SKIPPED, TOOLS, Desktop, Failure, check  # noqa: E402

WALK_SECONDS = 150


def run_walk(desktop, walk, bin_dir):
    work = os.path.join(desktop.temp, "walk-work")
    os.makedirs(work)
    env = desktop.env(
        ZEPHLOW_E2E_SITE=f"http://127.0.0.1:{desktop.port}",
        ZEPHLOW_E2E_REQUEST_LOG=desktop.request_log,
        ZEPHLOW_E2E_PROGRAM_DIR=bin_dir,
        ZEPHLOW_E2E_WORK_DIR=work,
        ZEPHLOW_E2E_ARTIFACTS=desktop.artifacts)
    print(f"# bridge walk on {desktop.display}, answers at port "
          f"{desktop.port}", flush=True)
    process = desktop.start("bridge walk", [walk], env=env, stdout=None,
                            stderr=None)
    try:
        status = process.wait(WALK_SECONDS)
    except subprocess.TimeoutExpired:
        desktop.stop(process)
        raise Failure(f"the bridge walk took longer than {WALK_SECONDS} s")
    check(status == 0, "the walk on the bridge passed")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin-dir", required=True,
                        help="the build's bin folder: zephlow, ZFETCH1.scr")
    parser.add_argument("--walk", required=True, help="e2e_bridge_walk_tests")
    parser.add_argument("--answers", required=True, action="append",
                        help="the recorded-answer tree (tests/fixtures/bridge/site); "
                        "given again, the trees are merged in order")
    parser.add_argument("--server", required=True, help="fixture_server.py")
    parser.add_argument("--artifacts", required=True,
                        help="folder for the screenshots")
    parser.add_argument("--keep", action="store_true",
                        help="keep the temporary folder (its path is printed)")
    args = parser.parse_args()

    missing = [tool for tool in TOOLS if shutil.which(tool) is None]
    if missing:
        print("skipped: not installed: " + " ".join(missing))
        return SKIPPED

    args.artifacts = os.path.abspath(args.artifacts)
    shutil.rmtree(args.artifacts, ignore_errors=True)
    os.makedirs(args.artifacts)
    temp = tempfile.mkdtemp(prefix="zephlow-e2e-bridge-")
    desktop = Desktop(temp, args.artifacts)
    answers = os.path.abspath(args.answers[0])
    if len(args.answers) > 1:
        answers = os.path.join(temp, "answers")
        for tree in args.answers:
            shutil.copytree(tree, answers, dirs_exist_ok=True)

    def on_signal(number, _frame):
        raise Failure(f"stopped by signal {number}")
    for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(number, on_signal)

    started = time.monotonic()
    failed = None
    try:
        desktop.start_x_server()
        desktop.start_tray_host()
        desktop.start_fixture_server(args.server, answers)
        run_walk(desktop, os.path.abspath(args.walk),
                 os.path.abspath(args.bin_dir))
    except (Failure, OSError, subprocess.SubprocessError) as problem:
        failed = problem
        if desktop.display:
            desktop.screenshot("failure")
    finally:
        desktop.close()
        if failed is not None:
            for name in sorted(os.listdir(temp)):
                if name.endswith(".log"):
                    shutil.copy2(os.path.join(temp, name), args.artifacts)
            log = os.path.join(temp, "cache", "zephlow", "companion.log")
            if os.path.exists(log):
                shutil.copy2(log, args.artifacts)
        if args.keep:
            print(f"# kept {temp}")
        else:
            shutil.rmtree(temp, ignore_errors=True)
    print(f"# {time.monotonic() - started:.1f} s; screenshots in "
          f"{args.artifacts}")
    if failed is not None:
        print(f"FAIL - {failed}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
