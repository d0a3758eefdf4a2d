#!/usr/bin/python3
"""The page in headless Chromium, held against the tool built for this host.

Serves the built page on 127.0.0.1, and for each world of a table sets the
file on the page's input, reads back every line the page draws (scrolling
through the whole report) and maps it to bytes by the page's own table,
saves the report through the page's button, and compares both, and the
status shown, with what the tool writes for the same file. Times the first
screen of the largest world and takes screenshots. Every request the page
makes must be for one of its own files. Where Chromium cannot start, this
fails.
"""

import argparse
import functools
import gzip
import http.server
import os
import shutil
import subprocess
import sys
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

PAGE_FILES = {"/", "/index.html", "/page.js", "/page.css", "/zonedump.js", "/zonedump.wasm"}
FIRST_SCREEN_LIMIT_MS = 100.0
NO_FILE = "(no file)"  # the tool with no file name, the page with none chosen

# Reads every line the page draws, screen by screen, then maps the text to
# bytes with the page's own table.
READ_SHOWN = r"""
const page = window.zonedumpPage;
const view = document.getElementById('view');
const lines = [];
for (let top = 0; ; top += Math.max(1, view.clientHeight - 1)) {
  view.scrollTop = top;
  page.draw();
  for (const div of document.querySelectorAll('#lines .line')) {
    lines[Number(div.dataset.line)] = div.textContent;
  }
  if (view.scrollTop + view.clientHeight >= view.scrollHeight) break;
}
view.scrollTop = 0;
page.draw();
const text = lines.join('');
for (let i = 0; i < lines.length; i++) {
  if (lines[i] === undefined) return {error: 'line ' + i + ' was never drawn'};
}
const bytes = [];
for (const c of text) {
  const code = c.codePointAt(0);
  if ((code < 0x20 && c !== '\n') || (code >= 0x7f && code < 0xa0)) {
    return {error: 'a control character drawn as it is: U+' + code.toString(16)};
  }
  const b = page.BYTE_OF.get(c);
  if (b === undefined) return {error: 'a character outside the table: U+' + c.codePointAt(0).toString(16)};
  bytes.push(b);
}
return {hex: bytes.map((b) => b.toString(16).padStart(2, '0')).join('')};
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
    handler.extensions_map = {**QuietHandler.extensions_map, ".wasm": "application/wasm",
                              ".js": "text/javascript"}
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def start_chromium(downloads):
    options = Options()
    options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    for arg in ("--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1280,900",
                "--disable-dev-shm-usage", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--disable-default-apps",
                # Nothing can reach another host, whatever the page asked.
                "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
                "--proxy-server=127.0.0.1:9", "--proxy-bypass-list=127.0.0.1"):
        options.add_argument(arg)
    options.add_experimental_option("prefs", {"download.default_directory": downloads,
                                              "download.prompt_for_download": False})
    options.set_capability("goog:loggingPrefs", {"performance": "ALL"})
    service = Service(shutil.which("chromedriver") or "/usr/bin/chromedriver")
    driver = webdriver.Chrome(service=service, options=options)
    driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                           {"behavior": "allow", "downloadPath": downloads})
    return driver


def requested_urls(driver):
    import json
    urls = []
    for entry in driver.get_log("performance"):
        message = json.loads(entry["message"])["message"]
        if message.get("method") == "Network.requestWillBeSent":
            urls.append(message["params"]["request"]["url"])
    return urls


def table_faults(shown):
    """What is wrong with the page's table of shown characters: one for each
    byte, all different, ISO-8859-1 but for the control bytes, and those
    shown as characters that are not controls themselves."""
    faults = []
    if len(shown) != 256 or len(set(shown)) != 256 or any(len(c) != 1 for c in shown):
        return ["the table is not one distinct character for each of 256 bytes"]
    for b, c in enumerate(shown):
        control = b < 0x20 or 0x7F <= b < 0xA0
        code = ord(c)
        if not control and code != b:
            faults.append("byte %02X shown as U+%04X, not as ISO-8859-1" % (b, code))
        if control and (code < 0x20 or 0x7F <= code < 0xA0 or code < 0x100):
            faults.append("control byte %02X shown as U+%04X" % (b, code))
    return faults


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


def main():
    parser = argparse.ArgumentParser()
    for name in ("page", "tool", "make-world", "examples", "work"):
        parser.add_argument("--" + name, required=True)
    args = parser.parse_args()

    work = os.path.abspath(args.work)
    shutil.rmtree(work, ignore_errors=True)
    worlds_dir = os.path.join(work, "worlds")
    downloads = os.path.join(work, "downloads")
    os.makedirs(worlds_dir)
    os.makedirs(downloads)

    # The table: the sample, the largest world, a cut file, a file that is
    # not a world, an empty file, and worlds with every kind of byte in
    # their texts.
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
    table = ["sample.wld", "largest.wld", "cut.wld", "notes.txt.gz", "empty.wld",
             "control_bytes.wld", "random_largest.wld", NO_FILE]

    server = serve(os.path.abspath(args.page))
    base = "http://127.0.0.1:%d/" % server.server_address[1]
    try:
        driver = start_chromium(downloads)
    except Exception as e:  # no Chromium is a failure, never a skip
        print("FAIL: Chromium could not start: %s" % e)
        return 1

    failures = []
    rows = []
    summary = []
    try:
        driver.get(base + "index.html")
        driver.execute_async_script("window.zonedumpPage.ready.then(arguments[0])")
        failures += table_faults(driver.execute_script("return window.zonedumpPage.SHOWN"))
        file_input = driver.find_element(By.ID, "file")
        for name in table:
            path = world_path(name)
            cli = subprocess.run([args.tool] + ([] if name == NO_FILE else [path]),
                                 stdout=subprocess.PIPE)
            want = cli.stdout
            if name == "largest.wld":
                largest_report = want
            driver.execute_script("window.zonedumpPage.timing.readToFirstScreen = null;"
                                  "document.getElementById('status').dataset.status = '';")
            if name == NO_FILE:
                # As when the choice of file is cleared.
                driver.execute_script("const input = document.getElementById('file');"
                                      "input.value = '';"
                                      "input.dispatchEvent(new Event('change'));")
            else:
                file_input.send_keys(path)
            wait_for(name + "'s report", lambda: driver.execute_script(
                "return document.getElementById('status').dataset.status"))
            first_screen = None if name == NO_FILE else wait_for(
                name + "'s first screen", lambda: driver.execute_script(
                    "return window.zonedumpPage.timing.readToFirstScreen"))
            status = int(driver.execute_script(
                "return document.getElementById('status').dataset.status"))
            shown = driver.execute_script(READ_SHOWN)
            if "error" in shown:
                failures.append("%s: %s" % (name, shown["error"]))
                shown_bytes = b""
            else:
                shown_bytes = bytes.fromhex(shown["hex"])

            saved_name = "zonedump.txt" if name == NO_FILE else os.path.splitext(name)[0] + ".txt"
            saved_path = os.path.join(downloads, saved_name)
            driver.find_element(By.ID, "save").click()
            wait_for(saved_name, lambda: os.path.exists(saved_path) and not any(
                f.endswith(".crdownload") for f in os.listdir(downloads)))
            with open(saved_path, "rb") as f:
                saved_bytes = f.read()

            shown_ok = shown_bytes == want
            saved_ok = saved_bytes == want
            status_ok = status == cli.returncode
            rows.append((name, shown_ok, saved_ok, status, cli.returncode, len(want), first_screen))
            if not (shown_ok and saved_ok and status_ok):
                failures.append(name + ": differs from the tool")
            if name == "largest.wld" and first_screen > FIRST_SCREEN_LIMIT_MS:
                failures.append("largest.wld: first screen after %.1f ms" % first_screen)
            if name == "sample.wld":
                shot = os.path.join(work, "sample.png")
                driver.save_screenshot(shot)
                summary.append("screenshot: " + shot)

        # Control bytes drawn as symbols.
        file_input.send_keys(world_path("control_bytes.wld"))
        time.sleep(0.3)
        shot = os.path.join(work, "control_bytes.png")
        driver.save_screenshot(shot)
        summary.append("screenshot: " + shot)

        # A phone's width, and the find box over the whole of the largest
        # world: its last row, and back to its first.
        driver.set_window_size(390, 844)
        driver.execute_script("document.getElementById('status').dataset.status = '';")
        file_input.send_keys(world_path("largest.wld"))
        wait_for("largest.wld again", lambda: driver.execute_script(
            "return document.getElementById('status').dataset.status"))
        lines = largest_report.count(b"\n")
        query = driver.find_element(By.ID, "query")
        for text, line in (("0 766  32766 -32766", lines), ("tamobj", 26), ("numobj", 2)):
            query.clear()
            query.send_keys(text + "\n")
            want_status = "find: line {:,} of {:,}".format(line, lines)
            try:
                wait_for("the find of " + text, lambda: want_status in driver.execute_script(
                    "return document.getElementById('status').textContent"), 10)
            except AssertionError:
                failures.append("find %r: not on line %d" % (text, line))
                continue
            marked = driver.execute_script(
                "const m = document.querySelector('#lines mark'); return m && m.textContent")
            if marked != text:
                failures.append("find %r: marked %r" % (text, marked))
        failures += layout_faults(driver, "a phone's width")
        shot = os.path.join(work, "phone.png")
        driver.save_screenshot(shot)
        summary.append("screenshot: " + shot)

        # 200% zoom of a 1280 by 900 window: half as many CSS pixels, each
        # drawn twice as large.
        driver.set_window_size(1280, 900)
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 640, "height": 450, "deviceScaleFactor": 2, "mobile": False})
        failures += layout_faults(driver, "200% zoom")
        shot = os.path.join(work, "zoom200.png")
        driver.save_screenshot(shot)
        summary.append("screenshot: " + shot)
        driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

        for url in requested_urls(driver):
            if url.startswith(("blob:", "data:")):
                continue
            if not url.startswith(base) or "/" + url[len(base):] not in PAGE_FILES:
                failures.append("a request for another file: " + url)
        for path in QuietHandler.requests:
            if path not in PAGE_FILES:
                failures.append("the server was asked for " + path)
    finally:
        driver.quit()
        server.shutdown()

    summary.append("%-20s %-18s %-18s %-8s %9s %s" % (
        "world", "shown bytes equal", "saved bytes equal", "status", "bytes", "first screen"))
    for name, shown_ok, saved_ok, status, cli_status, size, ms in rows:
        summary.append("%-20s %-18s %-18s %-8s %9d %s" % (
            name, "yes" if shown_ok else "NO", "yes" if saved_ok else "NO",
            "%d%s" % (status, "" if status == cli_status else " (tool %d)" % cli_status), size,
            "-" if ms is None else "%.1f ms" % ms))
    wasm = os.path.join(args.page, "zonedump.wasm")
    with open(wasm, "rb") as f:
        module = f.read()
    summary.append("zonedump.wasm: %d bytes, %d gzipped" % (len(module),
                                                           len(gzip.compress(module, 9))))
    summary += ["FAIL: " + failure for failure in failures]
    summary.append("FAILED" if failures else "passed")
    print("\n".join(summary))
    with open(os.path.join(work, "summary.txt"), "w") as f:
        f.write("\n".join(summary) + "\n")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
