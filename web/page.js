// The page: reads a world file in the browser, has the tool's own code
// (zonedump.js, the module embedded) make its report, and draws only the
// lines in view.
'use strict';

// In a block of its own, so that none of its names becomes the window's.
{
  const LINE_END = 0x0a;
  // How each byte is drawn: one column, as ISO-8859-1, except the bytes no
  // stock font draws as a distinct visible character of one column: the
  // controls (00-1F, 7F, 80-9F), the no-break space (A0) and the soft hyphen
  // (AD). Each of those is a tinted cell of one column that holds its two
  // hexadecimal digits, the high one over the low one.
  const isCell = (b) => b < 0x20 || b === 0x7f || (b >= 0x80 && b <= 0xa0) || b === 0xad;
  const hex2 = (b) => b.toString(16).toUpperCase().padStart(2, '0');
  // A line's height, in the report's em: the scrolling takes its pixels from
  // the view itself, so that zoom of any kind keeps the lines one apart.
  const LINE_EM = 1.5;
  const OVERSCAN = 8;  // lines drawn beyond each edge of the view

  const $ = (id) => document.getElementById(id);
  const view = $('view');
  const sizer = $('sizer');
  const linesBox = $('lines');
  const statusLine = $('status');
  const saveButton = $('save');
  const fileInput = $('file');
  const query = $('query');
  const findMode = $('find-mode');
  const findCase = $('find-case');
  const gotoInput = $('goto');
  const readout = $('readout');

  function problem(text) {
    statusLine.dataset.problem = '1';
    statusLine.textContent = text;
  }

  // The module, loaded once; a file picked before it is ready waits for it.
  // Where it cannot load, the page says so and what to do, and nothing
  // rejects unseen.
  const MODULE_MISSING = 'The report\'s code (zonedump.js) could not be loaded. Keep the ' +
      'page\'s files together in one folder, as they came, and open index.html again.';
  function loadModule() {
    if (typeof createZonedump !== 'function') return Promise.reject(new Error(MODULE_MISSING));
    try {
      return Promise.resolve(createZonedump());
    } catch (e) {
      return Promise.reject(e);
    }
  }
  const moduleReady = loadModule();
  moduleReady.catch((e) => {
    problem(e.message === MODULE_MISSING ? MODULE_MISSING :
        `The report's code could not start in this browser (${e}). ` +
        'Open the page in a current browser, from its own folder or a web server.');
  });

  // The report shown: its bytes, where each line starts, the match found.
  // utf8: the report of a file that could not be opened, whose line holds
  // the name as the user wrote it, in UTF-8.
  let report = {bytes: new Uint8Array(0), starts: new Uint32Array(0), lines: 0, name: null,
                utf8: false};
  let match = null;  // {at, length, line}
  const timing = {readToFirstScreen: null, findMs: null, findScanned: null};

  // The tool's run on one file: the name, as UTF-8 with a NUL, and the bytes,
  // or null for a file that could not be read; no name at all for no file.
  function runTool(m, name, bytes) {
    let namePtr = 0;
    let bytesPtr = 0;
    try {
      if (name !== null) {
        const encoded = new TextEncoder().encode(name);
        namePtr = m._malloc(encoded.length + 1);
        m.HEAPU8.set(encoded, namePtr);
        m.HEAPU8[namePtr + encoded.length] = 0;
      }
      if (bytes !== null) {
        bytesPtr = m._malloc(Math.max(bytes.length, 1));  // never null, even when empty
        m.HEAPU8.set(bytes, bytesPtr);
      }
      const result = m._zonedump_report(namePtr, bytesPtr, bytes === null ? 0 : bytes.length);
      const words = new Uint32Array(m.HEAPU8.buffer, result, 3);
      const text = m.HEAPU8.slice(words[0], words[0] + words[1]);
      return {bytes: text, status: words[2] | 0};
    } finally {
      if (bytesPtr) m._free(bytesPtr);
      if (namePtr) m._free(namePtr);
    }
  }

  // The most bytes the tool's reading takes of any file, as the module
  // gives it; the rest of a file is never read.
  const readLimit = (m) => m._zonedump_max_read() >>> 0;

  // Where each line starts; a last line without a line end counts too.
  function indexLines(bytes) {
    let count = 0;
    for (let at = bytes.indexOf(LINE_END); at !== -1; at = bytes.indexOf(LINE_END, at + 1)) count++;
    if (bytes.length > 0 && bytes[bytes.length - 1] !== LINE_END) count++;
    const starts = new Uint32Array(count + 1);
    let line = 1;
    let widest = 0;
    for (let at = bytes.indexOf(LINE_END); at !== -1 && line <= count;
         at = bytes.indexOf(LINE_END, at + 1)) {
      widest = Math.max(widest, at - starts[line - 1]);
      starts[line++] = at + 1;
    }
    starts[count] = bytes.length;
    if (count > 0) widest = Math.max(widest, bytes.length - starts[count - 1]);
    return {starts, lines: count, widest};
  }

  // A cell of one column for byte b: its hex digits, the high one on top.
  function cell(b) {
    const span = document.createElement('span');
    span.className = 'cell';
    span.dataset.byte = hex2(b);
    const high = document.createElement('span');
    const low = document.createElement('span');
    high.textContent = hex2(b)[0];
    low.textContent = hex2(b)[1];
    span.append(high, low);
    return span;
  }

  // Appends the drawing of bytes[from, to) to parent: runs of plain bytes as
  // text, each other byte as its cell.
  function appendBytes(parent, bytes, from, to) {
    let text = '';
    for (let i = from; i < to; i++) {
      const b = bytes[i];
      if (!isCell(b)) {
        text += String.fromCharCode(b);
        continue;
      }
      if (text) parent.append(text);
      text = '';
      parent.append(cell(b));
    }
    if (text) parent.append(text);
  }

  // The same for the open-failure line, read as UTF-8.
  const utf8 = new TextDecoder('utf-8');
  function appendUtf8(parent, bytes, from, to) {
    let text = '';
    for (const c of utf8.decode(bytes.subarray(from, to))) {
      const code = c.codePointAt(0);
      if (code < 0x100 && isCell(code) && code !== 0xa0 && code !== 0xad) {
        if (text) parent.append(text);
        text = '';
        parent.append(cell(code));
      } else {
        text += c;
      }
    }
    if (text) parent.append(text);
  }

  function appendShown(parent, from, to) {
    (report.utf8 ? appendUtf8 : appendBytes)(parent, report.bytes, from, to);
  }

  // The view's pixels for one line, as its own scrolling counts them.
  function pixelsPerLine() {
    if (report.lines === 0) return 0;
    return view.scrollHeight > view.clientHeight ? view.scrollHeight / report.lines : 0;
  }

  // Draws the lines in view, and a few beyond, and nothing else.
  function draw() {
    if (report.lines === 0) {
      linesBox.replaceChildren();
      return;
    }
    const perLine = pixelsPerLine();
    let first = 0;
    let last = report.lines;  // all of them fit
    if (perLine > 0) {
      first = Math.max(0, Math.floor(view.scrollTop / perLine) - OVERSCAN);
      last = Math.min(report.lines,
                      Math.ceil((view.scrollTop + view.clientHeight) / perLine) + OVERSCAN);
    }
    const {bytes, starts} = report;
    const drawn = [];
    for (let line = first; line < last; line++) {
      const start = starts[line];
      const end = starts[line + 1];
      const hasEnd = end > start && bytes[end - 1] === LINE_END;
      const textEnd = hasEnd ? end - 1 : end;
      const div = document.createElement('div');
      div.className = 'line';
      div.dataset.line = String(line);
      if (match && match.line === line) {
        const mark = document.createElement('mark');
        appendShown(div, start, match.at);
        appendShown(mark, match.at, match.at + match.length);
        div.append(mark);
        appendShown(div, match.at + match.length, textEnd);
      } else {
        appendShown(div, start, textEnd);
      }
      // The line end is part of the text, as in the report; it draws nothing.
      if (hasEnd) div.append('\n');
      drawn.push(div);
    }
    linesBox.style.transform = `translateY(${first * LINE_EM}em)`;
    linesBox.replaceChildren(...drawn);
  }

  function show(name, result, utf8Report, readAt) {
    const {starts, lines, widest} = indexLines(result.bytes);
    report = {bytes: result.bytes, starts, lines, name, utf8: utf8Report};
    match = null;
    $('hint').hidden = true;
    view.hidden = false;
    view.style.setProperty('--line', LINE_EM + 'em');
    sizer.style.height = lines * LINE_EM + 'em';
    sizer.style.width = `calc(${widest}ch + 2em)`;
    view.scrollTop = 0;
    view.scrollLeft = 0;
    draw();
    const size = result.bytes.length;
    delete statusLine.dataset.problem;
    statusLine.dataset.status = String(result.status);
    statusLine.textContent = `${name === null ? 'No file' : name}: exit status ${result.status}, ` +
        `${size.toLocaleString('en')} bytes, ${lines.toLocaleString('en')} lines`;
    for (const control of [saveButton, query, $('next'), $('prev'), findMode, findCase, gotoInput,
                           $('go')]) {
      control.disabled = false;
    }
    if (readAt !== null) {
      // The first screen is up once the frame after this one begins.
      requestAnimationFrame(() => requestAnimationFrame(() => {
        timing.readToFirstScreen = performance.now() - readAt;
      }));
    }
  }

  // Each open gets a number; only the latest one may show its report, so that
  // a slow file chosen first never replaces one chosen after it.
  let opening = 0;
  async function openFile(file) {
    const ticket = ++opening;
    timing.readToFirstScreen = null;
    const m = await moduleReady;
    if (ticket !== opening) return;
    if (!file) {
      show(null, runTool(m, null, null), false, null);
      return;
    }
    let bytes = null;
    try {
      bytes = new Uint8Array(await file.slice(0, readLimit(m)).arrayBuffer());
    } catch (e) {
      bytes = null;  // gone, unreadable, or a folder: the tool cannot open it
    }
    if (ticket !== opening) return;
    const readAt = performance.now();
    show(file.name, runTool(m, file.name, bytes), bytes === null, readAt);
  }

  // Opens a file, the page's problems said in the status line, never thrown.
  function open(file) {
    openFile(file).catch((e) => {
      if (statusLine.dataset.problem) return;  // the module's, said already
      problem(`The file could not be shown: ${e}. Choose it again.`);
    });
  }

  // The report's own name: the world's, its last extension made .txt.
  function reportName(name) {
    if (name === null) return 'zonedump.txt';
    const dot = name.lastIndexOf('.');
    return (dot > 0 ? name.slice(0, dot) : name) + '.txt';
  }

  function save() {
    const url = URL.createObjectURL(new Blob([report.bytes], {type: 'application/octet-stream'}));
    const link = document.createElement('a');
    link.href = url;
    link.download = reportName(report.name);
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  // Letter case folded, for the find that ignores it: A-Z and the
  // ISO-8859-1 capitals (C0-DE but D7) as their small letters.
  const FOLDED = new Uint8Array(256);
  for (let b = 0; b < 256; b++) {
    FOLDED[b] = (b >= 0x41 && b <= 0x5a) || (b >= 0xc0 && b <= 0xde && b !== 0xd7) ? b + 0x20 : b;
  }

  // The bytes a query stands for, or a reason it stands for none. Text:
  // each character up to U+00FF is that byte, as the report draws it, and
  // any other is its UTF-8 bytes. Hex: pairs of digits, spaces between
  // them optional.
  function queryBytes(text, mode) {
    if (mode === 'hex') {
      const digits = text.replace(/\s+/g, '');
      if (!/^([0-9a-fA-F]{2})+$/.test(digits)) return {why: 'hex bytes are pairs of digits, as 1B 5B'};
      const wanted = [];
      for (let i = 0; i < digits.length; i += 2) wanted.push(parseInt(digits.slice(i, i + 2), 16));
      return {wanted};
    }
    const wanted = [];
    for (const c of text) {
      const code = c.codePointAt(0);
      if (code < 0x100) wanted.push(code);
      else wanted.push(...new TextEncoder().encode(c));
    }
    return {wanted};
  }

  // Where wanted first occurs from start on (backwards: at or before it),
  // going round the report's end, or -1. One pass: each place is looked at
  // once at most.
  function search(bytes, wanted, folded, start, backwards) {
    const k = wanted.length;
    const places = bytes.length - k + 1;
    if (places <= 0) return -1;
    const w = folded ? wanted.map((b) => FOLDED[b]) : wanted;
    const table = folded ? FOLDED : null;
    const at = (i) => {
      for (let j = 0; j < k; j++) {
        const b = bytes[i + j];
        if ((table ? table[b] : b) !== w[j]) return false;
      }
      return true;
    };
    start = Math.min(Math.max(start, -1), places);
    let scanned = 0;
    const scan = (from, to, step) => {  // from, towards to, to excluded
      for (let i = from; i !== to; i += step) {
        scanned++;
        if (at(i)) return i;
      }
      return -1;
    };
    let found;
    if (!backwards) {
      found = scan(Math.max(start, 0), places, 1);
      if (found < 0) found = scan(0, Math.max(start, 0), 1);
    } else {
      found = scan(Math.min(start, places - 1), -1, -1);
      if (found < 0) found = scan(places - 1, Math.min(start, places - 1), -1);
    }
    timing.findScanned = scanned;
    return found;
  }

  // Finds the query's bytes in the whole report, after the current match
  // (before it, backwards), and marks the match or clears the old one.
  function find(backwards) {
    const began = performance.now();
    const {wanted, why} = queryBytes(query.value, findMode.value);
    if (why || wanted.length === 0) {
      setMatch(null);
      statusFind(why || 'nothing to find');
      return;
    }
    const {bytes} = report;
    let start = backwards ? bytes.length - 1 : 0;
    if (match) start = backwards ? match.at - 1 : match.at + 1;
    const found = search(bytes, wanted, findCase.checked, start, backwards);
    timing.findMs = performance.now() - began;
    if (found < 0) {
      setMatch(null);
      statusFind('not found');
      return;
    }
    const line = lineOf(found);
    setMatch({at: found, length: wanted.length, line});
    statusFind(`line ${(line + 1).toLocaleString('en')} of ${report.lines.toLocaleString('en')}`);
  }

  // Marks a match, or none, and brings it into view, across as well as down.
  function setMatch(found) {
    match = found;
    if (found) scrollToLine(found.line);
    draw();
    const mark = linesBox.querySelector('mark');
    if (mark) mark.scrollIntoView({block: 'nearest', inline: 'nearest'});
  }

  // Scrolls so that a line is in view, a third of the way down, unless it is.
  function scrollToLine(line) {
    const perLine = pixelsPerLine();
    if (perLine === 0) return;
    const top = line * perLine;
    if (top < view.scrollTop || top + perLine > view.scrollTop + view.clientHeight) {
      view.scrollTop = Math.max(0, top - view.clientHeight / 3);
    }
  }

  function lineOf(at) {
    let low = 0;
    let high = report.lines - 1;
    while (low < high) {
      const mid = (low + high + 1) >> 1;
      if (report.starts[mid] <= at) low = mid;
      else high = mid - 1;
    }
    return low;
  }

  function statusFind(text) {
    query.setAttribute('aria-description', text);
    const base = statusLine.textContent.replace(/ · (find|go to): .*$/, '');
    statusLine.textContent = `${base} · find: ${text}`;
  }

  // Goes to a report line, given by its number from 1.
  function goTo() {
    const line = Number(gotoInput.value.trim());
    const base = statusLine.textContent.replace(/ · (find|go to): .*$/, '');
    if (!Number.isInteger(line) || line < 1 || line > report.lines) {
      statusLine.textContent = `${base} · go to: no line ${gotoInput.value.trim()}; ` +
          `lines are 1 to ${report.lines.toLocaleString('en')}`;
      return;
    }
    setMatch({at: report.starts[line - 1], length: 0, line: line - 1});
    view.focus();
    statusLine.textContent = `${base} · go to: line ${line.toLocaleString('en')}`;
  }

  // The column of a place in a drawn line: text counts a column for each
  // character, a cell one for all of it. -1 where it is not in the line.
  function columnOf(lineDiv, node, offset) {
    let count = 0;
    const walk = (parent) => {
      for (const child of parent.childNodes) {
        if (child.nodeType === Node.TEXT_NODE) {
          if (child === node) return count + offset;
          count += child.data.length;
        } else if (child.classList.contains('cell')) {
          if (child.contains(node)) return count;
          count++;
        } else {
          const inner = walk(child);
          if (inner >= 0) return inner;
        }
      }
      return -1;
    };
    return walk(lineDiv);
  }

  // What is under the pointer in the report: the byte's value, and its
  // line and column.
  function tellByte(e) {
    const lineDiv = e.target.closest && e.target.closest('.line');
    if (!lineDiv || report.utf8) return;
    const line = Number(lineDiv.dataset.line);
    const range = document.caretRangeFromPoint(e.clientX, e.clientY);
    const c = e.target.closest('.cell');
    const column = c ? columnOf(lineDiv, c.firstChild, 0) :
        range ? columnOf(lineDiv, range.startContainer, range.startOffset) : -1;
    if (column < 0) return;
    const at = report.starts[line] + column;
    if (at >= report.starts[line + 1]) return;
    const b = report.bytes[at];
    readout.textContent = `line ${line + 1}, column ${column + 1}: byte ${hex2(b)}` +
        (isCell(b) || b === LINE_END ? '' : ` (${String.fromCharCode(b)})`);
  }

  // The shown file is the input's, whether chosen or dropped. The input is
  // emptied as it opens, so that choosing the same file again reads it
  // again; given up, it names the shown file once more.
  let shownFiles = null;
  function choose(files) {
    shownFiles = files;
    open(files && files.length > 0 ? files[0] : null);
  }
  fileInput.addEventListener('click', () => {
    fileInput.value = '';
  });
  fileInput.addEventListener('cancel', () => {
    if (shownFiles) fileInput.files = shownFiles;
  });
  fileInput.addEventListener('change', () => choose(fileInput.files));
  saveButton.addEventListener('click', save);
  $('find').addEventListener('submit', (e) => {
    e.preventDefault();
    find(false);
  });
  $('prev').addEventListener('click', () => find(true));
  $('goto-form').addEventListener('submit', (e) => {
    e.preventDefault();
    goTo();
  });
  query.addEventListener('keydown', (e) => {
    if (e.key === 'Enter' && e.shiftKey) {
      e.preventDefault();
      find(true);
    } else if (e.key === 'Escape') {
      view.focus();
    }
  });
  // A changed query has found nothing yet: the old mark goes.
  for (const control of [query, findMode, findCase]) {
    control.addEventListener('input', () => {
      if (match) setMatch(null);
    });
  }
  view.addEventListener('scroll', draw, {passive: true});
  view.addEventListener('mousemove', tellByte);
  window.addEventListener('resize', () => {
    if (!view.hidden) draw();
  });
  // The browser's own find sees only the lines drawn: the page's sees all.
  document.addEventListener('keydown', (e) => {
    if ((e.ctrlKey || e.metaKey) && e.key === 'f' && !query.disabled) {
      e.preventDefault();
      query.focus();
      query.select();
    }
  });
  const drop = document.body;
  drop.addEventListener('dragover', (e) => {
    e.preventDefault();
    drop.classList.add('dragging');
  });
  drop.addEventListener('dragleave', () => drop.classList.remove('dragging'));
  drop.addEventListener('drop', (e) => {
    e.preventDefault();
    drop.classList.remove('dragging');
    const files = e.dataTransfer.files;
    if (files.length === 0) return;
    fileInput.files = files;
    choose(files);
  });

  // For the page's tests: the drawing, the timings and the search.
  window.zonedumpPage = {draw, timing, ready: moduleReady.then(() => true, () => false)};
}
