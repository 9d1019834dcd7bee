#!/usr/bin/env python3
"""Plays a journey file through the real game in a real window, with real X input events.

A journey is what a player's hands do (keys, mouse drags, taps, Escape) and what we then expect of
the game. The game runs under its own Xvfb display on its own save directory; input goes in
through xdotool, and state comes back through the game's query port (--query-dir), the state dump
it writes when the window closes (--dump-on-exit) and the save itself (prefs.sqlite3). Nothing
is read off pixels: screenshots are for people looking at a run.

    journey.py TUFTWICK JOURNEY [--out DIR] [--display :N] [--keep]

Journey lines (# starts a comment):
    save SCENARIO            build the save with a scenario before launch (path beside the journey)
    launch [OPTIONS...]      start the game in a window (--seed, --save-dir and the port are added)
    until QUERY OP VALUE [within S]   poll a query until it holds (S real seconds, default 30)
    expect QUERY OP VALUE    the query must hold now
    walk keys|drag STATION... [until QUERY OP VALUE]  walk there with W A S D, or with drags on the stick; the condition may end it early
    hold KEYS|drag DX DY for S        hold keys (w+d) or the stick (axes -1..1) for S game seconds
    stand S                  touch nothing for S game seconds
    key NAME                 press and release one key (Escape, w, ...)
    tap OBJECT               click the middle of a HUD element
    clear OBJECT... [within S]  tap each whenever it shows, until all have stayed away for 4 s
    shot NAME                screenshot NAME.png into the output folder
    quit                     close the game as a player would (it saves and writes its dump)
    dump QUERY OP VALUE      a dotted path into the exit dump (player.moving == false)
    saved FIELD OP VALUE     a field of the saved record (TuftwickAndroid) after quit
"""

import json
import math
import os
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time

KEYS = {"up": "w", "left": "a", "down": "s", "right": "d"}
# How near the goal counts as there. The player covers 1.5 units a tick, and a round trip through
# the port takes a few ticks, so the last stretch is walked in short taps.
ARRIVE = 3.0
NEAR = 14.0
CORNER = 4.0


class JourneyError(Exception):
    pass


def compare(got, op, want):
    try:
        g, w = float(got), float(want)
        eps = 1e-4 * max(1.0, abs(w))
        return {"==": abs(g - w) <= eps, "!=": abs(g - w) > eps, "<": g < w, "<=": g <= w + eps,
                ">": g > w, ">=": g >= w - eps}.get(op, False)
    except ValueError:
        pass
    if op == "==":
        return got == want
    if op == "!=":
        return got != want
    if op == "contains":
        return want in got
    return False


class Game:
    def __init__(self, exe, out, display=None):
        self.exe = exe
        self.out = out
        self.save_dir = os.path.join(out, "save")
        self.port = os.path.join(out, "port")
        self.dump_path = os.path.join(out, "exit-dump.json")
        self.log_path = os.path.join(out, "game.log")
        os.makedirs(self.save_dir, exist_ok=True)
        os.makedirs(self.port, exist_ok=True)
        self.xvfb = None
        self.display = display
        self.proc = None
        self.window = None
        self.held = set()
        self.dragging = False
        self.dump = None

    # Display and process -----------------------------------------------------------------------
    def start_display(self):
        if self.display:
            return
        # -displayfd lets Xvfb pick a free display itself: journeys run side by side without a lock.
        r, w = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(w), "-screen", "0", "540x960x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        number = b""
        deadline = time.time() + 30
        while not number.endswith(b"\n") and time.time() < deadline:
            chunk = os.read(r, 16)
            if not chunk:
                break
            number += chunk
        os.close(r)
        if not number.strip():
            raise JourneyError("Xvfb did not start")
        self.display = ":" + number.decode().strip()

    def env(self):
        e = dict(os.environ)
        e["DISPLAY"] = self.display
        e.pop("WAYLAND_DISPLAY", None)
        e["SDL_AUDIODRIVER"] = "dummy"
        return e

    def xdo(self, *args):
        subprocess.run(["xdotool", *args], env=self.env(), check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=30)

    def launch(self, extra, seed):
        self.start_display()
        cmd = [self.exe, "--save-dir", self.save_dir, "--seed", str(seed), "--query-dir", self.port,
               "--dump-on-exit", self.dump_path, *extra]
        self.log = open(self.log_path, "w")
        self.proc = subprocess.Popen(cmd, env=self.env(), stdout=self.log, stderr=subprocess.STDOUT)
        deadline = time.time() + 60
        while time.time() < deadline:
            if self.proc.poll() is not None:
                raise JourneyError(f"the game exited with {self.proc.returncode} at start; see {self.log_path}")
            found = subprocess.run(["xdotool", "search", "--pid", str(self.proc.pid)], env=self.env(),
                                   capture_output=True, text=True)
            ids = found.stdout.split()
            if ids:
                self.window = ids[-1]
                break
            time.sleep(0.1)
        if not self.window:
            raise JourneyError("no game window appeared")
        # No window manager: put the pointer over the window and give it the keyboard.
        self.xdo("mousemove", "--window", self.window, "270", "300")
        self.xdo("windowfocus", "--sync", self.window)
        self.ask("time")

    def quit(self):
        self.release_all()
        if self.proc and self.proc.poll() is None:
            self.wait_until_standing()
            # SDL turns SIGTERM into the window's quit event: the same path as closing the window.
            self.proc.send_signal(signal.SIGTERM)
            try:
                self.proc.wait(timeout=60)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                raise JourneyError("the game did not quit within 60 s")
        code = self.proc.returncode
        if code != 0:
            raise JourneyError(f"the game exited with {code}; see {self.log_path}")
        with open(self.dump_path) as f:
            self.dump = json.load(f)

    def close(self):
        if self.proc and self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        if self.xvfb:
            self.xvfb.terminate()
            self.xvfb.wait()

    # Query port --------------------------------------------------------------------------------
    def ask_many(self, lines, timeout=30):
        if self.proc.poll() is not None:
            raise JourneyError(f"the game is gone (exit {self.proc.returncode}); see {self.log_path}")
        answer = os.path.join(self.port, "answer")
        if os.path.exists(answer):
            os.remove(answer)
        tmp = os.path.join(self.port, "ask.tmp")
        with open(tmp, "w") as f:
            f.write("\n".join(lines) + "\n")
        os.rename(tmp, os.path.join(self.port, "ask"))
        deadline = time.time() + timeout
        while not os.path.exists(answer):
            if time.time() > deadline or self.proc.poll() is not None:
                raise JourneyError(f"no answer to {lines} (game {'gone' if self.proc.poll() is not None else 'busy'})")
            time.sleep(0.004)
        with open(answer) as f:
            got = f.read().splitlines()
        os.remove(answer)
        return got

    def ask(self, query):
        (line,) = self.ask_many([query])
        if not line.startswith("ok"):
            raise JourneyError(f"{query}: {line}")
        return line[3:]

    def try_ask(self, query):
        (line,) = self.ask_many([query])
        return line[3:] if line.startswith("ok") else None

    def where(self):
        x, z = self.ask_many(["player x", "player z"])
        return float(x[3:]), float(z[3:])

    def where_and_notes(self):
        """The player's x and z and the payment notes in flight, read in one frame."""
        x, z, notes = self.ask_many(["player x", "player z", "count Money active"])
        return float(x[3:]), float(z[3:]), int(float(notes[3:])) if notes.startswith("ok") else 0

    def game_time(self):
        return float(self.ask("time"))

    # Hands -------------------------------------------------------------------------------------
    def press(self, keys):
        """Holds exactly `keys` (a set of xdotool key names)."""
        for k in sorted(self.held - keys):
            self.xdo("keyup", k)
        for k in sorted(keys - self.held):
            self.xdo("keydown", k)
        self.held = set(keys)

    def stick_base(self):
        x, y = self.ask("screen Joystick").split()
        return float(x), float(y)

    def drag_to(self, dx, dz):
        """Holds the stick deflected towards world (dx, dz): right is +x, up the screen +z."""
        bx, by = self.base
        reach = 70.0  # pixels, past the knob's range at 540x960, so the stick is fully out
        n = math.hypot(dx, dz) or 1.0
        px, py = bx + dx / n * reach, by - dz / n * reach
        if not self.dragging:
            self.xdo("mousemove", "--window", self.window, str(int(bx)), str(int(by)))
            self.xdo("mousedown", "1")
            self.dragging = True
        self.xdo("mousemove", "--window", self.window, str(int(px)), str(int(py)))

    def let_go(self):
        if self.dragging:
            self.xdo("mouseup", "1")
            self.dragging = False

    def wait_until_standing(self, limit=10.0):
        """After the hands let go, waits (on the game's answer, not a clock) until the player
        stands: on a slow build (the sanitizers) the last key-up can still be queued when the quit
        arrives, and the exit dump would show a player walking that no key moves."""
        deadline = time.time() + limit
        while time.time() < deadline:
            moving = self.try_ask("player moving")
            if moving is None or float(moving) == 0:
                return
            time.sleep(0.05)

    def release_all(self):
        try:
            self.press(set())
            self.let_go()
        except subprocess.SubprocessError:
            pass

    def aim(self, how, dx, dz):
        if how == "keys":
            n = math.hypot(dx, dz) or 1.0
            keys = set()
            # Eight directions: a key counts when its axis carries more than sin(22.5°) of the way.
            if dx / n > 0.38:
                keys.add(KEYS["right"])
            if dx / n < -0.38:
                keys.add(KEYS["left"])
            if dz / n > 0.38:
                keys.add(KEYS["up"])
            if dz / n < -0.38:
                keys.add(KEYS["down"])
            self.press(keys)
        else:
            self.drag_to(dx, dz)

    def stop_hands(self, how):
        if how == "keys":
            self.press(set())
        else:
            self.let_go()

    def walk(self, how, station, limit=60, done=None):
        """Steers to the station's stand point; `done`, when given, ends the walk early (a pickup
        that opens its pop-up the moment the player touches it freezes the stick short of it)."""
        if how == "drag":
            self.base = self.stick_base()
        deadline = time.time() + limit
        path = self.plan(station)
        goal = path[-1]
        i = 0
        last, still = None, 0
        flying = None
        while time.time() < deadline:
            x, z, notes = self.where_and_notes()
            # A payment or pickup pass ends for good the moment the player moves again (stepping
            # off and on starts the next), so hands let go as soon as the first note takes off,
            # as a player's do, instead of tapping on towards the middle of the pad.
            started = flying == 0 and notes > 0 and math.hypot(goal[0] - x, goal[1] - z) < NEAR
            flying = notes
            if math.hypot(goal[0] - x, goal[1] - z) <= ARRIVE or started or (done and done()):
                self.stop_hands(how)
                return
            while i + 1 < len(path) and math.hypot(path[i][0] - x, path[i][1] - z) <= CORNER:
                i += 1
            if last and math.hypot(last[0] - x, last[1] - z) < 0.3:
                still += 1
                if still >= 20:  # blocked by a corner or a customer: plan again from here
                    self.stop_hands(how)
                    path, i, still = self.plan(station), 0, 0
                    continue
            else:
                still = 0
            last = (x, z)
            tx, tz = path[i]
            dx, dz = tx - x, tz - z
            if i + 1 == len(path) and math.hypot(dx, dz) < NEAR:
                # Short taps for the last stretch, so the round trip through the port cannot overshoot.
                self.aim(how, dx, dz)
                time.sleep(0.02)
                self.stop_hands(how)
                time.sleep(0.03)
                # The next look must come from a frame that has seen the hands go: on a loaded X
                # server the key-up can lag, and a pass that starts in that gap would be ended by
                # the next tap before the walk saw its first note.
                self.wait_until_standing(limit=2.0)
                continue
            self.aim(how, dx, dz)
            time.sleep(0.01)
        self.stop_hands(how)
        x, z = self.where()
        raise JourneyError(f"did not reach {' '.join(station)} within {limit} s: at ({x:.1f}, {z:.1f}), goal {goal}")

    def plan(self, station):
        words = self.ask("path " + " ".join(station)).split()
        pts = [(float(words[k]), float(words[k + 1])) for k in range(0, len(words), 2)]
        if not pts:
            raise JourneyError(f"no path to {' '.join(station)}")
        return pts

    def stand(self, seconds):
        self.release_all()
        self.wait_game(seconds)

    def wait_game(self, seconds, limit=None):
        start = self.game_time()
        deadline = time.time() + (limit or max(30.0, seconds * 6))
        while self.game_time() < start + seconds:
            if time.time() > deadline:
                raise JourneyError(f"the game ran less than {seconds} s in {deadline - start} s of real time")
            time.sleep(0.05)

    def hold(self, what, args):
        # hold w+d for S | hold drag DX DY for S
        if what == "drag":
            dx, dz, _, seconds = float(args[0]), float(args[1]), args[2], float(args[3])
            self.base = self.stick_base()
            self.drag_to(dx, dz)
            self.wait_game(seconds)
            self.let_go()
        else:
            seconds = float(args[1])
            self.press(set(what.split("+")))
            self.wait_game(seconds)
            self.press(set())

    def key(self, name):
        self.xdo("keydown", name)
        time.sleep(0.05)
        self.xdo("keyup", name)

    def tap(self, obj):
        x, y = self.ask("screen " + obj).split()
        self.xdo("mousemove", "--window", self.window, x, y)
        self.xdo("mousedown", "1")
        time.sleep(0.05)
        self.xdo("mouseup", "1")

    def clear(self, objs, limit):
        deadline = time.time() + limit
        quiet_since = time.time()
        while time.time() - quiet_since < 4.0:
            if time.time() > deadline:
                raise JourneyError(f"{' '.join(objs)} kept coming back for {limit} s")
            for obj in objs:
                if game_active(self, obj):
                    self.tap(obj)
                    time.sleep(0.6)
                    quiet_since = time.time()
            time.sleep(0.1)

    def shot(self, name):
        path = os.path.join(self.out, name + ".png")
        self.ask("shot " + path)
        return path

    def saved_record(self):
        db = os.path.join(self.save_dir, "prefs.sqlite3")
        out = subprocess.run(["sqlite3", db, "SELECT sval FROM prefs WHERE key='TuftwickAndroid'"],
                             capture_output=True, text=True, check=True).stdout.strip()
        if not out:
            raise JourneyError("the save has no TuftwickAndroid record")
        return json.loads(out)

def game_active(game, obj):
    return game.try_ask(f"object {obj} active") == "1"


def lookup(tree, path):
    for part in path.split("."):
        if isinstance(tree, list):
            tree = tree[int(part)]
        else:
            tree = tree[part]
    if isinstance(tree, bool):
        return "true" if tree else "false"
    return str(tree)


def run(exe, journey_path, out, display):
    here = os.path.dirname(os.path.abspath(journey_path))
    game = Game(exe, out, display)
    seed = 1
    lines = open(journey_path).read().splitlines()
    try:
        for number, raw in enumerate(lines, 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            w = shlex.split(line)
            cmd, args = w[0], w[1:]
            started = time.time()
            try:
                if cmd == "seed":
                    seed = int(args[0])
                elif cmd == "save":
                    r = subprocess.run([exe, "scenario", os.path.join(here, args[0]), "--save-dir", game.save_dir,
                                        "--seed", str(seed)], capture_output=True, text=True, timeout=240)
                    if r.returncode != 0:
                        raise JourneyError(f"building the save failed:\n{r.stdout}{r.stderr}")
                elif cmd == "launch":
                    game.launch(args, seed)
                elif cmd == "until":
                    limit = 30.0
                    if len(args) > 2 and args[-2] == "within":
                        limit, args = float(args[-1]), args[:-2]
                    query, op, want = " ".join(args[:-2]), args[-2], args[-1]
                    deadline = time.time() + limit
                    while True:
                        got = game.try_ask(query)
                        if got is not None and compare(got, op, want):
                            break
                        if time.time() > deadline:
                            raise JourneyError(f"{query} {op} {want} did not come within {limit} s (last {got})")
                        time.sleep(0.05)
                elif cmd == "expect":
                    query, op, want = " ".join(args[:-2]), args[-2], args[-1]
                    got = game.ask(query)
                    if not compare(got, op, want):
                        raise JourneyError(f"expected {query} {op} {want}, got {got}")
                elif cmd == "walk":
                    if "until" in args:
                        cut = args.index("until")
                        query, op, want = " ".join(args[cut + 1:-2]), args[-2], args[-1]
                        def reached(query=query, op=op, want=want):
                            got = game.try_ask(query)
                            return got is not None and compare(got, op, want)
                        game.walk(args[0], args[1:cut], done=reached)
                    else:
                        game.walk(args[0], args[1:])
                elif cmd == "hold":
                    game.hold(args[0], args[1:])
                elif cmd == "stand":
                    game.stand(float(args[0]))
                elif cmd == "key":
                    game.key(args[0])
                elif cmd == "tap":
                    game.tap(args[0])
                elif cmd == "clear":
                    limit = 20.0
                    if len(args) > 2 and args[-2] == "within":
                        limit, args = float(args[-1]), args[:-2]
                    game.clear(args, limit)
                elif cmd == "shot":
                    game.shot(args[0])
                elif cmd == "quit":
                    game.quit()
                elif cmd in ("dump", "saved"):
                    tree = game.dump if cmd == "dump" else game.saved_record()
                    if tree is None:
                        raise JourneyError("no exit dump: quit first")
                    got = lookup(tree, args[0])
                    if not compare(got, args[1], args[2]):
                        raise JourneyError(f"expected {cmd} {args[0]} {args[1]} {args[2]}, got {got}")
                else:
                    raise JourneyError(f"unknown command '{cmd}'")
            except JourneyError as e:
                where = f"{journey_path}:{number}: {e}\n  {raw.strip()}"
                if game.proc and game.proc.poll() is None:
                    try:
                        where += f"\n  screenshot: {game.shot('failure')}"
                    except JourneyError:
                        pass
                raise JourneyError(where) from None
            print(f"  {number:3}: {line}  ({time.time() - started:.1f} s)", flush=True)
    finally:
        game.release_all()
        game.close()


def main():
    args = sys.argv[1:]
    if len(args) < 2:
        print(__doc__)
        return 2
    exe, journey = os.path.abspath(args[0]), args[1]
    out, display, keep = None, None, False
    i = 2
    while i < len(args):
        if args[i] == "--out":
            out, i = args[i + 1], i + 2
        elif args[i] == "--display":
            display, i = args[i + 1], i + 2
        elif args[i] == "--keep":
            keep, i = True, i + 1
        else:
            print(f"journey: unknown option {args[i]}")
            return 2
    for tool in ("xdotool", "Xvfb", "sqlite3"):
        if not shutil.which(tool) and not (tool == "Xvfb" and display):
            print(f"journey: {tool} is missing (scripts/setup installs it)")
            return 2
    name = os.path.splitext(os.path.basename(journey))[0]
    made = out is None
    if made:
        out = tempfile.mkdtemp(prefix=f"tuftwick-window-{name}-")
    else:
        shutil.rmtree(out, ignore_errors=True)
        os.makedirs(out)
    print(f"journey {name}: output in {out}", flush=True)
    t0 = time.time()
    try:
        run(exe, journey, out, display)
    except JourneyError as e:
        print(f"journey {name}: FAILED\n{e}", flush=True)
        print(f"  game log: {os.path.join(out, 'game.log')}")
        return 1
    print(f"journey {name}: passed in {time.time() - t0:.0f} s", flush=True)
    if made and not keep:
        shutil.rmtree(out, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
