"""Starts the real game twice on saves spoiled on purpose and checks that nothing is lost that can
be read, and that nothing is overwritten that cannot.

    spoiled.py EXE WORKDIR --make-base                 play a few minutes into WORKDIR/base
    spoiled.py EXE WORKDIR GROUP [--count N] [--shard K]   one group of cases on that base

Groups: truncate and flip (seeded random offsets, --count cases from seed --shard), shape (wrong
tables), journal (foreign and random journals), record (wrong kinds, out-of-range values, cut-off
and spoiled text), rows (rows the store cannot read). For each case: both starts exit 0, the save
passes integrity_check and its record parses; the damaged original is kept aside byte for byte
unless the store read all of it; the second start keeps the first's progress and leaves the copies
aside alone. Cases whose damage spares every key (all groups but truncate, flip and the shapes
that hide the table) must come back with every purchase of the base save.
"""
import argparse
import json
import os
import random
import shutil
import sqlite3
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import savecheck  # noqa: E402

STORE = savecheck.STORE


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def sql(d, *statements):
    con = sqlite3.connect(os.path.join(d, STORE))
    try:
        for s in statements:
            con.execute(s)
        con.commit()
    finally:
        con.close()


def set_record(d, change):
    rows = savecheck.read_rows(os.path.join(d, STORE))
    text = change(rows[savecheck.RECORD][1])
    if text is None:
        sql(d, "DELETE FROM prefs WHERE key = 'TuftwickAndroid'")
    elif isinstance(text, int):
        sql(d, "UPDATE prefs SET kind = 0, ival = %d, sval = NULL WHERE key = 'TuftwickAndroid'" % text)
    else:
        con = sqlite3.connect(os.path.join(d, STORE))
        con.execute("UPDATE prefs SET sval = ? WHERE key = 'TuftwickAndroid'", (text,))
        con.commit()
        con.close()


def member(name, raw):
    def change(text):
        record = json.loads(text)
        record[name] = "@@"
        return json.dumps(record, separators=(",", ":")).replace('"@@"', raw)
    return lambda d: set_record(d, change)


def foreign_journal(d):
    other = os.path.join(d, "other.db")
    con = sqlite3.connect(other, isolation_level=None)
    con.execute("PRAGMA journal_mode=WAL")
    con.execute("PRAGMA wal_autocheckpoint=0")
    con.execute("CREATE TABLE scores(name TEXT, points INTEGER)")
    for _ in range(40):
        con.execute("INSERT INTO scores VALUES('x', 1)")
    shutil.copyfile(other + "-wal", os.path.join(d, STORE + "-wal"))
    con.close()
    for f in ("other.db", "other.db-wal", "other.db-shm"):
        if os.path.exists(os.path.join(d, f)):
            os.remove(os.path.join(d, f))


def cases(group, count, shard):
    """(name, spoil, every purchase must survive) for one group."""
    rng = random.Random("%s-%d" % (group, shard))
    if group == "truncate":
        for i in range(count):
            frac = rng.random()
            yield ("cut at %.3f" % frac,
                   lambda d, f=frac: os.truncate(os.path.join(d, STORE), int(os.path.getsize(os.path.join(d, STORE)) * f)),
                   False)
    elif group == "flip":
        for i in range(count):
            n = rng.choice([1, 1, 2, 8])
            picks = [(rng.random(), rng.randrange(1, 256)) for _ in range(n)]

            def spoil(d, picks=picks):
                b = bytearray(read(os.path.join(d, STORE)))
                for at, x in picks:
                    b[int(at * len(b))] ^= x
                write(os.path.join(d, STORE), bytes(b))
            yield ("%d bytes flipped at %s" % (n, ",".join("%.3f" % p for p, _ in picks)), spoil, False)
    elif group == "shape":
        yield ("an extra column", lambda d: sql(d, "ALTER TABLE prefs ADD COLUMN note TEXT"), True)
        yield ("a table beside ours", lambda d: sql(d, "CREATE TABLE notes(x TEXT)"), True)
        yield ("the table renamed", lambda d: sql(d, "ALTER TABLE prefs RENAME TO prefs_old"), False)
        yield ("a column renamed", lambda d: sql(d, "ALTER TABLE prefs RENAME COLUMN ival TO value"), False)
        yield ("a column dropped", lambda d: sql(d, "ALTER TABLE prefs DROP COLUMN sval"), False)
    elif group == "journal":
        yield ("the journal of another database", foreign_journal, True)
        yield ("a journal of random bytes",
               lambda d: write(os.path.join(d, STORE + "-wal"), bytes(rng.randrange(256) for _ in range(9000))), True)
        yield ("an empty journal", lambda d: write(os.path.join(d, STORE + "-wal"), b""), True)
    elif group == "record":
        yield ("the tutorial flag an int", member("IS_Demo", "1"), True)
        yield ("the first-install flag a string", member("isGameInstallFirstTime", '"no"'), True)
        yield ("money a string", member("Money", '"lots"'), True)
        yield ("money past any number", member("Money", "1e400"), True)
        yield ("money past any int", member("Money", "123456789012345678901234567890"), True)
        yield ("beds bought negative", member("DogBadopen", "-5"), True)
        yield ("capacity 0", member("Capacity", "0"), True)
        yield ("a price list of strings", member("Worker1", '["a","b"]'), True)
        yield ("the record gone", lambda d: set_record(d, lambda t: None), True)
        yield ("the record an int", lambda d: set_record(d, lambda t: 7), True)
        yield ("the record not an object", lambda d: set_record(d, lambda t: "[1,2,3]"), True)
        for i in range(count):
            cut = rng.random()
            yield ("the record cut at %.3f" % cut, lambda d, c=cut: set_record(d, lambda t: t[:int(len(t) * c)]), True)
            at, ch = rng.random(), rng.choice(["\x01", "}", "\"", ",", "x", "\\"])
            yield ("the record with %r at %.3f" % (ch, at),
                   lambda d, a=at, c=ch: set_record(d, lambda t: t[:int(len(t) * a)] + c + t[int(len(t) * a) + 1:]),
                   True)
    elif group == "rows":
        yield ("a row of an unknown kind", lambda d: sql(d, "INSERT INTO prefs VALUES('Odd', 5, 1, NULL)"), True)
        yield ("an int row holding NULL", lambda d: sql(d, "INSERT INTO prefs VALUES('Null', 0, NULL, NULL)"), True)
        yield ("an int past any int", lambda d: sql(d, "INSERT INTO prefs VALUES('Big', 0, 1099511627776, NULL)"), True)
        yield ("a string row with an int too", lambda d: sql(d, "INSERT INTO prefs VALUES('Two', 1, 4, 'x')"), True)
    else:
        raise SystemExit("unknown group " + group)


def progress(rows):
    return {k: v for k, v in rows.items() if savecheck.is_progress(k)}


def asides(d):
    return {f: read(os.path.join(d, f)) for f in sorted(os.listdir(d)) if ".corrupt-" in f and not f.endswith("-shm")}


def try_case(exe, d, log, base_rows, spoil, must_keep_all):
    """Problems found (empty when the case holds) and whether the original went aside, and whether
    progress came through it."""
    spoil(d)
    original = {s: read(os.path.join(d, STORE + s)) for s in ("", "-wal") if os.path.exists(os.path.join(d, STORE + s))}
    problems = []
    starts = []
    for n in (1, 2):
        rc = savecheck.run_game(exe, d, ["--frames", "60"], log)
        if rc != 0:
            return ["start %d exited %d" % (n, rc)], False, False
        rows, problem = savecheck.check_on_disk(d)
        if problem:
            problems.append("after start %d: %s" % (n, problem))
        starts.append((rows, asides(d)))
    (rows1, aside1), (rows2, aside2) = starts
    # The original as it was: the main file (with its journal, if it had one) among the copies aside.
    kept = any(name.endswith(tuple("%d" % i for i in range(10))) or name.endswith("Z") for name in aside1) and any(
        data == original[""] and aside1.get(name + "-wal", b"") == original.get("-wal", b"")
        for name, data in aside1.items() if not name.endswith("-wal"))
    whole = progress(rows1) == progress(base_rows)
    if not kept and not (whole or not must_keep_all and set(progress(rows1)) == set(progress(base_rows))):
        problems.append("neither kept aside as it was nor read whole (%d of %d purchases)" %
                        (len(progress(rows1)), len(progress(base_rows))))
    if must_keep_all and not whole:
        missing = sorted(set(progress(base_rows).items()) - set(progress(rows1).items()))
        problems.append("purchases lost: %s" % missing[:6])
    if must_keep_all and savecheck.record_of(rows2).get("IS_Demo") is not True:
        problems.append("the shop went back to its tutorial")
    if aside2 != aside1:
        problems.append("the second start changed what was kept aside")
    # A shop that came back past its tutorial keeps everything; one that starts afresh (nothing
    # of it could be read) may start over at the second start as any unfinished tutorial does.
    lost = [k for k, v in progress(rows1).items() if rows2.get(k) != v]
    if lost and savecheck.record_of(rows1).get("IS_Demo") is True:
        problems.append("the second start lost %s" % lost[:6])
    bought = [k for k, v in base_rows.items() if k.startswith(savecheck.MARKER_PREFIXES) and v == ("i", 123)]
    salvaged = kept and any(rows1.get(k) == ("i", 123) for k in bought)
    return problems, kept, salvaged


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("exe")
    ap.add_argument("workdir")
    ap.add_argument("group", nargs="?")
    ap.add_argument("--make-base", action="store_true")
    ap.add_argument("--count", type=int, default=10)
    ap.add_argument("--shard", type=int, default=0)
    a = ap.parse_args()
    base = os.path.join(a.workdir, "base")
    if a.make_base:
        shutil.rmtree(base, ignore_errors=True)
        os.makedirs(base)
        rc = savecheck.run_game(a.exe, base, ["--autoplay", "--minutes", "8", "--seed", "3"],
                                os.path.join(a.workdir, "base.log"), timeout=240)
        rows, problem = savecheck.check_on_disk(base)
        if rc != 0 or problem or savecheck.record_of(rows).get("IS_Demo") is not True:
            print("the base save is not a played shop (exit %d, %s)" % (rc, problem))
            return 1
        print("base save: %d keys, %d purchases and prices" % (len(rows), len(progress(rows))))
        return 0
    base_rows, problem = savecheck.check_on_disk(base)
    if problem or not base_rows:
        print("no base save in %s (run --make-base first)" % base)
        return 1
    count = int(os.environ.get("TUFTWICK_SPOILS", a.count))
    out = os.path.join(a.workdir, "%s-%d" % (a.group, a.shard))
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    tried = kept = salvaged = failed = 0
    for i, (name, spoil, must_keep_all) in enumerate(cases(a.group, count, a.shard)):
        d = os.path.join(out, "case%d" % i)
        shutil.copytree(base, d)
        problems, k, s = try_case(a.exe, d, os.path.join(out, "case%d.log" % i), base_rows, spoil, must_keep_all)
        tried += 1
        kept += k
        salvaged += s
        if problems:
            failed += 1
            print("FAILED %s (%s): %s" % (name, d, "; ".join(problems)))
        else:
            shutil.rmtree(d, ignore_errors=True)
    print("spoiled saves tried %d, kept aside byte for byte %d, salvaged %d (kept aside, purchases carried "
          "over), failed %d" % (tried, kept, salvaged, failed))
    print("%d passed, %d failed" % (tried - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
