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
  const hexView = $('hex');
  const hexSizer = $('hex-sizer');
  const hexRows = $('hex-rows');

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
  // The chosen line or column: the map's line, its column or -1, the file's
  // bytes it came from, and the byte chosen in the hex pane, if any.
  let selected = null;  // {mapLine, column, from, size, at}
  const timing = {readToFirstScreen: null, findMs: null, findScanned: null, selectMs: null,
                  compareFirstScreen: null};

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

  // The core's map of the last report (src/web/line_map.h), copied out of
  // the module: in it every member is one 32-bit word, 9 to a line and 5 to
  // a listing column.
  const LINE_WORDS = 9;
  const COLUMN_WORDS = 5;
  const L_START = 0, L_END = 1, L_KIND = 2, L_KEY = 3, L_FROM = 4, L_SIZE = 5, L_REACH = 6,
        L_FIRST_COLUMN = 7, L_COLUMNS = 8;
  const C_START = 0, C_END = 1, C_FROM = 2, C_SIZE = 3, C_REACH = 4;
  const REACH_READ = 0;
  const KIND_DERIVED = 3;
  const KIND_OBJECT_ROW = 4;
  const KIND_ENTITY_ROW = 5;

  function cString(m, at) {
    let end = at;
    while (m.HEAPU8[end] !== 0) end++;
    return new TextDecoder().decode(m.HEAPU8.subarray(at, end));
  }

  function readMap(m) {
    const at = m._zonedump_line_map();
    const w = new Int32Array(m.HEAPU8.buffer, at, 8);
    const words = (from, count) => new Int32Array(m.HEAPU8.buffer, from, count).slice();
    const cut = {cut: w[4] !== 0, offset: w[5] >>> 0, part: w[6], firstLine: w[7], partName: ''};
    if (cut.cut) cut.partName = cString(m, m._zonedump_part_name(cut.part));
    return {lines: words(w[0], (w[1] >>> 0) * LINE_WORDS), count: w[1] >>> 0,
            columns: words(w[2], (w[3] >>> 0) * COLUMN_WORDS), cut};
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

  // The first and one past the last of count rows to draw in a scrolled
  // element, and a few beyond, with its pixels for one row as its own
  // scrolling counts them; all of them where they fit.
  function inView(el, count) {
    if (count === 0 || el.scrollHeight <= el.clientHeight) return {first: 0, last: count, perRow: 0};
    const perRow = el.scrollHeight / count;
    return {first: Math.max(0, Math.floor(el.scrollTop / perRow) - OVERSCAN),
            last: Math.min(count, Math.ceil((el.scrollTop + el.clientHeight) / perRow) + OVERSCAN),
            perRow};
  }

  // The parts of a drawn line that stand out, as [from, to, tag, class]:
  // the match, the chosen listing column, columns the file did not hold.
  function lineRanges(line, start, end) {
    const ranges = [];
    if (match && match.line === line) ranges.push([match.at, match.at + match.length, 'mark', '']);
    if (report.compare) {
      const {marks} = report.compare;
      let low = 0;
      let high = marks.length;
      while (low < high) {  // the first mark that ends after start
        const mid = (low + high) >> 1;
        if (marks[mid][1] <= start) low = mid + 1;
        else high = mid;
      }
      for (let i = low; i < marks.length && marks[i][0] < end; i++) {
        ranges.push([marks[i][0], marks[i][1], 'span', 'changed']);
      }
    }
    const k = report.mapOfLine[line];
    if (k < 0) return ranges;
    const {lines, columns} = report.map;
    const first = lines[k * LINE_WORDS + L_FIRST_COLUMN];
    for (let c = first; c < first + lines[k * LINE_WORDS + L_COLUMNS]; c++) {
      const from = Math.max(columns[c * COLUMN_WORDS + C_START], start);
      const to = Math.min(columns[c * COLUMN_WORDS + C_END], end);
      if (from >= to) continue;
      const picked = selected && selected.column === c;
      const unread = columns[c * COLUMN_WORDS + C_REACH] !== REACH_READ;
      if (picked || unread) {
        ranges.push([from, to, 'span', (picked ? 'picked ' : '') + (unread ? 'unread' : '')]);
      }
    }
    return ranges;
  }

  // Appends bytes[start, end) to div, each part that stands out in its own
  // element, one inside the other where they overlap.
  function appendWithRanges(div, start, end, ranges) {
    const points = new Set([start, end]);
    for (const [from, to] of ranges) {
      if (from > start && from < end) points.add(from);
      if (to > start && to < end) points.add(to);
    }
    const sorted = [...points].sort((x, y) => x - y);
    for (let i = 0; i + 1 < sorted.length; i++) {
      const a = sorted[i];
      const b = sorted[i + 1];
      let parent = div;
      for (const [from, to, tag, className] of ranges) {
        if (from > a || b > to) continue;
        const el = document.createElement(tag);
        if (className) el.className = className.trim();
        parent.append(el);
        parent = el;
      }
      appendShown(parent, a, b);
    }
  }

  // Where a cut file ended, as the mark above the first line it touched says.
  function cutText(cut) {
    return `the file ends here, at byte ${cut.offset.toLocaleString('en')}, ` +
        `in the ${cut.partName}: below, values it did not hold are the tool's own`;
  }

  // Draws the lines in view, and a few beyond, and nothing else.
  function draw() {
    if (report.lines === 0) {
      linesBox.replaceChildren();
      return;
    }
    const {first, last} = inView(view, report.lines);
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
      const k = report.mapOfLine[line];
      if (k >= 0 && report.map.lines[k * LINE_WORDS + L_REACH] !== REACH_READ) {
        div.classList.add('unread');
      }
      if (k >= 0 && selected && selected.mapLine === k) div.classList.add('selected');
      appendWithRanges(div, start, textEnd, lineRanges(line, start, textEnd));
      // The line end is part of the text, as in the report; it draws nothing.
      if (hasEnd) div.append('\n');
      if (line === report.cutLine) {
        div.classList.add('cut-before');
        const note = document.createElement('span');
        note.className = 'cut-mark';
        note.textContent = cutText(report.map.cut);
        div.append(note);
      }
      drawn.push(div);
    }
    linesBox.style.transform = `translateY(${first * LINE_EM}em)`;
    linesBox.replaceChildren(...drawn);
  }

  // The hex pane: the bytes read, 16 to a row, an offset before them and
  // their characters after, drawn as the report draws them.
  const HEX_ROW = 16;
  const hex8 = (n) => n.toString(16).toUpperCase().padStart(8, '0');
  function drawHex() {
    const bytes = report.file;
    const rows = bytes ? Math.ceil(bytes.length / HEX_ROW) : 0;
    hexSizer.style.height = rows * LINE_EM + 'em';
    const {first, last} = inView(hexView, rows);
    const drawn = [];
    for (let row = first; row < last; row++) {
      const div = document.createElement('div');
      div.className = 'line';
      div.dataset.row = String(row);
      div.append(hex8(row * HEX_ROW) + ' ');
      const end = Math.min(bytes.length, (row + 1) * HEX_ROW);
      for (let at = row * HEX_ROW; at < (row + 1) * HEX_ROW; at++) {
        div.append(at % 8 === 0 ? '  ' : ' ');
        if (at >= end) {
          div.append('  ');
          continue;
        }
        const span = document.createElement('span');
        span.className = 'b';
        span.dataset.at = String(at);
        span.textContent = hex2(bytes[at]);
        if (selected && at >= selected.from && at < selected.from + selected.size) {
          span.classList.add('sel');
        }
        if (selected && at === selected.at) span.classList.add('cursor');
        div.append(span);
      }
      div.append('  ');
      appendBytes(div, bytes, row * HEX_ROW, end);
      drawn.push(div);
    }
    hexRows.style.transform = `translateY(${first * LINE_EM}em)`;
    hexRows.replaceChildren(...drawn);
  }

  // For each drawn line, the map's line that holds its start, or -1.
  function mapLines(map, starts, lines) {
    const of = new Int32Array(lines).fill(-1);
    let k = 0;
    for (let line = 0; line < lines; line++) {
      while (k < map.count && map.lines[k * LINE_WORDS + L_END] <= starts[line]) k++;
      if (k < map.count && map.lines[k * LINE_WORDS + L_START] <= starts[line]) of[line] = k;
    }
    return of;
  }

  const NO_MAP = {lines: new Int32Array(0), count: 0, columns: new Int32Array(0),
                  cut: {cut: false}};

  // Gives the report shown its map: until then, it draws as plain text.
  function attachMap(map) {
    report.map = map;
    report.mapOfLine = mapLines(map, report.starts, report.lines);
    report.cutLine = -1;
    if (map.cut.cut && map.cut.firstLine >= 0 && map.cut.firstLine < map.count) {
      report.cutLine = lineOf(map.lines[map.cut.firstLine * LINE_WORDS + L_START]);
      sizer.style.width = `calc(${report.widest}ch + 2em + ${cutText(map.cut).length + 4}ch)`;
    }
    draw();
  }

  function show(name, result, utf8Report, file, readAt) {
    const {starts, lines, widest} = indexLines(result.bytes);
    report = {bytes: result.bytes, starts, lines, widest, name, utf8: utf8Report, map: NO_MAP,
              mapOfLine: new Int32Array(lines).fill(-1), cutLine: -1, file, compare: null};
    $('changes').hidden = true;
    match = null;
    selected = null;
    readout.textContent = '';
    hexView.hidden = !file;
    hexView.scrollTop = 0;
    drawHex();
    $('hint').hidden = true;
    view.hidden = false;
    view.style.setProperty('--line', LINE_EM + 'em');
    sizer.style.height = lines * LINE_EM + 'em';
    sizer.style.width = `calc(${widest}ch + 2em)`;
    view.style.setProperty('--widest', widest + 'ch');
    view.scrollTop = 0;
    view.scrollLeft = 0;
    draw();
    const size = result.bytes.length;
    delete statusLine.dataset.problem;
    statusLine.dataset.status = String(result.status);
    statusLine.textContent = `${name === null ? 'No file' : name}: exit status ${result.status}, ` +
        `${size.toLocaleString('en')} bytes, ${lines.toLocaleString('en')} lines`;
    for (const control of [saveButton, query, $('next'), $('prev'), findMode, findCase, gotoInput,
                           $('goto-kind'), $('go')]) {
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
    timing.mapReady = false;
    const m = await moduleReady;
    if (ticket !== opening) return;
    if (!file) {
      show(null, runTool(m, null, null), false, null, null);
      attachMap(readMap(m));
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
    show(file.name, runTool(m, file.name, bytes), bytes === null, bytes, readAt);
    // The map once the first screen is up, from the same call's reading.
    await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
    if (ticket !== opening) return;
    attachMap(readMap(m));
    timing.mapReady = true;
  }

  // The words of the map's members that the comparison reads.
  const MAP_WORDS = {line: LINE_WORDS, column: COLUMN_WORDS, start: L_START, end: L_END,
                     kind: L_KIND, key: L_KEY, firstColumn: L_FIRST_COLUMN, columns: L_COLUMNS,
                     cStart: C_START, cEnd: C_END};

  // Two files compared: each one's report and map, then their differences
  // shown as the report is, and saved as they are shown.
  async function openTwo(first, second) {
    const ticket = ++opening;
    timing.compareFirstScreen = null;
    const m = await moduleReady;
    const read = async (file) => {
      try {
        return new Uint8Array(await file.slice(0, readLimit(m)).arrayBuffer());
      } catch (e) {
        return null;
      }
    };
    const bytesA = await read(first);
    const bytesB = await read(second);
    if (ticket !== opening) return;
    const began = performance.now();
    const a = runTool(m, first.name, bytesA);
    a.map = readMap(m);
    const b = runTool(m, second.name, bytesB);
    b.map = readMap(m);
    const nameA = reportName(first.name);
    const nameB = reportName(second.name);
    const diff = zonedumpCompare.compare({...a, words: MAP_WORDS}, {...b, words: MAP_WORDS},
                                         nameA, nameB);
    const base = (name) => name.replace(/\.txt$/, '');
    show(null, {bytes: diff.bytes, status: 0}, false, null, null);
    report.compare = {...diff, saveName: `${base(nameA)}-${base(nameB)}.diff`, at: -1};
    draw();
    $('changes').hidden = false;
    statusLine.dataset.status = 'compare';
    statusLine.textContent = `${first.name} and ${second.name}: ` + (diff.changed === 0 ?
        'no differences' : `${diff.changed.toLocaleString('en')} changed lines`);
    requestAnimationFrame(() => requestAnimationFrame(() => {
      timing.compareFirstScreen = performance.now() - began;
    }));
  }

  // Goes to the next change after the one shown, or the one before it.
  function nextChange(backwards) {
    const c = report.compare;
    if (!c || c.changes.length === 0) return;
    c.at = backwards ? (c.at <= 0 ? c.changes.length - 1 : c.at - 1) :
        (c.at + 1) % c.changes.length;
    const at = c.changes[c.at];
    setMatch({at, length: 1, line: lineOf(at)});
    const base = statusLine.textContent.replace(/ · (find|go to|change): .*$/, '');
    statusLine.textContent = `${base} · change: ${(c.at + 1).toLocaleString('en')} of ` +
        `${c.changes.length.toLocaleString('en')}`;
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
    link.download = report.compare ? report.compare.saveName : reportName(report.name);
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
  function scrollToLine(line, el = view, count = report.lines) {
    const {perRow} = inView(el, count);
    if (perRow === 0) return;
    const top = line * perRow;
    if (top < el.scrollTop || top + perRow > el.scrollTop + el.clientHeight) {
      el.scrollTop = Math.max(0, top - el.clientHeight / 3);
    }
  }

  // The drawn line that holds the report's byte at.
  function lineOf(at, starts = report.starts, lines = report.lines) {
    let low = 0;
    let high = lines - 1;
    while (low < high) {
      const mid = (low + high + 1) >> 1;
      if (starts[mid] <= at) low = mid;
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
    const kind = $('goto-kind').value;
    const typed = gotoInput.value.trim();
    // Numbers as a person writes them: decimal, or hexadecimal after 0x.
    const n = /^0x[0-9a-f]+$/i.test(typed) ? parseInt(typed, 16) : /^[0-9]+$/.test(typed) ?
        Number(typed) : NaN;
    const base = statusLine.textContent.replace(/ · (find|go to|change): .*$/, '');
    const say = (text) => {
      statusLine.textContent = `${base} · go to: ${text}`;
    };
    if (kind === 'offset') {
      if (!report.file || !(n < report.file.length)) {
        say(`no byte ${typed} among the ${report.file ? report.file.length : 0} read`);
        return;
      }
      pickByte(n);
      say(`byte ${n.toLocaleString('en')}`);
      return;
    }
    let line = n - 1;
    if (kind !== 'line') {
      // A record's row, by its number from 0, as the map keys it.
      const wanted = kind === 'object' ? KIND_OBJECT_ROW : KIND_ENTITY_ROW;
      const {lines, count} = report.map;
      line = -1;
      for (let k = 0; k < count && Number.isInteger(n); k++) {
        if (lines[k * LINE_WORDS + L_KIND] === wanted && lines[k * LINE_WORDS + L_KEY] === n) {
          line = lineOf(lines[k * LINE_WORDS + L_START]);
          break;
        }
      }
      if (line < 0) {
        say(`no ${kind} record ${typed} listed`);
        return;
      }
    } else if (!Number.isInteger(n) || n < 1 || n > report.lines) {
      say(`no line ${typed}; lines are 1 to ${report.lines.toLocaleString('en')}`);
      return;
    }
    setMatch({at: report.starts[line], length: 0, line});
    view.focus();
    say(kind === 'line' ? `line ${n.toLocaleString('en')}` :
        `${kind} record ${n.toLocaleString('en')}, line ${(line + 1).toLocaleString('en')}`);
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
        } else if (child.classList.contains('cut-mark')) {
          if (child.contains(node)) return -1;
        } else {
          const inner = walk(child);
          if (inner >= 0) return inner;
        }
      }
      return -1;
    };
    return walk(lineDiv);
  }

  // The column under a pointer's event in a drawn line, or -1: the
  // character the point is in, not the caret place nearest it.
  function columnAt(lineDiv, e) {
    const cell = e.target.closest('.cell');
    if (cell) return columnOf(lineDiv, cell.firstChild, 0);
    const range = document.caretRangeFromPoint(e.clientX, e.clientY);
    if (!range) return -1;
    let offset = range.startOffset;
    const node = range.startContainer;
    if (node.nodeType === Node.TEXT_NODE && offset > 0) {
      const before = document.createRange();
      before.setStart(node, offset - 1);
      before.setEnd(node, offset);
      if (e.clientX < before.getBoundingClientRect().right) offset--;
    }
    return columnOf(lineDiv, node, offset);
  }

  // The map's column of line k that holds the report's byte at, or -1.
  function columnIn(k, at) {
    const {lines, columns} = report.map;
    const first = lines[k * LINE_WORDS + L_FIRST_COLUMN];
    for (let c = first; c < first + lines[k * LINE_WORDS + L_COLUMNS]; c++) {
      if (columns[c * COLUMN_WORDS + C_START] <= at && at < columns[c * COLUMN_WORDS + C_END]) return c;
    }
    return -1;
  }

  // The file's byte that a character of a text shows, or -1. A text is
  // written as its bytes up to its NUL, at the end of its line or inside
  // its column's closing quote; the report's bytes there must be the
  // file's, or nothing is claimed.
  function fileByteOf(at, spanEnd, from, size) {
    const file = report.file;
    if (!file || size < 2) return -1;
    let length = 0;
    while (length < size - 1 && from + length < file.length && file[from + length] !== 0) length++;
    const start = spanEnd - length;
    if (length === 0 || at < start || at >= spanEnd) return -1;
    for (let i = 0; i < length; i++) {
      if (report.bytes[start + i] !== file[from + i]) return -1;
    }
    return from + (at - start);
  }

  // What is under the pointer in the report: the byte's value, its line and
  // column, and where in the file it comes from.
  function tellByte(e) {
    const lineDiv = e.target.closest && e.target.closest('.line');
    if (!lineDiv || report.utf8) return;
    const line = Number(lineDiv.dataset.line);
    const column = columnAt(lineDiv, e);
    if (column < 0) return;
    const at = report.starts[line] + column;
    if (at >= report.starts[line + 1]) return;
    const b = report.bytes[at];
    let where = '';
    const k = report.mapOfLine[line];
    if (k >= 0) {
      const {lines, columns} = report.map;
      const c = columnIn(k, at);
      let from = lines[k * LINE_WORDS + L_FROM];
      let size = lines[k * LINE_WORDS + L_SIZE];
      let spanEnd = lines[k * LINE_WORDS + L_END];
      if (report.bytes[spanEnd - 1] === LINE_END) spanEnd--;
      if (c >= 0) {
        from = columns[c * COLUMN_WORDS + C_FROM];
        size = columns[c * COLUMN_WORDS + C_SIZE];
        spanEnd = columns[c * COLUMN_WORDS + C_END] - 1;  // inside the closing quote
      }
      const derived = lines[k * LINE_WORDS + L_KIND] === KIND_DERIVED;
      const offset = derived ? -1 : fileByteOf(at, spanEnd, from, size);
      if (offset >= 0) {
        where = `; file byte ${offset.toLocaleString('en')} (0x${offset.toString(16).toUpperCase()})`;
      } else if (size > 0) {
        where = `; ${derived ? 'derived from' : 'from'} file bytes ${from.toLocaleString('en')}` +
            ` to ${(from + size - 1).toLocaleString('en')}`;
      }
    }
    readout.textContent = `line ${line + 1}, column ${column + 1}: byte ${hex2(b)}` +
        (isCell(b) || b === LINE_END ? '' : ` (${String.fromCharCode(b)})`) + where;
  }

  // Chooses the map's line k, and its column c or -1: its bytes light up in
  // the hex pane, scrolled to them, and the line and column are marked.
  function select(k, c, at) {
    const {lines, columns} = report.map;
    const from = c >= 0 ? columns[c * COLUMN_WORDS + C_FROM] : lines[k * LINE_WORDS + L_FROM];
    const size = c >= 0 ? columns[c * COLUMN_WORDS + C_SIZE] : lines[k * LINE_WORDS + L_SIZE];
    selected = {mapLine: k, column: c, from, size, at};
    draw();
    if (report.file) {
      const row = Math.floor((at >= 0 ? at : from) / HEX_ROW);
      scrollToLine(row, hexView, Math.ceil(report.file.length / HEX_ROW));
      drawHex();
    }
    const what = size === 0 ? 'no bytes of the file' :
        `bytes ${from.toLocaleString('en')} to ${(from + size - 1).toLocaleString('en')} ` +
        `(${size} from 0x${from.toString(16).toUpperCase()})`;
    readout.textContent = `line ${lineOf(lines[k * LINE_WORDS + L_START]) + 1}` +
        (c >= 0 ? `, column ${c - lines[k * LINE_WORDS + L_FIRST_COLUMN] + 1}` : '') +
        `: ${what}` + (at >= 0 ? `; byte ${at.toLocaleString('en')} is ${hex2(report.file[at])}` : '');
  }

  // A click on the report: the line, or the listing column, under it.
  function pickInReport(e) {
    const lineDiv = e.target.closest && e.target.closest('.line');
    if (!lineDiv || !report.map) return;
    const line = Number(lineDiv.dataset.line);
    const k = report.mapOfLine[line];
    if (k < 0) return;
    const began = performance.now();
    const column = columnAt(lineDiv, e);
    select(k, column >= 0 ? columnIn(k, report.starts[line] + column) : -1, -1);
    timing.selectMs = performance.now() - began;
  }

  // The map's line and column that report a byte of the file, first in
  // the report: a listing's column, or a line that shows the byte itself.
  function reporterOf(at) {
    const {lines, columns, count} = report.map;
    for (let k = 0; k < count; k++) {
      const b = k * LINE_WORDS;
      const kind = lines[b + L_KIND];
      if (kind === KIND_OBJECT_ROW || kind === KIND_ENTITY_ROW) {
        const from = lines[b + L_FROM];
        if (at < from || at >= from + lines[b + L_SIZE]) continue;
        for (let c = lines[b + L_FIRST_COLUMN]; c < lines[b + L_FIRST_COLUMN] + lines[b + L_COLUMNS]; c++) {
          const f = columns[c * COLUMN_WORDS + C_FROM];
          if (at >= f && at < f + columns[c * COLUMN_WORDS + C_SIZE]) return {k, c};
        }
        return {k, c: -1};
      }
      if (kind !== KIND_DERIVED && at >= lines[b + L_FROM] && at < lines[b + L_FROM] + lines[b + L_SIZE]) {
        return {k, c: -1};
      }
    }
    return null;
  }

  // Chooses a byte of the hex pane: the line and column that report it.
  function pickByte(at) {
    if (!report.file || at < 0 || at >= report.file.length) return;
    const found = reporterOf(at);
    if (found) {
      select(found.k, found.c, at);
      scrollToLine(lineOf(report.map.lines[found.k * LINE_WORDS + L_START]));
      draw();
      const picked = linesBox.querySelector('.picked') || linesBox.querySelector('.selected');
      if (picked) picked.scrollIntoView({block: 'nearest', inline: 'nearest'});
    } else {
      selected = {mapLine: -1, column: -1, from: at, size: 1, at};
      draw();
      drawHex();
      readout.textContent = `byte ${at.toLocaleString('en')} is ${hex2(report.file[at])}: ` +
          'no line of the report shows it';
    }
  }

  function tellHexByte(e) {
    const span = e.target.closest && e.target.closest('.b');
    if (!span) return;
    const at = Number(span.dataset.at);
    readout.textContent = `byte ${at.toLocaleString('en')} (0x${at.toString(16).toUpperCase()})` +
        ` is ${hex2(report.file[at])}`;
  }

  // Keys in the hex pane move the chosen byte: arrows by one and by a row,
  // page keys by a screen.
  function hexKey(e) {
    if (!report.file) return;
    const screen = Math.max(1, Math.floor(hexView.clientHeight / (hexView.scrollHeight /
        Math.max(1, Math.ceil(report.file.length / HEX_ROW))))) * HEX_ROW;
    const steps = {ArrowLeft: -1, ArrowRight: 1, ArrowUp: -HEX_ROW, ArrowDown: HEX_ROW,
                   PageUp: -screen, PageDown: screen};
    if (!(e.key in steps)) return;
    e.preventDefault();
    const from = selected && selected.at >= 0 ? selected.at : 0;
    pickByte(Math.min(report.file.length - 1, Math.max(0, from + steps[e.key])));
  }

  // The shown file is the input's, whether chosen or dropped. The input is
  // emptied as it opens, so that choosing the same file again reads it
  // again; given up, it names the shown file once more.
  let shownFiles = null;
  function choose(files) {
    // A copy: emptying the input must not empty the list it goes back to.
    const kept = new DataTransfer();
    for (const file of files || []) kept.items.add(file);
    shownFiles = kept.files;
    if (files && files.length >= 2) {
      openTwo(files[0], files[1]).catch((e) => problem(`The files could not be compared: ${e}.`));
      return;
    }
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
  $('next-change').addEventListener('click', () => nextChange(false));
  $('prev-change').addEventListener('click', () => nextChange(true));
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
  view.addEventListener('click', pickInReport);
  hexView.addEventListener('scroll', drawHex, {passive: true});
  hexView.addEventListener('mousemove', tellHexByte);
  hexView.addEventListener('click', (e) => {
    const span = e.target.closest && e.target.closest('.b');
    if (span) pickByte(Number(span.dataset.at));
  });
  hexView.addEventListener('keydown', hexKey);
  window.addEventListener('resize', () => {
    if (!view.hidden) draw();
    if (!hexView.hidden) drawHex();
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
