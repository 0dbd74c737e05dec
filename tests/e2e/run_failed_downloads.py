#!/usr/bin/env python3
"""Zephlow end to end: downloads that fail after one that worked.

On a private desktop of its own (Xvfb, trayer and the fixture server, as
run_e2e.py sets them up) it runs e2e_failed_downloads: the real program
object over the real ports and the real companion shows the radar image
and keeps it as wallpaper, then asks for it again while its host cannot be
reached (the failure messages, no old picture), and asks for a text
forecast whose page is missing (404), which must be reported within
seconds.

Exit status: 0 passed, 1 failed, 77 a needed tool is missing.
"""

import os
import sys

# Imported from beside this file; no bytecode left in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run_e2e  # noqa: E402


class Desktop(run_e2e.Desktop):
    """run_e2e's desktop, with a data folder of its own as well: the
    companion may keep wallpaper copies there."""

    def env(self, **extra):
        data = os.path.join(self.temp, "data")
        os.makedirs(data, exist_ok=True)
        return super().env(XDG_DATA_HOME=data, **extra)


def main():
    args = run_e2e.parse_arguments(__doc__, "e2e_failed_downloads")

    def phases(desktop):
        run_e2e.run_walk(desktop, os.path.abspath(args.walk),
                         os.path.abspath(args.bin_dir))
    return run_e2e.run_on_desktop(args, phases, Desktop,
                                  "zephlow-e2e-failures-")


if __name__ == "__main__":
    sys.exit(main())
