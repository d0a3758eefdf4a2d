#!/usr/bin/python3
"""The page in headless Chromium, held against the tool built for this host.

Serves the built page on 127.0.0.1, and for each world of a table sets the
file on the page's input, reads back every line the page draws (scrolling
through the whole report), text and cells alike, saves the report through
the page's button, and compares both, and the status shown, with what the
tool writes for the same file; each byte must be drawn as the rule says.
Then a row for each way the page once went wrong, the page opened from
disk, axe-core's checks in light and dark, on a desktop and a phone, and
the timings. Takes screenshots and prints their paths. Every request the
page makes must be for one of its own files. Where Chromium cannot start,
this fails.
"""

import argparse
import base64
import functools
import http.server
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

PAGE_FILES = {"/", "/index.html", "/page.js", "/compare.js", "/page.css", "/zonedump.js"}
# The limits, and how far past one a busy machine may go before it fails.
FIRST_SCREEN_LIMIT_MS = 100.0
FIND_LIMIT_MS = 50.0
SELECT_LIMIT_MS = 50.0
COMPARE_LIMIT_MS = 500.0
EMBEDDED_LIMIT = 350 * 1024  # the module in its script, as the page loads it
SLACK = 3
NO_FILE = "(no file)"  # the tool with no file name, the page with none chosen
UNREADABLE = "w\u00f6rld \u2603.wld"  # chosen, then gone before it is read
BIG_SIZE = 2200 * 1024 * 1024  # past what a browser reads in one piece


def drawn_as_cell(b):
    """The rule: the bytes drawn as a cell of their own, not as a character."""
    return b < 0x20 or b == 0x7F or 0x80 <= b <= 0xA0 or b == 0xAD


# Records the page's uncaught errors and rejections, from before it loads.
RECORD_FAULTS = r"""
window.__pageFaults = [];
addEventListener('error', (e) => window.__pageFaults.push('uncaught: ' + e.message));
addEventListener('unhandledrejection',
                 (e) => window.__pageFaults.push('unhandled rejection: ' + e.reason));
"""

# Reads every line the page draws, screen by screen: each text character is
# its code, each cell the byte its digits give. Gives the bytes and which of
# them were cells, and, where asked, each line whose drawn width is not one
# column for each byte.
READ_SHOWN = r"""
const checkWidths = arguments[0];
const page = window.zonedumpPage;
const view = document.getElementById('view');
const box = document.getElementById('lines');
const lines = [];
let fault = null;
let column = 0;
for (let top = 0; ; top += Math.max(1, view.clientHeight - 1)) {
  view.scrollTop = top;
  page.draw();
  if (checkWidths && !column) {
    const probe = document.createElement('div');
    probe.className = 'line';
    probe.textContent = 'M'.repeat(100);
    box.append(probe);
    const r = document.createRange();
    r.selectNodeContents(probe);
    column = r.getBoundingClientRect().width / 100;
    probe.remove();
  }
  for (const div of box.querySelectorAll('.line')) {
    const bytes = [];
    const cells = [];
    const walk = (parent) => {
      for (const child of parent.childNodes) {
        if (child.nodeType === Node.TEXT_NODE) {
          for (const c of child.data) {
            bytes.push(c.codePointAt(0));
            cells.push(0);
          }
        } else if (child.classList.contains('cell')) {
          const digits = child.textContent;
          if (!/^[0-9A-F]{2}$/.test(digits)) fault = fault || 'a cell holds ' + JSON.stringify(digits);
          bytes.push(parseInt(digits, 16));
          cells.push(1);
          if (checkWidths && Math.abs(child.getBoundingClientRect().width - column) > 0.5) {
            fault = fault || 'a cell ' + child.getBoundingClientRect().width + ' px wide, a column ' + column;
          }
        } else if (!child.classList.contains('cut-mark')) {  // the page's, not the report's
          walk(child);
        }
      }
    };
    walk(div);
    if (checkWidths) {
      const r = document.createRange();
      r.selectNodeContents(div);
      const note = div.querySelector('.cut-mark');
      if (note) r.setEndBefore(note);
      const columns = bytes.filter((b) => b !== 10).length;
      const width = r.getBoundingClientRect().width;
      if (Math.abs(width - columns * column) > 1) {
        fault = fault || `line ${Number(div.dataset.line) + 1}: ${width} px for ${columns} columns of ${column}`;
      }
    }
    lines[Number(div.dataset.line)] = {bytes, cells};
  }
  if (view.scrollTop + view.clientHeight >= view.scrollHeight) break;
}
view.scrollTop = 0;
page.draw();
for (let i = 0; i < lines.length; i++) {
  if (lines[i] === undefined) return {error: 'line ' + i + ' was never drawn'};
}
const all = lines.flatMap((l) => l.bytes);
const big = all.find((b) => b > 255);
if (big !== undefined) return {error: 'a character outside ISO-8859-1: U+' + big.toString(16)};
return {hex: all.map((b) => b.toString(16).padStart(2, '0')).join(''),
        cells: lines.flatMap((l) => l.cells).join(''), fault};
"""

# Clicks a report line at a column, as a pointer does, and gives what the
# hex pane then marks and how long the page took.
CLICK_REPORT = r"""
const [line, column, type = 'click'] = arguments;
const page = window.zonedumpPage;
const view = document.getElementById('view');
const lines = Number(view.dataset.lines);
view.scrollTop = line * (view.scrollHeight / lines) - view.clientHeight / 3;
page.draw();
const div = document.querySelector(`#lines .line[data-line="${line}"]`);
if (!div) return {error: 'line not drawn'};
let left = column;
let target = null;
const walk = (parent) => {
  for (const child of parent.childNodes) {
    if (target) return;
    if (child.nodeType === Node.TEXT_NODE) {
      if (left < child.data.length) {
        target = document.createRange();
        target.setStart(child, left);
        target.setEnd(child, left + 1);
        return;
      }
      left -= child.data.length;
    } else if (child.classList.contains('cell')) {
      if (left === 0) {
        target = document.createRange();
        target.selectNode(child);
        return;
      }
      left--;
    } else if (!child.classList.contains('cut-mark')) {
      walk(child);
    }
  }
};
walk(div);
if (!target) return {error: 'no column ' + column};
target.startContainer.parentElement.scrollIntoView({block: 'nearest', inline: 'nearest'});
const r = target.getBoundingClientRect();
const x = r.left + r.width / 2;
const y = r.top + r.height / 2;
const at = document.elementFromPoint(x, y);
at.dispatchEvent(new MouseEvent(type, {clientX: x, clientY: y, bubbles: true}));
const marked = [...document.querySelectorAll('#hex-rows .b.sel')].map((e) => Number(e.dataset.at));
const picked = document.querySelector('#lines .picked');
return {marked, ms: page.timing.selectMs, picked: picked && picked.textContent,
        told: document.getElementById('readout').textContent};
"""

# Clicks a byte of the hex pane, and gives the line and column then marked.
CLICK_BYTE = r"""
const span = document.querySelector(`#hex-rows .b[data-at="${arguments[0]}"]`);
if (!span) return {error: 'byte not drawn'};
span.dispatchEvent(new MouseEvent('click', {bubbles: true}));
const line = document.querySelector('#lines .line.selected');
const picked = document.querySelector('#lines .picked');
return {line: line && Number(line.dataset.line), picked: picked && picked.textContent};
"""


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    requests = []

    def log_message(self, *args):
        pass

    def do_GET(self):
        QuietHandler.requests.append(self.path)
        super().do_GET()


def serve(page_dir):
    handler = functools.partial(QuietHandler, directory=page_dir)
    handler.extensions_map = {**QuietHandler.extensions_map, ".js": "text/javascript"}
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def start_chromium(downloads, profile):
    options = Options()
    options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    arguments = ["--headless=new", "--disable-gpu", "--window-size=1280,900",
                 "--disable-dev-shm-usage", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--disable-default-apps",
                 "--disable-quic", "--user-data-dir=" + profile,
                 # Nothing can reach another host, whatever the page asked.
                 "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
                 "--proxy-server=127.0.0.1:9", "--proxy-bypass-list=127.0.0.1"]
    if os.geteuid() == 0:
        arguments.append("--no-sandbox")  # Chromium's sandbox refuses root
    for arg in arguments:
        options.add_argument(arg)
    options.add_experimental_option("prefs", {"download.default_directory": downloads,
                                              "download.prompt_for_download": False})
    options.set_capability("goog:loggingPrefs", {"performance": "ALL"})
    service = Service(shutil.which("chromedriver") or "/usr/bin/chromedriver")
    driver = webdriver.Chrome(service=service, options=options)
    driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                           {"behavior": "allow", "downloadPath": downloads})
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": RECORD_FAULTS})
    return driver


def requested_urls(driver):
    urls = []
    for entry in driver.get_log("performance"):
        message = json.loads(entry["message"])["message"]
        if message.get("method") == "Network.requestWillBeSent":
            urls.append(message["params"]["request"]["url"])
    return urls


def format_tables(doc_path):
    """Offsets and sizes as docs/world-format.md gives them: the layout's
    numobj and nument, each field of the fixed block (from B) and the tail
    (from T), and each column of the two records, with its width."""
    fields = {}
    objects = []  # (offset, size, width) for columns 1 to 7
    entities = []
    section = None
    with open(doc_path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("## "):
                section = line[3:].strip()
            m = re.match(r"^(\d+) +(\d+) +(numobj|nument)\b", line)
            if m:
                fields[m.group(3)] = ("0", int(m.group(1)), int(m.group(2)))
            m = re.match(r"^31 \+ 31N +2 +nument", line)
            if m:
                fields["nument"] = ("31N", 31, 2)
            m = re.match(r"^\| (B|T)(?: \+ (\d+))? \| (\d+) \| `(\w+)` \|", line)
            if m:
                fields[m.group(4)] = (m.group(1), int(m.group(2) or 0), int(m.group(3)))
            if section and section.startswith("Object record"):
                m = re.match(r"^\| (\d+) \| (\d+) \| `\w+` \| \w+\[?\d*\]? \| \d, (in quotes, )?(\d+) wide", line)
                if m:
                    objects.append((int(m.group(1)), int(m.group(2)),
                                    int(m.group(4)) + (2 if m.group(3) else 0)))
            if section and section.startswith("Entity record"):
                m = re.match(r"^\| ([\d, ]+) \| `\w+`.*\| (.+) \|$", line.strip())
                if m:
                    width = m.group(2)
                    width = 4 if "four hexadecimal" in width else int(width.split()[0])
                    for offset in m.group(1).split(","):
                        entities.append((int(offset), 2, width))
    return fields, objects, entities


def column_starts(widths):
    """Where each column of a row starts: one space between columns."""
    starts, at = [], 0
    for width in widths:
        starts.append(at)
        at += width + 1
    return starts


def cell_faults(name, report, cells):
    """Each byte of the report drawn as the rule says, a cell or a character."""
    faults = []
    for at, b in enumerate(report):
        if b != 0x0A and (cells[at] == "1") != drawn_as_cell(b):
            faults.append("%s: byte %02X at %d drawn as %s" % (
                name, b, at, "a cell" if cells[at] == "1" else "a character"))
    return faults[:5]


def layout_faults(driver, where):
    """The page must fit its width, but for the report's own scrolling, and
    leave the report room for several lines."""
    time.sleep(0.3)
    fit = driver.execute_script("""
        const view = document.getElementById('view');
        const line = document.querySelector('#lines .line');
        return {page: document.documentElement.scrollWidth, width: window.innerWidth,
                view: view.clientHeight, line: line ? line.getBoundingClientRect().height : 0};""")
    faults = []
    if fit["page"] > fit["width"]:
        faults.append("%s: the page is %d px wide in %d" % (where, fit["page"], fit["width"]))
    if fit["line"] == 0 or fit["view"] < 5 * fit["line"]:
        faults.append("%s: the report shows fewer than 5 lines" % where)
    return faults


def wait_for(what, predicate, seconds=30):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(0.05)
    raise AssertionError("timed out waiting for " + what)


class Page:
    """The page in the browser, as a user works it."""

    def __init__(self, driver, downloads):
        self.driver = driver
        self.downloads = downloads

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def status(self):
        return self.js("return document.getElementById('status').textContent")

    def choose(self, path):
        """Chooses a file, as the file input's button and dialog do, and
        waits for its report."""
        self.js("document.getElementById('status').dataset.status = '';"
                "document.getElementById('file').dispatchEvent(new Event('click'));")
        self.driver.find_element(By.ID, "file").send_keys(path)
        self.wait_report(os.path.basename(path))

    def wait_report(self, what):
        wait_for(what + "'s report", lambda: self.js(
            "return document.getElementById('status').dataset.status"))

    def shown_text(self):
        return self.js("return document.getElementById('lines').textContent")

    def save(self, saved_name):
        saved_path = os.path.join(self.downloads, saved_name)
        if os.path.exists(saved_path):
            os.remove(saved_path)
        self.driver.find_element(By.ID, "save").click()
        wait_for(saved_name, lambda: os.path.exists(saved_path) and not any(
            f.endswith(".crdownload") for f in os.listdir(self.downloads)))
        with open(saved_path, "rb") as f:
            return f.read()

    def find(self, text, mode="text", any_case=False):
        """Types a query and finds it; gives the status's find part, the
        marked text, and whether the mark is wholly in view."""
        self.js("""
            const mode = document.getElementById('find-mode');
            const anyCase = document.getElementById('find-case');
            if (mode) mode.value = arguments[0];
            if (anyCase) anyCase.checked = arguments[1];""", mode, any_case)
        query = self.driver.find_element(By.ID, "query")
        query.clear()
        query.send_keys(text + "\n")
        time.sleep(0.1)
        return self.js("""
            const mark = document.querySelector('#lines mark');
            const view = document.getElementById('view').getBoundingClientRect();
            let inView = false;
            if (mark) {
              const r = mark.getBoundingClientRect();
              inView = r.left >= view.left && r.right <= view.right &&
                       r.top >= view.top && r.bottom <= view.bottom;
            }
            const status = document.getElementById('status').textContent;
            return {status: status.replace(/^.* · find: /, ''), marked: mark && mark.textContent,
                    inView, scanned: window.zonedumpPage.timing.findScanned,
                    ms: window.zonedumpPage.timing.findMs};""")

    def faults(self):
        return self.js("return window.__pageFaults || ['no fault recorder']")


def run_axe(page, axe_source):
    """axe-core's violations on the page as it is, as 'rule: target' lines."""
    page.js(axe_source + "\nwindow.__axe = axe;")
    result = page.driver.execute_async_script("""
        const done = arguments[0];
        window.__axe.run(document, {resultTypes: ['violations']})
          .then((r) => done(r.violations.map((v) => v.id + ': ' +
                v.nodes.map((n) => n.target.join(' ')).slice(0, 3).join(', '))))
          .catch((e) => done(['axe failed: ' + e]));""")
    return result


def main():
    parser = argparse.ArgumentParser()
    for name in ("page", "tool", "make-world", "examples", "work"):
        parser.add_argument("--" + name, required=True)
    parser.add_argument("--axe", default="", help="axe.min.js, from npm's axe-core")
    parser.add_argument("--format", required=True, help="docs/world-format.md")
    args = parser.parse_args()
    args.tool = os.path.abspath(args.tool)

    work = os.path.abspath(args.work)
    shutil.rmtree(work, ignore_errors=True)
    worlds_dir = os.path.join(work, "worlds")
    downloads = os.path.join(work, "downloads")
    os.makedirs(worlds_dir)
    os.makedirs(downloads)
    page_dir = os.path.abspath(args.page)

    # The table: the sample, the largest world, a cut file, a file that is
    # not a world, an empty file, worlds with every kind of byte in their
    # texts, and a 2.2 GB file (sparse) that starts as the sample does.
    def world_path(name):
        return os.path.join(worlds_dir, name)

    shutil.copy(os.path.join(args.examples, "sample.wld"), world_path("sample.wld"))
    for name in ("largest", "control_bytes", "random_largest"):
        subprocess.run([args.make_world, name, world_path(name + ".wld")], check=True)
    with open(world_path("largest.wld"), "rb") as f:
        largest = f.read()
    with open(world_path("cut.wld"), "wb") as f:
        f.write(largest[:20000 * 31 + 31 + 17])  # inside the object table
    with open(world_path("notes.txt.gz"), "wb") as f:
        f.write(b"\x1f\x8b\x08\x00 this is no world\n\x1b[2J")
    open(world_path("empty.wld"), "wb").close()
    shutil.copy(world_path("sample.wld"), world_path("big.wld"))
    subprocess.run(["truncate", "-s", str(BIG_SIZE), world_path("big.wld")], check=True)
    table = ["sample.wld", "largest.wld", "cut.wld", "notes.txt.gz", "empty.wld",
             "control_bytes.wld", "random_largest.wld", "big.wld", NO_FILE]
    width_checked = {"control_bytes.wld", "random_largest.wld", "sample.wld"}

    def cli(*names):
        return subprocess.run([args.tool] + list(names), stdout=subprocess.PIPE, cwd=worlds_dir)

    axe_source = None
    if args.axe and os.path.exists(args.axe):
        with open(args.axe, encoding="utf-8") as f:
            axe_source = f.read()

    server = serve(page_dir)
    base = "http://127.0.0.1:%d/" % server.server_address[1]
    profile = tempfile.mkdtemp(prefix="profile-", dir=work)
    try:
        driver = start_chromium(downloads, profile)
    except Exception as e:  # no Chromium is a failure, never a skip
        print("FAIL: Chromium could not start: %s" % e)
        return 1

    failures = []
    rows = []
    summary = []
    fault_rows = []  # (what the page must do, fault or None)
    timings = []

    def row(what, fault):
        fault_rows.append((what, fault))
        if fault:
            failures.append("%s: %s" % (what, fault))

    page = Page(driver, downloads)
    try:
        driver.get(base + "index.html")
        driver.execute_async_script("window.zonedumpPage.ready.then(arguments[0])")
        reports = {}
        for name in table:
            want = cli() if name == NO_FILE else cli(name)
            reports[name] = want.stdout
            page.js("window.zonedumpPage.timing.readToFirstScreen = null;")
            if name == NO_FILE:
                # As when the choice of file is cleared.
                page.js("document.getElementById('status').dataset.status = '';"
                        "const input = document.getElementById('file');"
                        "input.value = '';"
                        "input.dispatchEvent(new Event('change'));")
                page.wait_report(name)
            else:
                page.choose(world_path(name))
            first_screen = None if name == NO_FILE else wait_for(
                name + "'s first screen",
                lambda: page.js("return window.zonedumpPage.timing.readToFirstScreen"))
            status = int(page.js("return document.getElementById('status').dataset.status"))
            shown = page.js(READ_SHOWN, name in width_checked)
            shown_bytes = b""
            if "error" in shown:
                failures.append("%s: %s" % (name, shown["error"]))
            else:
                shown_bytes = bytes.fromhex(shown["hex"])
                if shown["fault"]:
                    failures.append("%s: %s" % (name, shown["fault"]))
                if shown_bytes == want.stdout:
                    failures += cell_faults(name, want.stdout, shown["cells"])
            saved_name = "zonedump.txt" if name == NO_FILE else os.path.splitext(name)[0] + ".txt"
            saved_bytes = page.save(saved_name)
            shown_ok = shown_bytes == want.stdout
            saved_ok = saved_bytes == want.stdout
            status_ok = status == want.returncode
            cells = shown.get("cells", "").count("1")
            rows.append((name, shown_ok, saved_ok, status, want.returncode, len(want.stdout), cells,
                         first_screen))
            if not (shown_ok and saved_ok and status_ok):
                failures.append(name + ": differs from the tool")
            if name == "largest.wld":
                timings.append(("first screen, largest.wld", first_screen, FIRST_SCREEN_LIMIT_MS))
            if name == "sample.wld":
                shot = os.path.join(work, "desktop-1280.png")
                driver.save_screenshot(shot)
                summary.append("screenshot, 1280 px: " + shot)
        row("a 2.2 GB file: the tool's report and status",
            None if rows[table.index("big.wld")][1:3] == (True, True) and
            rows[table.index("big.wld")][3] == 0 else "not the tool's report")
        row("control bytes, 80-9F, A0 and AD as cells, all else as characters, one column each",
            None if not [f for f in failures if f.startswith(("control_bytes", "random_largest"))]
            else "see above")

        # A slow file chosen first never replaces one chosen after it. Every
        # read of more than 1 MB is held back a second and a half.
        page.choose(world_path("sample.wld"))
        page.js("""
            const read = Blob.prototype.arrayBuffer;
            window.__read = read;
            const later = (f) => new Promise((resolve, reject) => setTimeout(() => {
              try {
                resolve(f());
              } catch (e) {
                reject(e);
              }
            }, 1500));
            Blob.prototype.arrayBuffer = function() {
              let p;
              try {
                p = read.call(this);
              } catch (e) {
                p = Promise.reject(e);  // what a browser refuses at once waits too
              }
              if (this.size <= 1000000) return p;
              return p.then((v) => later(() => v), (e) => later(() => { throw e; }));
            };""")
        page.js("document.getElementById('status').dataset.status = '';")
        driver.find_element(By.ID, "file").send_keys(world_path("big.wld"))
        page.choose(world_path("control_bytes.wld"))
        time.sleep(2.5)
        page.js("Blob.prototype.arrayBuffer = window.__read;")
        shown_name = page.js("const f = document.getElementById('file').files[0];"
                             "return f ? f.name : null")
        row("a slow file chosen before another never replaces it",
            None if page.status().startswith("control_bytes.wld:") and
            shown_name == "control_bytes.wld" else "shows %r" % page.status())

        # Choosing the same file again after it changed reads it again.
        shutil.copy(world_path("sample.wld"), world_path("changing.wld"))
        page.choose(world_path("changing.wld"))
        shutil.copy(world_path("control_bytes.wld"), world_path("changing.wld"))
        try:
            page.choose(world_path("changing.wld"))
            fault = None if page.save("changing.txt") == cli("changing.wld").stdout else \
                "the old report"
        except AssertionError:
            fault = "no report at all"
        row("the same file chosen again after it changed is read again", fault)

        # A drop: the file input names the dropped file, as the status does.
        with open(world_path("control_bytes.wld"), "rb") as f:
            dropped = base64.b64encode(f.read()).decode()
        page.js("document.getElementById('status').dataset.status = '';")
        page.js("""
            const bytes = Uint8Array.from(atob(arguments[0]), (c) => c.charCodeAt(0));
            const dt = new DataTransfer();
            dt.items.add(new File([bytes], 'dropped.wld'));
            document.body.dispatchEvent(new DragEvent('drop', {dataTransfer: dt, bubbles: true,
                                                               cancelable: true}));""", dropped)
        page.wait_report("dropped.wld")
        shown_name = page.js("const f = document.getElementById('file').files[0];"
                             "return f ? f.name : null")
        row("after a drop, the file input names the dropped file",
            None if shown_name == "dropped.wld" and page.status().startswith("dropped.wld:")
            else "the input holds %r" % shown_name)

        # The bytes behind each line and column, against the format's own
        # document: the sample (3 objects, 2 entities), and back from the
        # first byte to the line and column.
        fields, objects, entities = format_tables(args.format)
        with open(world_path("sample.wld"), "rb") as f:
            whole_sample = f.read()
        page.choose(world_path("sample.wld"))
        wait_for("the map", lambda: page.js("return window.zonedumpPage.timing.mapReady"))
        sample = reports["sample.wld"].decode("latin-1").split("\n")
        n, m = 3, 2
        b = 33 + 31 * n + 22 * m
        bases = {"0": 0, "31N": 31 * n, "B": b, "T": b + 461}
        value_line = lambda label: next(i for i, l in enumerate(sample)
                                        if l == label or l.startswith(label + " "))
        first_object = value_line("tamobj") + 1
        cases = []  # world line, column or -1, the bytes, what it is
        for label, source in (("numobj", "numobj"), ("nument", "nument"), ("Playry", "Playry"),
                              ("palpath", "palpath"), ("cur_db", "cur_db"),
                              ("memlft", "memlft"), ("gsnpst", "gsnpst"),
                              ("frill", "ffrill"), ("tamobj", "numobj")):
            start, offset, size = fields[source]
            cases.append((value_line(label), 0, bases[start] + offset, size,
                          "%s line%s" % (label, "" if label == source else ", from " + source)))
        cases.append((value_line("useflr"), 0, 31 + objects[0][0], objects[0][1],
                      "useflr line, from record 0's kind"))
        object_starts = column_starts([w for _, _, w in objects])
        entity_starts = column_starts([w for _, _, w in entities])
        for record, column in ((1, 5), (2, 7), (0, 1)):
            offset, size, width = objects[column - 1]
            cases.append((first_object + record, object_starts[column - 1] + width // 2,
                          31 + 31 * record + offset, size,
                          "object %d, column %d" % (record, column)))
        for record, column in ((1, 7), (0, 11)):
            offset, size, width = entities[column - 1]
            cases.append((first_object + n + record, entity_starts[column - 1] + width // 2,
                          33 + 31 * n + 22 * record + offset, size,
                          "entity %d, column %d" % (record, column)))
        page.js("document.getElementById('view').dataset.lines = arguments[0]", len(sample) - 1)
        select_ms = []
        for line, column, offset, size, what in cases:
            got = page.js(CLICK_REPORT, line, column)
            if "error" in got:
                row("%s: bytes %d to %d" % (what, offset, offset + size - 1), got["error"])
                continue
            select_ms.append(got["ms"])
            marked = got["marked"]
            fault = None
            if marked != list(range(offset, offset + size)):
                fault = "marks %s" % (("%d to %d" % (marked[0], marked[-1])) if marked else "none")
            back = page.js(CLICK_BYTE, offset)
            if not fault and "error" not in back and not what.startswith(("frill", "tamobj",
                                                                            "useflr")):
                if column and (back["picked"] or "").strip() != got["picked"].strip():
                    fault = "byte %d marks column %r" % (offset, back["picked"])
                if not column and back["line"] != line:
                    fault = "byte %d marks line %s" % (offset, back["line"])
            row("%s: bytes %d to %d, and back" % (what, offset, offset + size - 1), fault)
        if select_ms:
            timings.append(("select a line, its bytes marked (slowest of %d)" % len(select_ms),
                            max(select_ms), SELECT_LIMIT_MS))

        # Pointing at a character: its byte, and where the file has it, for
        # a text; the field's bytes for a number.
        tag_line = value_line("curlev") + 1
        pointed = [  # line, column, what the readout must tell
            (value_line("palpath"), len("palpath C:\\"),
             "file byte {:,}".format(b + fields["palpath"][1] + 3)),
            (tag_line, 2, "file byte {:,}".format(b + fields["world_tag"][1] + 2)),
            (first_object + 1, object_starts[4] + 1 + (objects[4][2] - 2 - len("CEILING2.BMP")),
             "file byte {:,}".format(31 + 31 + objects[4][0])),
            (value_line("Playrx"), len("Playrx "),
             "from file bytes {:,} to {:,}".format(b, b + 1)),
        ]
        for line, column, want in pointed:
            got = page.js(CLICK_REPORT, line, column, "mousemove")
            told = got.get("told", got.get("error"))
            row("pointing at line %d, column %d tells %r" % (line + 1, column + 1, want),
                None if want in told else "tells %r" % told)

        # A byte of the hex pane: pointing tells its value and offset; the
        # arrow keys move the chosen byte, and mark what shows it.
        told = page.js(
            "const span = document.querySelector('#hex-rows .b[data-at=\"29\"]');"
            "span.dispatchEvent(new MouseEvent('mousemove', {bubbles: true}));"
            "return document.getElementById('readout').textContent;")
        want = "byte 29 (0x1D) is %02X" % whole_sample[29]
        row("pointing at byte 29 of the hex pane tells %r" % want,
            None if want in told else "tells %r" % told)
        page.js(CLICK_BYTE, fields["palpath"][1] + b)
        hex_pane = driver.find_element(By.ID, "hex")
        for key in ("\ue014", "\ue015"):  # right, then down a row
            hex_pane.send_keys(key)
        moved = page.js(
            "const cursor = document.querySelector('#hex-rows .b.cursor');"
            "const line = document.querySelector('#lines .line.selected');"
            "return {at: cursor && Number(cursor.dataset.at),"
            "        line: line && Number(line.dataset.line)};")
        want_at = b + fields["palpath"][1] + 1 + 16
        row("the arrow keys in the hex pane: byte %d, on the palpath line" % want_at,
            None if moved["at"] == want_at and moved["line"] == value_line("palpath") else
            "at %s" % moved)

        # Where a cut file ends: a cut in each part of the sample, the mark
        # above the first line the cut touched, with the offset and the part.
        with open(world_path("sample.wld"), "rb") as f:
            whole = f.read()
        cuts = [  # size of the file, the part, the first line touched
            (30, "numobj", "numobj"),
            (31 + 31 + 5, "object table", "nument"),
            (31 + 31 * n + 1, "nument", "nument"),
            (33 + 31 * n + 5, "entity table", "Playrx"),
            (b + 100, "fixed block", "palpath"),
            (b + 461 + 2, "settings tail", "memlft"),
        ]
        for size, part, label in cuts:
            name = "cut-%d.wld" % size
            with open(world_path(name), "wb") as f:
                f.write(whole[:size])
            page.choose(world_path(name))
            wait_for("the map", lambda: page.js("return window.zonedumpPage.timing.mapReady"))
            lines_here = cli(name).stdout.decode("latin-1").split("\n")
            want_line = next(i for i, l in enumerate(lines_here)
                             if l == label or l.startswith(label + " "))
            page.js("document.getElementById('view').dataset.lines = arguments[0]",
                    len(lines_here) - 1)
            got = page.js("""
                const view = document.getElementById('view');
                const page = window.zonedumpPage;
                let found = null;
                for (let top = 0; ; top += Math.max(1, view.clientHeight - 1)) {
                  view.scrollTop = top;
                  page.draw();
                  const mark = document.querySelector('#lines .cut-mark');
                  if (mark) {
                    found = {line: Number(mark.parentNode.dataset.line), text: mark.textContent,
                             unread: document.querySelectorAll('#lines .unread').length};
                    break;
                  }
                  if (view.scrollTop + view.clientHeight >= view.scrollHeight) break;
                }
                view.scrollTop = 0;
                page.draw();
                return found;""")
            want_text = "byte {:,}".format(size)
            fault = None
            if not got:
                fault = "no mark"
            elif got["line"] != want_line or want_text not in got["text"] or \
                    ("in the " + part) not in got["text"] or got["unread"] == 0:
                fault = "mark on line %d: %r" % (got["line"] + 1, got["text"])
            row("cut at %d, in the %s: mark above line %d (%s)" % (size, part, want_line + 1,
                                                                 label), fault)

        # Two worlds compared: the sample, and the sample with object 1's
        # sval and entity 0's bits changed. Exactly those rows change, in
        # exactly those columns, and the saved differences patch the first
        # report into the second.
        changed = bytearray(whole)
        sval_offset, sval_size, _ = objects[1]
        bits_offset, bits_size, _ = entities[6]
        at_sval = 31 + 31 * 1 + sval_offset
        at_bits = 33 + 31 * n + 22 * 0 + bits_offset
        changed[at_sval:at_sval + sval_size] = (4660).to_bytes(2, "little")
        changed[at_bits:at_bits + bits_size] = (0xC0DE).to_bytes(2, "little")
        with open(world_path("changed.wld"), "wb") as f:
            f.write(changed)
        # The same in a world whose object row holds line ends in its texts,
        # with one of them made a letter, so that the rows after it move up
        # a line, and entity 0's bits changed, its one entity row the last
        # line.
        with open(world_path("control_bytes.wld"), "rb") as f:
            controls = bytearray(f.read())
        n_controls = int.from_bytes(controls[29:31], "little")
        at_bits = 33 + 31 * n_controls + bits_offset
        controls[at_bits:at_bits + bits_size] = (0xC0DE).to_bytes(2, "little")
        name_at = 31 + objects[4][0]
        name = controls[name_at:name_at + objects[4][1]]
        controls[name_at + name.index(b"\n")] = ord("X")
        with open(world_path("control_changed.wld"), "wb") as f:
            f.write(controls)
        compare_cases = [("sample.wld", "changed.wld"), ("control_bytes.wld", "control_changed.wld"),
                         ("largest.wld", "random_largest.wld"), ("control_bytes.wld", "sample.wld")]
        for first, second in compare_cases:
            page.js("window.zonedumpPage.timing.compareFirstScreen = null;"
                    "document.getElementById('status').dataset.status = '';"
                    "document.getElementById('file').dispatchEvent(new Event('click'));")
            driver.find_element(By.ID, "file").send_keys(world_path(first) + "\n" +
                                                         world_path(second))
            wait_for("the comparison", lambda: page.js(
                "return document.getElementById('status').dataset.status === 'compare'"))
            ms = wait_for("its first screen", lambda: page.js(
                "return window.zonedumpPage.timing.compareFirstScreen"))
            marked = page.js("return [...document.querySelectorAll('#lines .changed')]"
                             ".map((e) => e.textContent)")
            if first == "sample.wld":
                shot = os.path.join(work, "compare-1280.png")
                driver.save_screenshot(shot)
                summary.append("screenshot, 1280 px, two worlds compared: " + shot)
            names = [os.path.splitext(x)[0] for x in (first, second)]
            diff = page.save("%s-%s.diff" % tuple(names))
            report_a = os.path.join(work, names[0] + ".txt")
            with open(report_a, "wb") as f:
                f.write(reports.get(first) or cli(first).stdout)
            patched = os.path.join(work, "patched.txt")
            run = subprocess.run(["patch", "-s", "-o", patched, report_a], input=diff,
                                 stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
            fault = None
            if run.returncode != 0:
                fault = "patch: " + run.stdout.decode(errors="replace")[:200]
            else:
                with open(patched, "rb") as f:
                    if f.read() != (reports.get(second) or cli(second).stdout):
                        fault = "patch gives another report"
            if first == "sample.wld":
                old_lines = reports["sample.wld"].split(b"\n")
                new_lines = cli("changed.wld").stdout.split(b"\n")
                rows_want = [first_object + 1, first_object + n]
                minus = [l[1:] for l in diff.split(b"\n") if l.startswith(b"-") and
                         not l.startswith(b"---")]
                plus = [l[1:] for l in diff.split(b"\n") if l.startswith(b"+") and
                        not l.startswith(b"+++")]
                column = lambda line, starts, c, w: line[starts[c]:starts[c] + w].decode().strip()
                want_marked = [column(old_lines[first_object + 1], object_starts, 1, objects[1][2]),
                               column(old_lines[first_object + n], entity_starts, 6, entities[6][2]),
                               column(new_lines[first_object + 1], object_starts, 1, objects[1][2]),
                               column(new_lines[first_object + n], entity_starts, 6, entities[6][2])]
                if minus != [old_lines[i] for i in rows_want] or \
                        plus != [new_lines[i] for i in rows_want]:
                    fault = "changed lines %r, %r" % (minus, plus)
                elif sorted(x.strip() for x in marked) != sorted(want_marked):
                    fault = "changed columns %r, not %r" % (marked, want_marked)
            if first == "control_bytes.wld" and second == "control_changed.wld":
                old_lines = reports[first].rstrip(b"\n").split(b"\n")
                new_lines = cli(second).stdout.rstrip(b"\n").split(b"\n")
                old_rows = old_lines[old_lines.index(b"tamobj 1") + 1:]
                new_rows = new_lines[new_lines.index(b"tamobj 1") + 1:]
                changes = [l for l in diff.split(b"\n")
                           if l[:1] in (b"-", b"+") and l[:3] not in (b"---", b"+++")]
                want = [b"-" + l for l in old_rows[:-1]] + [b"+" + l for l in new_rows[:-1]] + \
                    [b"-" + old_rows[-1], b"+" + new_rows[-1]]
                if len(old_rows) == len(new_rows) or changes != want:
                    fault = "changed lines %r" % changes
                elif "C0DE" not in [x.strip() for x in marked]:
                    fault = "changed columns %r" % marked
            if first == "sample.wld":
                steps = []
                for button in ("next-change", "next-change", "prev-change", "prev-change",
                               "prev-change"):
                    driver.find_element(By.ID, button).click()
                    steps.append(page.js(
                        "const s = document.getElementById('status').textContent;"
                        "const m = document.querySelector('#lines mark');"
                        "return s.replace(/^.* · change: /, '') + ' ' +"
                        "    (m ? m.parentNode.textContent[0] : '')"))
                want_steps = ["1 of 4 -", "2 of 4 +", "1 of 4 -", "4 of 4 +", "3 of 4 -"]
                row("next and previous change: %s" % ", ".join(want_steps),
                    None if steps == want_steps else "went %s" % steps)
            row("compare %s with %s: the rows and columns changed; patch reads it" % (
                first, second), fault)
            timings.append(("first screen of differences, %s and %s" % (first, second), ms,
                            COMPARE_LIMIT_MS))

        # A file gone before it is read: the message names it as written,
        # and the saved report is the tool's, the name in UTF-8.
        shutil.copy(world_path("sample.wld"), world_path(UNREADABLE))
        page.choose(world_path(UNREADABLE))
        os.remove(world_path(UNREADABLE))
        page.js("document.getElementById('status').dataset.status = '';"
                "document.getElementById('file').dispatchEvent(new Event('change'));")
        page.wait_report(UNREADABLE)
        want = cli(UNREADABLE)
        shown = page.shown_text()
        saved = page.save(os.path.splitext(UNREADABLE)[0] + ".txt")
        row("an unreadable file's name shown as written",
            None if shown.encode("utf-8") == want.stdout else "shows %r" % shown)
        row("an unreadable file's saved report is the tool's bytes",
            None if saved == want.stdout else "saved %r" % saved)

        # Find, over the whole of the largest world at a phone's width.
        driver.set_window_size(390, 844)
        page.choose(world_path("largest.wld"))
        report = reports["largest.wld"]
        lines = report.count(b"\n")

        def line_of(needle, any_case=False):
            hay = report.lower() if any_case else report
            at = hay.find(needle.lower() if any_case else needle)
            return -1 if at < 0 else hay[:at].count(b"\n") + 1

        finds = [  # query, mode, any case, the bytes it stands for
            ("32758 32769", "text", False, b"32758 32769"),  # right of a phone's view
            ("tamobj", "text", False, b"tamobj"),
            ("numobj", "text", False, b"numobj"),
            ("PLAYRX", "text", True, b"playrx"),
            ("PLAYRX", "text", False, b"PLAYRX"),
            ("43 41 53", "hex", False, b"CAS"),
            ("0a1a", "hex", False, b"\n\x1a"),
        ]
        for text, mode, any_case, needle in finds:
            got = page.find(text, mode, any_case)
            line = line_of(needle, any_case)
            want_status = "not found" if line < 0 else "line {:,} of {:,}".format(line, lines)
            ok = got["status"] == want_status and (line < 0 or (got["inView"] and got["marked"]))
            row("find %r (%s%s): %s, in view" % (text, mode, ", any case" if any_case else "",
                                                 want_status),
                None if ok else "status %r, marked %r, in view %s" % (
                    got["status"], got["marked"], got["inView"]))
        # No match: each place looked at once, the old mark gone.
        page.find("numobj")
        got = page.find("no such text at all")
        row("a find with no match looks at each place once",
            None if got["scanned"] is not None and got["scanned"] <= len(report) else
            "looked at %s places of %d" % (got["scanned"], len(report)))
        row("a find with no match leaves no mark", None if got["marked"] is None else "a stale mark")
        page.find("numobj")
        got = page.find("\u20ac")
        row("a query outside ISO-8859-1 (\u20ac) leaves no mark",
            None if got["marked"] is None and got["status"] == "not found" else
            "status %r, marked %r" % (got["status"], got["marked"]))
        page.find("numobj")
        driver.find_element(By.ID, "query").send_keys("x")
        time.sleep(0.1)
        row("editing the query clears the mark",
            None if page.js("return document.querySelector('#lines mark')") is None else
            "the mark stays")
        # Next from nothing finds the first, Previous from the first goes
        # round to the last.
        query_text = "WALL2999"
        first_at = report.find(query_text.encode())
        last_at = report.rfind(query_text.encode())
        got = page.find(query_text)
        driver.find_element(By.ID, "prev").click()
        time.sleep(0.1)
        back = page.js("return document.getElementById('status').textContent"
                       ".replace(/^.* · find: /, '')")
        want_first = "line {:,} of {:,}".format(report[:first_at].count(b"\n") + 1, lines)
        want_last = "line {:,} of {:,}".format(report[:last_at].count(b"\n") + 1, lines)
        row("find %r, then Previous: %s, then %s" % (query_text, want_first, want_last),
            None if got["status"] == want_first and back == want_last else
            "%r, then %r" % (got["status"], back))
        page.find("0 766  32766 -32766")
        timings.append(("find, largest.wld, last row", page.js(
            "return window.zonedumpPage.timing.findMs"), FIND_LIMIT_MS))
        # Go to a line.
        # Go to a line, a record, a byte offset: the line that shows it in view.
        report_lines = report.split(b"\n")
        objects_count = int(report_lines[1].split()[1])  # numobj
        first_row = next(i for i, l in enumerate(report_lines) if l.startswith(b"tamobj ")) + 1
        gotos = [("line", "30000", 29999, "line 30000"),
                 ("object", "12345", first_row + 12345, "object record 12345"),
                 ("entity", "0x10", first_row + objects_count + 16, "entity record 16"),
                 ("offset", str(31 + 31 * 500 + 8), first_row + 500,
                  "byte offset of object 500's long_name")]
        for kind, typed, want_line, what in gotos:
            at_line = False
            for goto in driver.find_elements(By.ID, "goto"):
                page.js("const k = document.getElementById('goto-kind'); if (k) k.value = arguments[0];",
                        kind)
                goto.clear()
                goto.send_keys(typed + "\n")
                time.sleep(0.1)
                at_line = page.js("""
                    const view = document.getElementById('view').getBoundingClientRect();
                    const div = document.querySelector(`#lines .line[data-line="${arguments[0]}"]`);
                    if (!div) return false;
                    const r = div.getBoundingClientRect();
                    return r.top >= view.top && r.bottom <= view.bottom;""", want_line)
            row("go to %s (%s %s) shows line %d" % (what, kind, typed, want_line + 1),
                None if at_line else "not in view")
        failures += layout_faults(driver, "a phone's width")
        shot = os.path.join(work, "phone-390.png")
        driver.save_screenshot(shot)
        summary.append("screenshot, 390 px: " + shot)

        # The focus ring wholly in the window, on the report too.
        driver.set_window_size(1280, 900)
        page.js("document.getElementById('view').focus({focusVisible: true});")
        ring = page.js("""
            const view = document.getElementById('view');
            const s = getComputedStyle(view);
            const r = view.getBoundingClientRect();
            const out = parseFloat(s.outlineWidth) + parseFloat(s.outlineOffset);
            return {style: s.outlineStyle, left: r.left - out, top: r.top - out,
                    right: r.right + out, bottom: r.bottom + out,
                    width: innerWidth, height: innerHeight};""")
        row("the report's focus ring wholly in view",
            None if ring["style"] != "none" and ring["left"] >= 0 and ring["top"] >= 0 and
            ring["right"] <= ring["width"] and ring["bottom"] <= ring["height"] else
            "ring %s" % ring)

        # CSS zoom: twice the zoom, lines twice as far apart, not four times.
        def line_gap(zoom):
            page.js("document.documentElement.style.zoom = arguments[0];"
                    "window.dispatchEvent(new Event('resize'));", zoom)
            time.sleep(0.3)
            page.js("window.zonedumpPage.draw()")
            return page.js("""
                const r = [...document.querySelectorAll('#lines .line')].slice(0, 2)
                    .map((l) => l.getBoundingClientRect());
                return r[1].top - r[0].top;""")
        gaps = (line_gap("1"), line_gap("2"))
        line_gap("")
        row("under CSS zoom 2, lines twice as far apart",
            None if abs(gaps[1] - 2 * gaps[0]) < 1 else "%.1f px apart, %.1f at zoom 1" % (
                gaps[1], gaps[0]))

        # 200% zoom of a 1280 by 900 window: half as many CSS pixels, each
        # drawn twice as large.
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 640, "height": 450, "deviceScaleFactor": 2, "mobile": False})
        failures += layout_faults(driver, "200% zoom")
        shot = os.path.join(work, "zoom-200.png")
        driver.save_screenshot(shot)
        summary.append("screenshot, 200% zoom: " + shot)
        driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

        # axe-core: light and dark, desktop and phone, a file loaded and a
        # match marked.
        if axe_source is None:
            message = "axe-core not found at %r (npm install axe-core)" % args.axe
            if os.environ.get("CI"):
                failures.append(message)
            summary.append("axe: skipped, " + message)
        else:
            page.choose(world_path("control_bytes.wld"))
            page.find("palpath")
            shot = os.path.join(work, "control-bytes-1280.png")
            driver.save_screenshot(shot)
            summary.append("screenshot, 1280 px, control bytes and a match: " + shot)
            runs = 0
            violations = []
            for scheme in ("light", "dark"):
                driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
                    "features": [{"name": "prefers-color-scheme", "value": scheme}]})
                for width, where in ((1280, "desktop"), (390, "phone")):
                    driver.set_window_size(width, 844 if width == 390 else 900)
                    time.sleep(0.2)
                    found = run_axe(page, axe_source)
                    runs += 1
                    violations += ["%s, %s: %s" % (scheme, where, v) for v in found]
            driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": []})
            driver.set_window_size(1280, 900)
            summary.append("axe: %d violations in %d runs (light, dark; 1280 px, 390 px)" % (
                len(violations), runs))
            failures += ["axe: " + v for v in violations]
        faults = page.faults()
        row("no uncaught error nor rejection over the run", None if not faults else faults[0])

        for url in requested_urls(driver):
            if url.startswith(("blob:", "data:", "chrome:", "chrome-untrusted:")):
                continue
            if not url.startswith(base) or "/" + url[len(base):] not in PAGE_FILES:
                failures.append("a request for another file: " + url)
        for path in QuietHandler.requests:
            if path not in PAGE_FILES:
                failures.append("the server was asked for " + path)

        # Opened from disk, no server: the sample's report, saved as the
        # tool's bytes. Without its script, a plain message and nothing uncaught.
        driver.get("file://" + os.path.join(page_dir, "index.html"))
        try:
            page.choose(world_path("sample.wld"))
            fault = None if page.save("sample.txt") == reports["sample.wld"] else \
                "not the tool's bytes"
        except AssertionError:
            fault = "no report: %r" % page.status()
        row("opened from disk, the sample's report", fault)
        bare = os.path.join(work, "page-without-module")
        os.makedirs(bare)
        for name in ("index.html", "page.js", "compare.js", "page.css"):
            shutil.copy(os.path.join(page_dir, name), bare)
        driver.get("file://" + os.path.join(bare, "index.html"))
        time.sleep(0.5)
        told = page.status()
        faults = page.faults()
        row("opened from disk without its script: a plain message, nothing uncaught",
            None if "zonedump.js" in told and "open index.html again" in told and not faults
            else "says %r, %s" % (told, faults))
    finally:
        driver.quit()
        server.shutdown()

    summary.append("%-20s %-18s %-18s %-8s %9s %6s %s" % (
        "world", "shown bytes equal", "saved bytes equal", "status", "bytes", "cells",
        "first screen"))
    for name, shown_ok, saved_ok, status, cli_status, size, cells, ms in rows:
        summary.append("%-20s %-18s %-18s %-8s %9d %6d %s" % (
            name, "yes" if shown_ok else "NO", "yes" if saved_ok else "NO",
            "%d%s" % (status, "" if status == cli_status else " (tool %d)" % cli_status), size,
            cells, "-" if ms is None else "%.1f ms" % ms))
    summary.append("%-6s %s" % ("result", "what the page must do"))
    for what, fault in fault_rows:
        summary.append("%-6s %s" % ("FAIL" if fault else "ok", what))
    for what, ms, limit in timings:
        if ms is None:
            failures.append("%s: not timed" % what)
            continue
        summary.append("timing: %s: %.1f ms (limit %.0f ms, fails past %.0f)" % (
            what, ms, limit, SLACK * limit))
        if ms > SLACK * limit:
            failures.append("%s took %.1f ms" % (what, ms))
    with open(os.path.join(page_dir, "zonedump.js"), "rb") as f:
        module = f.read()
    embedded = re.search(rb"base64,([A-Za-z0-9+/=]+)", module)
    wasm_size = len(base64.b64decode(embedded.group(1))) if embedded else 0
    summary.append("zonedump.js, the module embedded: %d bytes (limit %d); the module itself: "
                   "%d bytes of WebAssembly" % (len(module), EMBEDDED_LIMIT, wasm_size))
    if len(module) > EMBEDDED_LIMIT:
        failures.append("zonedump.js is %d bytes" % len(module))
    summary += ["FAIL: " + failure for failure in failures]
    summary.append("FAILED" if failures else "passed")
    print("\n".join(summary))
    with open(os.path.join(work, "summary.txt"), "w") as f:
        f.write("\n".join(summary) + "\n")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
