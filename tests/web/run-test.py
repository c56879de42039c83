#!/usr/bin/env python3
"""Runs a Qt Test program built for the browser in headless Chromium, as
ctest's emulator: its page (Qt's TEST.html beside TEST.js) served on
127.0.0.1, its output read from the console, and its status from Qt Test's
closing line. Exits 1 when a test failed, or the program ended (aborted)
before it finished, or never finished.

usage: run-test.py TEST.js [ARGUMENT...]"""
import re
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import browser  # noqa: E402

TIMEOUT = 300


def main():
    program = Path(sys.argv[1]).resolve()
    if sys.argv[2:]:
        sys.exit('run-test.py: a test in the browser takes no arguments')
    server = browser.Server(program.parent)
    driver = browser.chromium()
    totals = aborted = None
    try:
        driver.get(server.url + program.with_suffix('.html').name)
        deadline = time.monotonic() + TIMEOUT
        while totals is None and not aborted and time.monotonic() < deadline:
            for line in browser.console_lines(driver):
                print(line, flush=True)
                found = re.search(r'Totals: (\d+) passed, (\d+) failed', line)
                if found:
                    totals = (int(found[1]), int(found[2]))
                aborted = aborted or re.search(r'\bAborted\(', line)
            time.sleep(0.2)
    finally:
        driver.quit()
        server.stop()
    if totals is None:
        print(f'FAIL: {program.stem} ' + ('ended before it finished' if aborted
                                           else f'did not finish in the browser within {TIMEOUT} s'))
        return 1
    return 0 if totals[1] == 0 and totals[0] > 0 else 1


if __name__ == '__main__':
    sys.exit(main())
