#!/usr/bin/python3
"""Start to first frame of the setup with the accessibility bus present, the bridge on against
NO_AT_BRIDGE=1, side by side in alternating runs on the headless display (the process ends at its
first frame through W32_EXIT_AFTER_FIRST_PRESENT=1). Needs a running accessibility bus;
bridge_bench.sh provides a private one.

    startup_bench.py SETUP [RUNS]
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

RATIO_TARGET = 1.05


def run_once(setup, env):
    start = time.monotonic()
    subprocess.run([setup], env=env, check=True, stderr=subprocess.DEVNULL)
    return (time.monotonic() - start) * 1e3


def main():
    setup = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 31
    with tempfile.TemporaryDirectory() as prefix:
        base = dict(os.environ, W32_DISPLAY="headless", W32_PREFIX=prefix, W32_EXIT_AFTER_FIRST_PRESENT="1")
        base.pop("NO_AT_BRIDGE", None)
        off = dict(base, NO_AT_BRIDGE="1")
        run_once(setup, base)  # the prefix is made and the caches are warm before the figures
        on_ms, off_ms = [], []
        for _ in range(runs):
            on_ms.append(run_once(setup, base))
            off_ms.append(run_once(setup, off))
    on, off_ = statistics.median(on_ms), statistics.median(off_ms)
    ratio = on / off_
    print(f"start to first frame, median of {runs} alternating runs (headless):")
    print(f"  bridge on      {on:8.1f} ms\n  NO_AT_BRIDGE=1 {off_:8.1f} ms")
    print(f"  on/off {ratio:.3f}x (target at most {RATIO_TARGET:.2f}x): {'met' if ratio <= RATIO_TARGET else 'MISSED'}")


if __name__ == "__main__":
    main()
