"""Reading a Tuftwick save from outside the game, for the tests that kill and spoil the real binary.

Never opens the files in place: a copy is read, so the check leaves the save exactly as the game
left it for its next start."""
import json
import os
import shutil
import sqlite3
import subprocess
import tempfile

STORE = "prefs.sqlite3"
RECORD = "TuftwickAndroid"
# Keys that stand for what the player bought: once done they stay done.
MARKER_PREFIXES = ("First_BuyBad", "Opne_counter", "Room_First", "BuyFirst", "First_BathTube", "Bath_tubeBuy")
PROGRESS_PREFIXES = MARKER_PREFIXES + ("BadPrize", "RoomBuyPrize", "AssitancePrize", "Assistance_LvL", "WorkerLvL",
                                       "Bath_tube")


def is_progress(key):
    return key.startswith(PROGRESS_PREFIXES)


def read_rows(path, uri_flags=""):
    """Every row of the store at `path` as {key: ("i", int) or ("s", str)}; raises on a bad file."""
    con = sqlite3.connect("file:%s?%s" % (path, uri_flags or "mode=ro"), uri=True, timeout=2)
    # A flipped byte can leave a key that is not UTF-8; the game keeps it as bytes, and so do we.
    con.text_factory = lambda b: b.decode("utf-8", "surrogateescape")
    try:
        rows = {}
        for key, kind, ival, sval in con.execute("SELECT key, kind, ival, sval FROM prefs"):
            rows[key] = ("i", ival) if kind == 0 else ("s", sval)
        return rows
    finally:
        con.close()


def copy_store(save_dir, scratch):
    """Copies the store and its journal (not the index, which SQLite rebuilds) into `scratch`."""
    for side in ("", "-wal"):
        src = os.path.join(save_dir, STORE + side)
        if os.path.exists(src):
            shutil.copyfile(src, os.path.join(scratch, STORE + side))
    return os.path.join(scratch, STORE)


def check_on_disk(save_dir):
    """(rows, problem): what a fresh reader finds in the save as it lies, and what is wrong with it."""
    if not os.path.exists(os.path.join(save_dir, STORE)):
        return {}, None
    with tempfile.TemporaryDirectory() as scratch:
        path = copy_store(save_dir, scratch)
        con = sqlite3.connect(path, timeout=2)
        try:
            verdict = con.execute("PRAGMA integrity_check").fetchone()[0]
        finally:
            con.close()
        if verdict != "ok":
            return {}, "integrity_check: " + verdict
        rows = read_rows(path, "mode=ro")
    problem = check_record(rows)
    return rows, problem


def check_record(rows):
    if RECORD not in rows:
        return None
    kind, text = rows[RECORD]
    if kind != "s":
        return "the record is not text"
    try:
        record = json.loads(text)
    except ValueError as e:
        return "the record does not parse: %s" % e
    if not isinstance(record, dict):
        return "the record is not an object"
    for flag in ("IS_Demo", "isGameInstallFirstTime"):
        if flag in record and not isinstance(record[flag], bool):
            return "the record's %s is not a flag" % flag
    return None


def record_of(rows):
    try:
        return json.loads(rows[RECORD][1])
    except (KeyError, ValueError, TypeError):
        return {}


def regressions(before, after):
    """What `after` lost of `before`: keys gone, purchases undone, the tutorial or counts gone back."""
    lost = []
    for key, value in before.items():
        if key not in after:
            lost.append("%s gone" % key)
        elif key.startswith(MARKER_PREFIXES) and value == ("i", 123) and after[key] != value:
            lost.append("%s undone (%s)" % (key, after[key]))
    rb, ra = record_of(before), record_of(after)
    if rb.get("IS_Demo") is True and ra.get("IS_Demo") is not True:
        lost.append("the finished tutorial")
    for count in ("DogBadopen", "DogBadopen2", "OpneTable", "OpneTable2", "Player_Level"):
        if isinstance(rb.get(count), int) and not (isinstance(ra.get(count), int) and ra[count] >= rb[count]):
            lost.append("%s %s -> %s" % (count, rb.get(count), ra.get(count)))
    return lost


def run_game(exe, save_dir, args, log, timeout=60):
    with open(log, "ab") as out:
        return subprocess.run([exe, "--headless", "--save-dir", save_dir] + args, stdout=out, stderr=out,
                              timeout=timeout).returncode
