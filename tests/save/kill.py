"""Kills the real game with SIGKILL at seeded random moments while the bot plays, and restarts it.

Before each kill the game is frozen (SIGSTOP) and the store read from outside: that is everything
committed at the moment of the kill. After the kill the save must pass integrity_check, its record
must parse, and nothing of the frozen reading may be gone (a commit the reader just missed may be
there as well). Each restart must also keep what the round before it had bought.

    kill.py EXE WORKDIR [--kills N] [--seed S] [--warmup MINUTES]   (TUFTWICK_KILLS=1700 overrides N)
"""
import argparse
import ctypes
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import savecheck  # noqa: E402


def frozen_reading(proc, save_dir):
    """Stops the game and reads what it has committed; None when the store cannot be read yet."""
    path = os.path.join(save_dir, savecheck.STORE)
    for _ in range(50):
        proc.send_signal(signal.SIGSTOP)
        if not os.path.exists(path):
            return {}
        try:
            return savecheck.read_rows(path)
        except sqlite3.Error:
            # Stopped in the middle of a step that holds the journal index: let it finish.
            proc.send_signal(signal.SIGCONT)
            time.sleep(0.003)
    return None


def die_with_parent():
    try:
        ctypes.CDLL("libc.so.6", use_errno=True).prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG
    except OSError:
        pass


def stop_on_term(signum, frame):
    raise KeyboardInterrupt  # unwinds through the kill of the game below


def main():
    signal.signal(signal.SIGTERM, stop_on_term)
    ap = argparse.ArgumentParser()
    ap.add_argument("exe")
    ap.add_argument("workdir")
    ap.add_argument("--kills", type=int, default=100)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--warmup", type=float, default=6,
                    help="simulated minutes played to the end first, so the kills land past the tutorial too")
    a = ap.parse_args()
    kills = int(os.environ.get("TUFTWICK_KILLS", a.kills))
    rng = random.Random(a.seed)
    shutil.rmtree(a.workdir, ignore_errors=True)
    save_dir = os.path.join(a.workdir, "save")
    os.makedirs(save_dir)
    log = os.path.join(a.workdir, "game.log")

    if a.warmup > 0:
        rc = savecheck.run_game(a.exe, save_dir, ["--autoplay", "--minutes", str(a.warmup), "--seed", str(a.seed)],
                                log, timeout=300)
        if rc != 0:
            print("the warm-up game exited %d; see %s" % (rc, log))
            return 1

    lost_rounds, exact, ahead, unread = 0, 0, 0, 0
    previous, problem = savecheck.check_on_disk(save_dir)
    started = time.monotonic()
    for i in range(kills):
        # Twenty simulated minutes take seconds, far more than a round waits; should the driver die,
        # the game dies with it, or ends on its own soon after.
        proc = subprocess.Popen([a.exe, "--headless", "--autoplay", "--minutes", "20", "--save-dir", save_dir,
                                 "--seed", str(a.seed * 1000 + i)],
                                stdout=open(log, "ab"), stderr=subprocess.STDOUT, preexec_fn=die_with_parent)
        # Some kills land in the start-up (open, load, first commits), most in play.
        time.sleep(rng.choice([rng.uniform(0.0, 0.15), rng.uniform(0.15, 0.8)]))
        if proc.poll() is not None:
            print("kill %d: the game exited by itself (code %d); see %s" % (i, proc.returncode, log))
            return 1
        try:
            frozen = frozen_reading(proc, save_dir)
        finally:
            proc.send_signal(signal.SIGKILL)  # also when the driver itself is stopped here
            proc.wait()

        rows, problem = savecheck.check_on_disk(save_dir)
        lost = []
        if problem:
            lost.append(problem)
        if frozen is None:
            unread += 1
        else:
            lost += savecheck.regressions(frozen, rows)
            if rows == frozen:
                exact += 1
            else:
                ahead += 1
        # The restart of this round started from the last one's save: past the tutorial it must
        # have kept it (a tutorial left unfinished starts over by design).
        if savecheck.record_of(previous).get("IS_Demo") is True:
            lost += [what for what in savecheck.regressions(previous, rows) if not what.endswith(" gone")]
        aside = [f for f in os.listdir(save_dir) if ".corrupt-" in f]
        if aside:
            lost.append("the save was moved aside: %s" % aside)
        if lost:
            lost_rounds += 1
            print("kill %d: lost %s" % (i, "; ".join(lost[:8])))
            if problem or aside:
                break
        previous = rows
    record = savecheck.record_of(previous)
    print("kills tried %d, lost %d (store read at the kill: %d exact, %d with a later commit, %d unread); "
          "%.1f s; the shop at the end: %s beds, %s tables, tutorial %s" %
          (kills, lost_rounds, exact, ahead, unread, time.monotonic() - started, record.get("DogBadopen"),
           record.get("OpneTable"), "done" if record.get("IS_Demo") else "not done"))
    print("%d passed, %d failed" % (kills - lost_rounds, lost_rounds))
    return 1 if lost_rounds else 0


if __name__ == "__main__":
    sys.exit(main())
