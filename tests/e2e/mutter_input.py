#!/usr/bin/python3
# mutter_input.py: drives the pointer of a mutter session through its
# remote-desktop interface on the session bus, for windows no X tool reaches
# (native Wayland ones). Reads commands, one a line, and answers "ok" to each:
#   moveto X Y        the pointer to X,Y on the screen
#   move DX DY        the pointer on by DX,DY
#   press BUTTON, release BUTTON, click BUTTON (both)
#                     Linux button codes: 272 left, 273 right
#   quit
# The session ends with the program.
import sys

import dbus

bus = dbus.SessionBus()
desktop = bus.get_object('org.gnome.Mutter.RemoteDesktop', '/org/gnome/Mutter/RemoteDesktop')
path = desktop.CreateSession(dbus_interface='org.gnome.Mutter.RemoteDesktop')
session = dbus.Interface(bus.get_object('org.gnome.Mutter.RemoteDesktop', path),
                         'org.gnome.Mutter.RemoteDesktop.Session')
session.Start()
print('ok', flush=True)
for line in sys.stdin:
    words = line.split()
    if not words:
        continue
    if words[0] == 'moveto':
        # Without a screen-cast stream there are only relative motions: into
        # the top-left corner first, where the pointer stops, then on.
        session.NotifyPointerMotionRelative(-100000.0, -100000.0)
        session.NotifyPointerMotionRelative(float(words[1]), float(words[2]))
    elif words[0] == 'move':
        session.NotifyPointerMotionRelative(float(words[1]), float(words[2]))
    elif words[0] in ('press', 'release', 'click'):
        if words[0] != 'release':
            session.NotifyPointerButton(int(words[1]), True)
        if words[0] != 'press':
            session.NotifyPointerButton(int(words[1]), False)
    elif words[0] == 'quit':
        break
    else:
        sys.exit('unknown command: ' + line.strip())
    print('ok', flush=True)
session.Stop()
