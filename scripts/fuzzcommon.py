"""What scripts/fuzz-scripts and scripts/fuzz-data share: running the program, telling a
failure from a refusal, and keeping each distinct failure cut down to its fewest lines."""
import os
import re
import subprocess
import sys

SANITIZER = re.compile(r"ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: \w+Sanitizer")


def program(here):
    exe = os.environ.get("MECHAMORPH")
    if not exe:
        asan = os.path.join(here, "build", "asan", "mechamorph")
        exe = asan if os.access(asan, os.X_OK) else os.path.join(here, "build", "release",
                                                                   "mechamorph")
    if not os.access(exe, os.X_OK):
        sys.exit("fuzz: no program at %s (build it first)" % exe)
    return exe


class Result:
    def __init__(self, kind, signature, code, err):
        self.kind = kind            # None: fine; else "crash", "sanitizer report", "hang"
        self.signature = signature  # what makes two failures the same
        self.code = code
        self.err = err


class Runner:
    def __init__(self, exe, keep, what):
        self.exe = exe
        self.keep = keep
        self.what = what
        self.runs = 0
        self.counts = {"crash": 0, "sanitizer report": 0, "hang": 0}  # and any other kind
        self.codes = {}
        self.kept = {}
        env = dict(os.environ)
        env.setdefault("ASAN_OPTIONS", "detect_leaks=1")
        env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1")
        self.env = env

    def run(self, command, timeout, env=None):
        try:
            p = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                               timeout=timeout, env=env or self.env)
        except subprocess.TimeoutExpired:
            return Result("hang", "hang", None, "")
        err = p.stderr.decode("utf-8", "replace")
        m = SANITIZER.search(err)
        if m:
            line = next((l for l in err.splitlines() if "SUMMARY" in l or "runtime error" in l),
                        m.group(0))
            # The place, without addresses or the run's own paths.
            sig = re.sub(r"0x[0-9a-f]+|/tmp/\S+", "", line)
            return Result("sanitizer report", sig, p.returncode, err)
        if p.returncode < 0 or p.returncode > 128:
            sig = "signal %d" % (-p.returncode if p.returncode < 0 else p.returncode - 128)
            return Result("crash", sig, p.returncode, err)
        return Result(None, None, p.returncode, err)

    def check(self, case, attempt, describe=None):
        """Runs `attempt(case)`; on a new failure, cuts `case` (a list) down and keeps it."""
        self.runs += 1
        r = attempt(case)
        self.codes[r.code] = self.codes.get(r.code, 0) + 1
        if not r.kind:
            return r
        self.counts[r.kind] = self.counts.get(r.kind, 0) + 1
        if r.signature in self.kept:
            return r
        small = self.minimize(case, attempt, r.signature)
        path = os.path.join(self.keep, "case-%d" % (len(self.kept) + 1))
        os.makedirs(path, exist_ok=True)
        with open(os.path.join(path, "case.txt"), "w", encoding="utf-8",
                  errors="surrogateescape") as f:
            f.write(describe(small) if describe else "\n".join(small) + "\n")
        with open(os.path.join(path, "stderr.txt"), "w") as f:
            f.write(attempt(small).err)
        self.kept[r.signature] = path
        print("fuzz: %s: %s; kept in %s" % (r.kind, r.signature.strip(), path), flush=True)
        return r

    def minimize(self, case, attempt, signature, budget=60):
        """Drops chunks of `case` while the same failure still shows."""
        if signature == "hang":
            budget = 6  # each try waits for the whole time-out
        chunk = max(1, len(case) // 2)
        while chunk >= 1 and budget > 0:
            i, changed = 0, False
            while i < len(case) and budget > 0:
                candidate = case[:i] + case[i + chunk:]
                budget -= 1
                if candidate and attempt(candidate).signature == signature:
                    case, changed = candidate, True
                else:
                    i += chunk
            if not changed:
                chunk //= 2
        return case

    def summary(self):
        codes = ", ".join("exit %s: %d" % (c, n) for c, n in sorted(self.codes.items(),
                                                                  key=lambda x: str(x[0])))
        plural = {"crash": "crashes"}
        kinds = ", ".join("%d %s" % (n, k if n == 1 else plural.get(k, k + "s"))
                          for k, n in self.counts.items())
        print("fuzz-%s: %d runs, %s (%s)" % (self.what, self.runs, kinds, codes))
        if self.kept:
            print("fuzz-%s: %d distinct failures kept in %s" % (self.what, len(self.kept),
                                                                self.keep))
            return 1
        try:
            os.rmdir(self.keep)
        except OSError:
            pass
        return 0
