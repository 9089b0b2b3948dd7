#!/usr/bin/python3
"""The setup read and driven as a screen reader does: through AT-SPI 2 on a private session bus
with the desktop's accessibility bus, the program on a private X server with real key events.

    screen_reader.py BUILD_DIR [TEST_CLASS ...]

With test classes named, only they run (unittest's own selection); the suite runs each class as a
test of its own, side by side.
"""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

BUILD = os.path.abspath(sys.argv.pop(1)) if len(sys.argv) > 1 else os.environ["BUILD"]
PATIENCE = 20.0  # seconds any awaited state may take on a loaded machine
ROLE = Atspi.Role
STATE = Atspi.StateType


def pump():
    """Lets libatspi take in the events that have arrived."""
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def await_state(what, probe):
    """Polls probe until it gives something true; fails after PATIENCE seconds."""
    deadline = time.monotonic() + PATIENCE
    last_error = None
    while time.monotonic() < deadline:
        pump()
        try:
            found = probe()
            if found:
                return found
        except GLib.Error as error:  # an object that went away while we looked
            last_error = error
        time.sleep(0.02)
    raise AssertionError(f"timed out waiting for {what} (last error: {last_error})")


def children(acc):
    return [acc.get_child_at_index(i) for i in range(acc.get_child_count())]


def states(acc):
    return {s for s in acc.get_state_set().get_states()}


def offers(acc, interface):
    return interface in acc.get_interfaces()


def text_of(acc):
    return Atspi.Text.get_text(acc, 0, Atspi.Text.get_character_count(acc)) if offers(acc, "Text") else None


def described(acc):
    """A control as a screen reader speaks it: role and name."""
    return (acc.get_role(), acc.get_name())


def press(acc):
    assert offers(acc, "Action") and Atspi.Action.get_n_actions(acc) == 1, described(acc)
    assert Atspi.Action.do_action(acc, 0), described(acc)


def child_named(parent, role, name):
    for child in children(parent):
        if child.get_role() == role and child.get_name() == name:
            return child
    return None


class Desktop:
    """One private X server, session bus and accessibility bus for the tests."""

    def __init__(self):
        self.work = tempfile.mkdtemp()
        self.processes = []
        self.display = self.start_x()
        os.environ["DISPLAY"] = self.display
        self.start_a11y_bus()

    def start_a11y_bus(self):
        # In a session of its own, so that the bus it starts goes with it.
        self.launcher = self.spawn(["/usr/libexec/at-spi-bus-launcher"], start_new_session=True)
        await_state("the accessibility bus", self.a11y_bus_is_running)

    def stop_a11y_bus(self):
        os.killpg(self.launcher.pid, 9)
        self.launcher.wait()

    def spawn(self, argv, **kw):
        p = subprocess.Popen(argv, **kw)
        self.processes.append(p)
        return p

    def start_x(self):
        read_end, write_end = os.pipe()
        # -noreset: the server would otherwise reset whenever its last client leaves, and refuse
        # the connections that come while it does.
        self.spawn(["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp", "-noreset", "-screen", "0", "1024x768x24"],
                   pass_fds=(write_end,), stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as f:
            number = f.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        return ":" + number

    @staticmethod
    def a11y_bus_is_running():
        out = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                              "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"],
                             capture_output=True, text=True).stdout
        return "boolean true" in out

    def close(self):
        if self.launcher.poll() is None:
            self.stop_a11y_bus()
        for p in reversed(self.processes):
            if p.poll() is None:
                p.kill()
            p.wait()
        shutil.rmtree(self.work, ignore_errors=True)


DESKTOP = None


class Setup:
    """One run of the built setup on a fresh prefix, started from its medium in C:\\SETUP."""

    def __init__(self, case, env=None):
        self.prefix = tempfile.mkdtemp(dir=DESKTOP.work)
        self.env = dict(os.environ, W32_DISPLAY="sdl", W32_PREFIX=self.prefix, W32_OPENER="none")
        self.env.pop("W32_SCREEN", None)
        self.env.update(env or {})
        source = subprocess.run([f"{BUILD}/bin/w32path", "C:\\SETUP"], env=self.env, capture_output=True,
                                text=True, check=True).stdout.strip()
        os.makedirs(source)
        for name in os.listdir(f"{BUILD}/medium"):
            shutil.copy(f"{BUILD}/medium/{name}", source)
        self.stderr = open(os.path.join(self.prefix, "stderr"), "w+")
        self.process = subprocess.Popen([f"{BUILD}/bin/setup"], cwd=source, env=self.env, stderr=self.stderr)
        case.addCleanup(self.end)

    def end(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()
        if not self.stderr.closed:
            self.stderr.close()

    def application(self):
        """The setup's application object, once it is on the bus."""
        def find():
            self.check_running()
            desktop = Atspi.get_desktop(0)
            for app in children(desktop):
                if app is not None and app.get_process_id() == self.process.pid:
                    return app
            return None
        return await_state("the setup on the accessibility bus", find)

    def check_running(self):
        if self.process.poll() is not None:
            self.stderr.seek(0)
            raise AssertionError(f"the setup ended with {self.process.returncode}: {self.stderr.read()}")

    def window(self, role, name):
        app = self.application()

        def find():
            self.check_running()
            w = child_named(app, role, name)
            return w if w is not None and STATE.SHOWING in states(w) and STATE.ACTIVE in states(w) else None
        return await_state(f"the active window '{name}'", find)

    def await_exit(self):
        deadline = time.monotonic() + PATIENCE
        while self.process.poll() is None and time.monotonic() < deadline:
            time.sleep(0.02)
        if self.process.poll() is None:
            raise AssertionError("the setup did not end")
        return self.process.returncode

    def path(self, windows_path):
        return subprocess.run([f"{BUILD}/bin/w32path", windows_path], env=self.env, capture_output=True, text=True,
                              check=True).stdout.strip()


class FocusWatch:
    """The state changes that events told, in order, as a screen reader hears them."""

    def __init__(self, case):
        self.changes = []  # (state, on, source)
        self.listener = Atspi.EventListener.new(self.heard)
        self.listener.register("object:state-changed")
        case.addCleanup(self.listener.deregister, "object:state-changed")

    def heard(self, event):
        self.changes.append((event.type.rsplit(":", 1)[-1], event.detail1, event.source))

    def await_focus(self, role, name):
        def focused_last():
            focused = [source for state, on, source in self.changes if state == "focused" and on]
            return focused and described(focused[-1]) == (role, name)
        return await_state(f"focus on {role.value_nick} '{name}'", focused_last)

    def told(self):
        """The changes heard so far: the state, on or off, and the name of the object."""
        return [(state, on, source.get_name()) for state, on, source in self.changes]


def key(*names):
    subprocess.run(["xdotool", "key", "--delay", "50", *names], check=True)


AGREEMENT = "Quenvale - Agreement"
DIRECTORY = "Quenvale - Setup directory"
SHORTCUT = "Quenvale - Start menu - shortcuts"


class AgreementAndDirectory(unittest.TestCase):
    def test_agreement_is_read_and_accepted_through_its_action(self):
        setup = Setup(self)
        app = setup.application()
        self.assertEqual(app.get_role(), ROLE.APPLICATION)
        self.assertEqual(app.get_name(), "setup")
        dialog = setup.window(ROLE.DIALOG, AGREEMENT)
        self.assertTrue({STATE.MODAL, STATE.ACTIVE, STATE.VISIBLE, STATE.SHOWING} <= states(dialog))
        self.assertEqual(dialog.get_parent(), app)

        controls = {described(c): c for c in children(dialog)}
        notice = "To continue with installation you must accept this agreement."
        self.assertEqual(set(controls), {(ROLE.PUSH_BUTTON, "I Agree"), (ROLE.PUSH_BUTTON, "Cancel"),
                                         (ROLE.TEXT, notice), (ROLE.LABEL, notice)})
        agree = controls[(ROLE.PUSH_BUTTON, "I Agree")]
        self.assertTrue({STATE.FOCUSED, STATE.FOCUSABLE, STATE.ENABLED, STATE.SENSITIVE, STATE.IS_DEFAULT}
                        <= states(agree))
        self.assertNotIn(STATE.FOCUSED, states(controls[(ROLE.PUSH_BUTTON, "Cancel")]))
        agreement = controls[(ROLE.TEXT, notice)]
        self.assertTrue({STATE.READ_ONLY, STATE.MULTI_LINE} <= states(agreement))
        self.assertNotIn(STATE.EDITABLE, states(agreement))
        self.assertTrue(text_of(agreement).startswith("QUENVALE END-USER LICENCE AGREEMENT\r\n"))
        self.assertEqual(text_of(controls[(ROLE.LABEL, notice)]), notice)

        # The extents are the screen's: the dialog is centred on the 1024x768 screen, its
        # buttons inside it.
        box = Atspi.Component.get_extents(dialog, Atspi.CoordType.SCREEN)
        self.assertLessEqual(abs(box.x * 2 + box.width - 1024), 1)
        self.assertLessEqual(abs(box.y * 2 + box.height - 768), 1)
        button = Atspi.Component.get_extents(agree, Atspi.CoordType.SCREEN)
        self.assertTrue(box.x < button.x and button.x + button.width < box.x + box.width)
        self.assertTrue(box.y < button.y and button.y + button.height < box.y + box.height)

        watch = FocusWatch(self)
        key("Tab")
        watch.await_focus(ROLE.PUSH_BUTTON, "Cancel")
        # The default button goes with the focus, and nothing else changes.
        moved = [("focused", 0, "I Agree"), ("focused", 1, "Cancel"),
                 ("is-default", 0, "I Agree"), ("is-default", 1, "Cancel")]
        await_state("the default button moved", lambda: len(watch.changes) >= len(moved))
        self.assertEqual(watch.told(), moved)
        key("Tab")
        watch.await_focus(ROLE.TEXT, notice)
        key("Tab")
        watch.await_focus(ROLE.PUSH_BUTTON, "I Agree")

        press(agree)
        directory = setup.window(ROLE.DIALOG, DIRECTORY)
        self.assertTrue(STATE.DEFUNCT in states(agree) or not agree.get_state_set().contains(STATE.SHOWING))
        self.check_directory_dialog(directory)

    def check_directory_dialog(self, dialog):
        controls = {described(c): c for c in children(dialog)}
        name = controls[(ROLE.TEXT, "Install in directory:")]
        self.assertEqual(text_of(name), "Quenvale")
        self.assertTrue({STATE.EDITABLE, STATE.SINGLE_LINE, STATE.FOCUSABLE} <= states(name))
        drive = controls[(ROLE.COMBO_BOX, "Install in path:")]
        self.assertIn((ROLE.LIST, ""), [described(c) for c in children(drive)])
        self.assertIn((ROLE.PUSH_BUTTON, "Next"), controls)
        self.assertIn((ROLE.PUSH_BUTTON, "Cancel"), controls)
        folders = [c for (role, _), c in controls.items() if role == ROLE.LIST]
        self.assertEqual(len(folders), 1)
        items = children(folders[0])
        self.assertTrue(items and all(i.get_role() == ROLE.LIST_ITEM for i in items))
        self.assertTrue(all(text_of(i) == i.get_name() and i.get_name() for i in items))
        self.assertTrue(offers(folders[0], "Selection"))
        paths = [c for (role, n), c in controls.items() if role == ROLE.TEXT and n != "Install in directory:"]
        self.assertEqual(len(paths), 1)
        self.assertIn(STATE.READ_ONLY, states(paths[0]))
        self.assertTrue(text_of(paths[0]).upper().startswith("C:\\"), text_of(paths[0]))


class WholeSetup(unittest.TestCase):
    def test_the_whole_setup_is_completed_through_the_bus_alone(self):
        setup = Setup(self)
        agreement = setup.window(ROLE.DIALOG, AGREEMENT)
        press(child_named(agreement, ROLE.PUSH_BUTTON, "I Agree"))

        directory = setup.window(ROLE.DIALOG, DIRECTORY)
        name = child_named(directory, ROLE.TEXT, "Install in directory:")
        self.assertTrue(Atspi.EditableText.set_text_contents(name, "Tools"))
        await_state("the folder name Tools", lambda: text_of(name) == "Tools")
        press(child_named(directory, ROLE.PUSH_BUTTON, "Next"))

        shortcut = setup.window(ROLE.DIALOG, SHORTCUT)
        box = child_named(shortcut, ROLE.CHECK_BOX, "Open .Gif and .Bmp extensions with Quenvale")
        self.assertIn(STATE.CHECKED, states(box))
        press(box)
        await_state("the check box cleared", lambda: STATE.CHECKED not in states(box))
        press(box)
        await_state("the check box checked", lambda: STATE.CHECKED in states(box))
        press(child_named(shortcut, ROLE.PUSH_BUTTON, "Finish"))

        done = setup.window(ROLE.ALERT, "Setup")
        self.assertIn((ROLE.LABEL, "Quenvale was successfully installed"), [described(c) for c in children(done)])
        press(child_named(done, ROLE.PUSH_BUTTON, "OK"))
        self.assertEqual(setup.await_exit(), 0)

        installed = setup.path("C:\\Tools")
        self.assertEqual(len(os.listdir(installed)), 14)
        start_menu = setup.path("C:\\WINDOWS\\Start Menu\\Tools")
        self.assertEqual(sorted(os.listdir(start_menu)), ["Readme.lnk", "Uninstall.lnk", "quenvale.lnk"])
        with open(os.path.join(setup.prefix, "system.reg"), encoding="cp1252") as registry:
            self.assertIn("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\.gif\\shell\\open\\command]", registry.read())


class Cancel(unittest.TestCase):
    def test_the_cancel_question_is_read_and_answered(self):
        setup = Setup(self)
        agreement = setup.window(ROLE.DIALOG, AGREEMENT)
        press(child_named(agreement, ROLE.PUSH_BUTTON, "Cancel"))

        question = setup.window(ROLE.ALERT, "Question")
        self.assertIn(STATE.MODAL, states(question))
        self.assertNotIn(STATE.ACTIVE, states(agreement))
        self.assertNotIn(STATE.ENABLED, states(agreement))
        seen = [described(c) for c in children(question) if c.get_role() != ROLE.IMAGE]
        self.assertEqual(seen, [(ROLE.PUSH_BUTTON, "Yes"), (ROLE.PUSH_BUTTON, "No"),
                                (ROLE.LABEL, "Are you sure you want to cancel the setup?")])
        self.assertEqual(text_of(children(question)[-1]), "Are you sure you want to cancel the setup?")
        no = child_named(question, ROLE.PUSH_BUTTON, "No")
        press(no)
        setup.window(ROLE.DIALOG, AGREEMENT)
        # The box is gone; asking its button again answers so, and the setup runs on.
        await_state("the answered box's button defunct", lambda: STATE.DEFUNCT in states(no))
        with self.assertRaises(GLib.Error):
            Atspi.Action.do_action(no, 0)
        setup.check_running()

        press(child_named(agreement, ROLE.PUSH_BUTTON, "Cancel"))
        press(child_named(setup.window(ROLE.ALERT, "Question"), ROLE.PUSH_BUTTON, "Yes"))
        ended = setup.window(ROLE.ALERT, "Setup canceled")
        self.assertIn((ROLE.LABEL, "Program will exit"), [described(c) for c in children(ended)])
        press(child_named(ended, ROLE.PUSH_BUTTON, "OK"))
        self.assertEqual(setup.await_exit(), 0)


def pixel(x, y):
    """A screen pixel as RRGGBB, read from the X server."""
    out = subprocess.run(["import", "-window", "root", "-crop", f"1x1+{x}+{y}", "-depth", "8", "txt:-"],
                         capture_output=True, text=True).stdout
    found = re.search(r"#([0-9A-F]{6})\b", out.splitlines()[-1] if out else "")
    return found.group(1) if found else ""


# The captions of the centred agreement and of a one-line message box on the 1024x768 screen,
# from their sizes in dialog units (6x13 base units, a 3-pixel frame, an 18-pixel caption).
def caption_row(client_height):
    return (768 - client_height - 2 * 3 - 18) // 2 + 3 + 18 - 16


AGREEMENT_CAPTION = (512, caption_row((217 * 13 + 4) // 8))
BOX_CAPTION = (512, caption_row(2 * 11 + 32 + 11 + 23))
NAVY, GREY = "000080", "808080"


def peers_on(address):
    """The processes connected to the bus at address, by their ids."""
    def ask(method, *args):
        return subprocess.run(["dbus-send", f"--bus={address}", "--print-reply", "--dest=org.freedesktop.DBus",
                               "/org/freedesktop/DBus", f"org.freedesktop.DBus.{method}", *args],
                              capture_output=True, text=True).stdout
    names = [w.strip('"') for w in ask("ListNames").split() if w.startswith('":')]
    pids = set()
    for name in names:
        reply = ask("GetConnectionUnixProcessID", f"string:{name}").split()
        if reply and reply[-1].isdigit():
            pids.add(int(reply[-1]))
    return pids


def a11y_bus_address():
    return subprocess.run(["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus", "/org/a11y/bus",
                           "org.a11y.Bus.GetAddress"], capture_output=True, text=True, check=True).stdout.strip()


def a11y_bus_daemon():
    """The process id of the accessibility bus's daemon, which the launcher started."""
    launcher = DESKTOP.launcher.pid
    with open(f"/proc/{launcher}/task/{launcher}/children") as f:
        for child in f.read().split():
            with open(f"/proc/{child}/comm") as comm:
                if comm.read().strip().startswith("dbus-"):
                    return int(child)
    raise AssertionError("no daemon for the accessibility bus")


class Starting(unittest.TestCase):
    def shown(self, setup):
        await_state("the agreement on the screen", lambda: setup.check_running() or pixel(*AGREEMENT_CAPTION) == NAVY)

    def test_the_bridge_joins_the_bus_unless_switched_off(self):
        for env, joins in [({}, True), ({"NO_AT_BRIDGE": "1"}, False), ({"NO_AT_BRIDGE": "0"}, True)]:
            with self.subTest(env=env):
                setup = Setup(self, env)
                self.shown(setup)
                joined = lambda: setup.process.pid in peers_on(a11y_bus_address())
                if joins:
                    await_state("the setup on the accessibility bus", joined)
                else:
                    # Switched off, the bridge never starts to join: once the program shows its
                    # dialog, it would have.
                    self.assertFalse(joined())
                setup.end()

    def test_windows_shown_before_the_bridge_joins_tell_their_changes(self):
        # The accessibility bus is held still until the agreement is on the screen, so that
        # the bridge joins only once its windows are there.
        bus = a11y_bus_daemon()
        os.kill(bus, signal.SIGSTOP)
        self.addCleanup(os.kill, bus, signal.SIGCONT)
        setup = Setup(self)
        self.shown(setup)
        os.kill(bus, signal.SIGCONT)
        dialog = setup.window(ROLE.DIALOG, AGREEMENT)
        watch = FocusWatch(self)
        key("Tab")
        watch.await_focus(ROLE.PUSH_BUTTON, "Cancel")
        setup.end()

    def test_without_a_bus_the_setup_starts_as_ever_and_says_nothing(self):
        nowhere = tempfile.mkdtemp(dir=DESKTOP.work)
        for env in [{"DBUS_SESSION_BUS_ADDRESS": "", "XDG_RUNTIME_DIR": nowhere},
                    {"DBUS_SESSION_BUS_ADDRESS": f"unix:path={nowhere}/no-bus"},
                    {"AT_SPI_BUS_ADDRESS": f"unix:path={nowhere}/no-bus"}]:
            with self.subTest(env=env):
                setup = Setup(self, env)
                self.shown(setup)
                key("Escape")
                await_state("the question active", lambda: pixel(*AGREEMENT_CAPTION) == GREY)
                setup.stderr.seek(0)
                self.assertEqual(setup.stderr.read(), "")
                setup.end()

    def test_a_bus_that_goes_away_leaves_the_setup_running(self):
        bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1",
                                f"--address=unix:dir={DESKTOP.work}"], stdout=subprocess.PIPE, text=True,
                               stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: (bus.poll() is None and bus.kill(), bus.wait(), bus.stdout.close()))
        address = bus.stdout.readline().strip()
        setup = Setup(self, {"AT_SPI_BUS_ADDRESS": address})
        await_state("the setup on the private bus", lambda: setup.process.pid in peers_on(address))
        self.shown(setup)
        bus.kill()
        bus.wait()
        # The keyboard alone now: Escape asks, Return says Yes, Return closes the last box.
        key("Escape")
        await_state("the question active", lambda: pixel(*AGREEMENT_CAPTION) == GREY)
        key("Return")
        await_state("the closing box", lambda: pixel(*AGREEMENT_CAPTION) != GREY and pixel(*BOX_CAPTION) == NAVY)
        key("Return")
        self.assertEqual(setup.await_exit(), 0)


if __name__ == "__main__":
    DESKTOP = Desktop()
    try:
        unittest.main(verbosity=2)
    finally:
        DESKTOP.close()
