#!/usr/bin/python3
# atspi_clock.py PID: prints what a screen reader is given for the clock
# window of the application with process id PID, as AT-SPI reports it: its
# role, name and description, one per line. Waits up to 20 s for the window
# to be listed with a name.
import sys
import time

import pyatspi


def clock_window(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None or app.get_process_id() != pid:
            continue
        for window in app:
            if window is not None and window.name.startswith("Velto Horix,"):
                return window
    return None


def main():
    pid = int(sys.argv[1])
    for _ in range(200):
        window = clock_window(pid)
        if window is not None:
            print("role: " + window.getRoleName())
            print("name: " + window.name)
            print("description: " + window.description)
            return 0
        time.sleep(0.1)
    print("no clock window of process %d on the accessibility bus" % pid, file=sys.stderr)
    return 1


sys.exit(main())
