#!/usr/bin/env python3
"""The rules of changelog.py, run on small CHANGELOG.md texts: the version
carried, the Debian changelog and the RPM %changelog byte for byte, and the
headings and lines refused, each error naming its line."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "changelog.py")
MAINTAINER = "M <m@example.org>"

OLDER = """## 1.1.0 (2026-12-22)

b, 100%
- two
  lines

## 1.0.0 (2026-12-22)

- a
"""
# OLDER's entries: one day, a minute apart, the older at midnight.
OLDER_DEBIAN = """zonedump (1.1.0) unstable; urgency=medium

  b, 100%
  * two
    lines

 -- M <m@example.org>  Tue, 22 Dec 2026 00:01:00 +0000

zonedump (1.0.0) unstable; urgency=medium

  * a

 -- M <m@example.org>  Tue, 22 Dec 2026 00:00:00 +0000
"""
OLDER_RPM = """* Tue Dec 22 2026 M <m@example.org> - 1.1.0-1
b, 100%%
- two
  lines

* Tue Dec 22 2026 M <m@example.org> - 1.0.0-1
- a
"""
DEV_RPM = """* Tue Dec 22 2026 M <m@example.org> - 1.2.0~dev-1
- A development build of 1.2.0, not yet released.

""" + OLDER_RPM

# CHANGELOG.md | project version | version and date printed | Debian | RPM
ACCEPTED = [
    ("dated sections", OLDER, "1.1.0", "1.1.0 2026-12-22", OLDER_DEBIAN, OLDER_RPM),
    ("text above the sections", "# Changes\n\nText first.\n\n" + OLDER, "1.1.0",
     "1.1.0 2026-12-22", OLDER_DEBIAN, OLDER_RPM),
    ("undated newest, of the project's version",
     "## 1.2.0 (unreleased)\n\n- coming\n\n" + OLDER, "1.2.0", "1.2.0~dev 2026-12-22",
     OLDER_DEBIAN, DEV_RPM),
    ("undated newest, the project still at the release",
     "## 1.2.0 (unreleased)\n\n- coming\n\n" + OLDER, "1.1.0", "1.2.0~dev 2026-12-22",
     OLDER_DEBIAN, DEV_RPM),
    ("days of the week across a leap day and a new year",
     "## 1.0.1 (2027-03-01)\n- x\n## 1.0.0 (2024-02-29)\n- y\n## 0.9.0 (2023-01-01)\n- z\n",
     "1.0.1", "1.0.1 2027-03-01",
     "zonedump (1.0.1) unstable; urgency=medium\n\n  * x\n\n"
     " -- M <m@example.org>  Mon, 01 Mar 2027 00:00:00 +0000\n\n"
     "zonedump (1.0.0) unstable; urgency=medium\n\n  * y\n\n"
     " -- M <m@example.org>  Thu, 29 Feb 2024 00:00:00 +0000\n\n"
     "zonedump (0.9.0) unstable; urgency=medium\n\n  * z\n\n"
     " -- M <m@example.org>  Sun, 01 Jan 2023 00:00:00 +0000\n",
     "* Mon Mar 01 2027 M <m@example.org> - 1.0.1-1\n- x\n\n"
     "* Thu Feb 29 2024 M <m@example.org> - 1.0.0-1\n- y\n\n"
     "* Sun Jan 01 2023 M <m@example.org> - 0.9.0-1\n- z\n"),
    ("a line of 77 columns, 79 once indented",
     "## 1.0.0 (2026-12-22)\n" + "x" * 77 + "\n", "1.0.0", "1.0.0 2026-12-22",
     "zonedump (1.0.0) unstable; urgency=medium\n\n  " + "x" * 77
     + "\n\n -- M <m@example.org>  Tue, 22 Dec 2026 00:00:00 +0000\n",
     "* Tue Dec 22 2026 M <m@example.org> - 1.0.0-1\n" + "x" * 77 + "\n"),
]

# CHANGELOG.md | project version | what the error says
REFUSED = [
    ("an undated older section", "## 1.1.0 (2026-12-22)\n- b\n## 1.0.0 (soon)\n- a\n", "1.1.0",
     'CHANGELOG.md:3: a released section needs "## X.Y.Z (YYYY-MM-DD)": ## 1.0.0 (soon)'),
    ("two undated sections", "## 1.2.0 (unreleased)\n## 1.1.0 (unreleased)\n- b\n", "1.2.0",
     'CHANGELOG.md:2: a released section needs "## X.Y.Z (YYYY-MM-DD)": ## 1.1.0 (unreleased)'),
    ("a heading without a version", "## Unreleased\n- c\n## 1.1.0 (2026-12-22)\n- b\n", "1.1.0",
     'CHANGELOG.md:1: a released section needs "## X.Y.Z (YYYY-MM-DD)": ## Unreleased'),
    ("a long line", "## 1.0.0 (2026-12-22)\n\n- " + "x" * 76 + "\n", "1.0.0",
     "CHANGELOG.md:3: longer than 77 columns"),
    ("a bad date", "## 1.0.0 (2026-13-01)\n- a\n", "1.0.0",
     "CHANGELOG.md:1: not a date YYYY-MM-DD: 2026-13-01"),
    ("a date of another form", "## 1.0.0 (2026-1-01)\n- a\n", "1.0.0",
     "CHANGELOG.md:1: not a date YYYY-MM-DD: 2026-1-01"),
    ("no released section", "## 1.0.0 (unreleased)\n- a\n", "1.0.0",
     'CHANGELOG.md has no released section "## X.Y.Z (YYYY-MM-DD)"'),
    ("no section at all", "No sections at all.\n", "1.0.0",
     'CHANGELOG.md has no section "## X.Y.Z (YYYY-MM-DD)"'),
    ("a newest release not the project's version", "## 1.1.0 (2026-12-22)\n- b\n", "1.0.0",
     "CHANGELOG.md: the newest release is 1.1.0, not 1.0.0"),
    ("an undated newest of neither version",
     "## 1.2.0 (unreleased)\n- c\n## 1.1.0 (2026-12-22)\n- b\n", "1.0.0",
     "CHANGELOG.md: the newest release is 1.1.0, not 1.0.0"),
]


class ChangelogTest(unittest.TestCase):
    def run_script(self, text, *args):
        """Runs changelog.py on `text` as CHANGELOG.md in a scratch directory;
        returns its status, its output, its errors and what it wrote."""
        with tempfile.TemporaryDirectory() as work:
            with open(os.path.join(work, "CHANGELOG.md"), "w", encoding="utf-8") as f:
                f.write(text)
            done = subprocess.run([sys.executable, SCRIPT, *args], cwd=work,
                                  capture_output=True, text=True, check=False)
            out = os.path.join(work, "out")
            written = None
            if os.path.exists(out):
                with open(out, encoding="utf-8", newline="") as f:
                    written = f.read()
            return done.returncode, done.stdout, done.stderr, written

    def test_accepted(self):
        for name, text, project, printed, want_debian, want_rpm in ACCEPTED:
            with self.subTest(name):
                status, out, err, _ = self.run_script(text, "version", "CHANGELOG.md", project)
                self.assertEqual((status, err, out), (0, "", printed + "\n"))
                status, _, err, written = self.run_script(
                    text, "debian", "CHANGELOG.md", project, "zonedump", MAINTAINER, "out")
                self.assertEqual((status, err), (0, ""))
                self.assertEqual(written, want_debian)
                status, _, err, written = self.run_script(
                    text, "rpm", "CHANGELOG.md", project, MAINTAINER, "1", "out")
                self.assertEqual((status, err), (0, ""))
                self.assertEqual(written, want_rpm)

    def test_refused(self):
        for name, text, project, want_error in REFUSED:
            for args in (["version", "CHANGELOG.md", project],
                         ["debian", "CHANGELOG.md", project, "zonedump", MAINTAINER, "out"],
                         ["rpm", "CHANGELOG.md", project, MAINTAINER, "1", "out"]):
                with self.subTest(name, command=args[0]):
                    status, out, err, written = self.run_script(text, *args)
                    self.assertEqual((status, out, written), (1, "", None))
                    self.assertTrue(err.startswith("changelog.py: " + want_error), err)

    def test_usage(self):
        status, _, err, _ = self.run_script("", "debian", "CHANGELOG.md")
        self.assertEqual(status, 2)
        self.assertIn("changelog.py debian CHANGELOG PROJECT_VERSION", err)


if __name__ == "__main__":
    unittest.main()
