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

import os
import shutil
import sys

# Imported from beside this file; no bytecode left in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run_e2e  # noqa: E402

WALK_SECONDS = 150


def add_answers(parser):
    parser.add_argument("--answers", required=True, action="append",
                        help="the recorded-answer tree (tests/fixtures/bridge/site); "
                        "given again, the trees are merged in order")


def main():
    args = run_e2e.parse_arguments(__doc__, "e2e_bridge_walk_tests",
                                   add_answers)

    def served(temp):
        if len(args.answers) == 1:
            return os.path.abspath(args.answers[0])
        answers = os.path.join(temp, "answers")
        for tree in args.answers:
            shutil.copytree(tree, answers, dirs_exist_ok=True)
        return answers

    def phases(desktop):
        run_e2e.run_walk(desktop, os.path.abspath(args.walk),
                         os.path.abspath(args.bin_dir), WALK_SECONDS,
                         "bridge walk", "the walk on the bridge passed")
    return run_e2e.run_on_desktop(args, phases, prefix="zephlow-e2e-bridge-",
                                  served=served)


if __name__ == "__main__":
    sys.exit(main())
