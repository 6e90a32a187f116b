#!/usr/bin/env python3
"""Runs a test program at the most talkative log level and fails when a
marker of secret values shows in anything it printed, or when it ran no test.

    check_run_log.py PROGRAM MARKER
"""

import os
import subprocess
import sys


def main():
    program, marker = sys.argv[1], sys.argv[2]
    environment = dict(os.environ, KV2_LOG_LEVEL="verbose")
    run = subprocess.run([program], env=environment, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                         timeout=280)
    output = run.stdout.decode("utf-8", "replace")
    if run.returncode != 0:
        print(output)
        print("check_run_log: %s exited with %d" % (program, run.returncode))
        return 1
    if "[  PASSED  ]" not in output:
        print("check_run_log: no test ran")
        return 1
    leaks = [line for line in output.splitlines() if marker in line]
    if leaks:
        print("check_run_log: %d line(s) show a secret:" % len(leaks))
        for line in leaks[:20]:
            print("  " + line)
        return 1
    print("check_run_log: %d lines, no secret" % len(output.splitlines()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
