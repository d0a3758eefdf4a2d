#!/usr/bin/env python3
"""Reads CHANGELOG.md and writes what the build and the packages take from it.

A released version's section begins "## X.Y.Z (YYYY-MM-DD)". The newest
section alone may still be undated, as in "## 1.3.0 (unreleased)": it is
left out, and the build is then a development build, "1.3.0~dev", which
Debian and rpm order after 1.2.0 and before 1.3.0.

  changelog.py version CHANGELOG PROJECT_VERSION
      prints the version to carry and the newest release's date
  changelog.py debian CHANGELOG PROJECT_VERSION NAME MAINTAINER OUT
      writes the Debian changelog, one entry per released section
  changelog.py rpm CHANGELOG PROJECT_VERSION MAINTAINER RELEASE OUT
      writes the body of an RPM recipe's %changelog

A malformed heading, or a line that would not fit in 79 columns, stops it
with a message that names the line.
"""
import datetime
import re
import sys

HEADING = re.compile(r"## (\S+) \(([^)\n]*)\)$")
VERSION = re.compile(r"[0-9]+\.[0-9]+\.[0-9]+$")
DATE = re.compile(r"[0-9]{4}-[0-9]{2}-[0-9]{2}$")
# What is meant as a date, right or wrong; anything else marks a section
# still unreleased.
DATE_LIKE = re.compile(r"[0-9]+-[0-9]+-[0-9]+$")
# Debian wants each changelog line under 80 columns.
MAX_COLUMNS = 79
# Day and month names as both changelogs write them, whatever the locale.
WEEKDAYS = ["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"]
MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun",
          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]


class ChangelogError(Exception):
    pass


class Release:
    """One released section: its version, its day and its lines as written."""

    def __init__(self, version, day, lines):
        self.version = version
        self.day = day
        self.lines = lines


def parse_day(path, number, text):
    """The date "YYYY-MM-DD" of the heading on line `number`, or an error."""
    try:
        if DATE.match(text):
            return datetime.date.fromisoformat(text)
    except ValueError:
        pass
    raise ChangelogError(f"{path}:{number}: not a date YYYY-MM-DD: {text}")


def read(path, text, project_version):
    """Returns (version to carry, releases newest first) from CHANGELOG text."""
    sections = []  # [line number, heading, lines]
    for number, line in enumerate(text.splitlines(), 1):
        if line.startswith("## "):
            sections.append([number, line, []])
        elif sections:
            sections[-1][2].append((number, line))
    if not sections:
        raise ChangelogError(f'{path} has no section "## X.Y.Z (YYYY-MM-DD)"')

    version = project_version
    upcoming = None
    first = HEADING.match(sections[0][1])
    if first and VERSION.match(first.group(1)) and not DATE_LIKE.match(first.group(2)):
        upcoming = first.group(1)
        version = upcoming + "~dev"
        sections = sections[1:]

    releases = []
    for number, heading, lines in sections:
        match = HEADING.match(heading)
        if not match or not DATE_LIKE.match(match.group(2)):
            raise ChangelogError(
                f'{path}:{number}: a released section needs "## X.Y.Z (YYYY-MM-DD)": {heading}')
        day = parse_day(path, number, match.group(2))
        while lines and not lines[0][1].strip():
            lines = lines[1:]
        while lines and not lines[-1][1].strip():
            lines = lines[:-1]
        for line_number, line in lines:
            if len(line.rstrip()) + 2 > MAX_COLUMNS:
                raise ChangelogError(
                    f"{path}:{line_number}: longer than {MAX_COLUMNS - 2} columns, "
                    "which the changelogs' indent would take past 79")
        releases.append(Release(match.group(1), day, [line.rstrip() for _, line in lines]))
    if not releases:
        raise ChangelogError(f'{path} has no released section "## X.Y.Z (YYYY-MM-DD)"')
    newest = releases[0].version
    if project_version not in (newest, upcoming):
        raise ChangelogError(f"{path}: the newest release is {newest}, not {project_version}")
    return version, releases


def minutes(releases):
    """Each release's minute past midnight: entries of one day a minute
    apart, the oldest at 00:00, as Debian wants each newer than the next."""
    below = {}
    result = []
    for release in reversed(releases):
        result.append(below.get(release.day, 0))
        below[release.day] = result[-1] + 1
    return list(reversed(result))


def debian(releases, name, maintainer):
    """The Debian changelog: each line indented, "- " items as "* "."""
    entries = []
    for release, minute in zip(releases, minutes(releases)):
        body = ["  " + ("* " + line[2:] if line.startswith("- ") else line) if line else ""
                for line in release.lines]
        day = release.day
        stamp = (f"{WEEKDAYS[day.weekday()]}, {day.day:02d} {MONTHS[day.month - 1]} "
                 f"{day.year} 00:{minute:02d}:00 +0000")
        entries.append(f"{name} ({release.version}) unstable; urgency=medium\n\n"
                       + "\n".join(body) + f"\n\n -- {maintainer}  {stamp}\n")
    return "\n".join(entries)


def rpm(version, releases, maintainer, release_number):
    """The %changelog: "* Day Mon DD YYYY Maintainer - VERSION-RELEASE"
    over each entry's lines, its items "- "; a development build's own
    entry first, dated as the newest release, as rpmlint wants the
    package's version in the newest entry."""
    def stamp(day):
        return f"{WEEKDAYS[day.weekday()]} {MONTHS[day.month - 1]} {day.day:02d} {day.year}"

    entries = []
    if version.endswith("~dev"):
        entries.append(f"* {stamp(releases[0].day)} {maintainer} - {version}-{release_number}\n"
                       f"- A development build of {version[:-4]}, not yet released.\n")
    for release in releases:
        # rpmbuild expands macros in the changelog too.
        lines = [line.replace("%", "%%") for line in release.lines]
        entries.append(f"* {stamp(release.day)} {maintainer} - {release.version}-{release_number}\n"
                       + "\n".join(lines) + "\n")
    return "\n".join(entries)


def main(argv):
    commands = {"version": 2, "debian": 5, "rpm": 5}
    if len(argv) < 2 or commands.get(argv[1]) != len(argv) - 2:
        sys.stderr.write(__doc__)
        return 2
    command, path, project_version = argv[1], argv[2], argv[3]
    try:
        with open(path, encoding="utf-8") as changelog:
            version, releases = read(path, changelog.read(), project_version)
    except (ChangelogError, OSError) as error:
        sys.stderr.write(f"changelog.py: {error}\n")
        return 1
    if command == "version":
        sys.stdout.write(f"{version} {releases[0].day.isoformat()}\n")
        return 0
    if command == "debian":
        text, out = debian(releases, argv[4], argv[5]), argv[6]
    else:
        text, out = rpm(version, releases, argv[4], argv[5]), argv[6]
    with open(out, "w", encoding="utf-8", newline="\n") as to:
        to.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
