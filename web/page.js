// The page: reads a world file in the browser, has the tool's own code
// (zonedump.wasm) make its report, and draws only the lines in view.
'use strict';

// In a block of its own, so that none of its names becomes the window's.
{
  // How each byte is shown: one character, ISO-8859-1, except that control
  // bytes show as visible symbols, so that no escape or other control in a
  // world's text can hide or act: 00-1F and 7F as the control pictures
  // (U+2400-U+241F, U+2421), 80-9F as the Braille cells whose dots are the
  // byte's bits (U+2880-U+289F). LF is the line end and ends a drawn line.
  const LINE_END = 0x0a;
  const SHOWN = [];
  for (let b = 0; b < 256; b++) {
    let code = b;
    if (b < 0x20) code = 0x2400 + b;
    else if (b === 0x7f) code = 0x2421;
    else if (b >= 0x80 && b < 0xa0) code = 0x2800 + b;
    SHOWN.push(String.fromCharCode(code));
  }
  // And back: the byte of each shown character, LF for the line end.
  const BYTE_OF = new Map(SHOWN.map((c, b) => [c, b]));
  BYTE_OF.set('\n', LINE_END);

  const $ = (id) => document.getElementById(id);
  const view = $('view');
  const sizer = $('sizer');
  const linesBox = $('lines');
  const statusLine = $('status');
  const saveButton = $('save');
  const query = $('query');

  // The module, loaded once; a file picked before it is ready waits for it.
  const moduleReady = createZonedump();
  moduleReady.catch((e) => {
    statusLine.textContent = `The report's module could not be loaded: ${e}`;
  });

  // The report shown: its bytes, where each line starts, and the match found.
  let report = {bytes: new Uint8Array(0), starts: new Uint32Array(0), lines: 0, name: ''};
  let match = null;  // {at, length, line}
  let lineHeight = 0;
  const OVERSCAN = 8;  // lines drawn beyond each edge of the view
  const timing = {readToFirstScreen: null};

  // The tool's run on one file: the name, as UTF-8 with a NUL, and the bytes,
  // or null for a file that could not be read; no name at all for no file.
  async function runTool(name, bytes) {
    const m = await moduleReady;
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

  const isControl = (b) => b < 0x20 || b === 0x7f || (b >= 0x80 && b < 0xa0);

  // Appends the shown characters of bytes[from, to) to parent, each run of
  // control bytes in a span of its own that stands out, so that even where no
  // font has the symbols they cannot pass for text.
  function appendShown(parent, bytes, from, to) {
    let i = from;
    while (i < to) {
      const control = isControl(bytes[i]);
      let text = '';
      for (; i < to && isControl(bytes[i]) === control; i++) text += SHOWN[bytes[i]];
      if (control) {
        const span = document.createElement('span');
        span.className = 'control';
        span.textContent = text;
        parent.append(span);
      } else {
        parent.append(text);
      }
    }
  }

  function measureLineHeight() {
    const probe = document.createElement('div');
    probe.className = 'line';
    probe.textContent = 'M';
    linesBox.replaceChildren(probe);
    lineHeight = probe.getBoundingClientRect().height || 16;
    view.style.setProperty('--line', lineHeight + 'px');
  }

  // Draws the lines in view, and a few beyond, and nothing else.
  function draw() {
    if (report.lines === 0) {
      linesBox.replaceChildren();
      return;
    }
    const first = Math.max(0, Math.floor(view.scrollTop / lineHeight) - OVERSCAN);
    const last = Math.min(report.lines,
                          Math.ceil((view.scrollTop + view.clientHeight) / lineHeight) + OVERSCAN);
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
        appendShown(div, bytes, start, match.at);
        appendShown(mark, bytes, match.at, match.at + match.length);
        div.append(mark);
        appendShown(div, bytes, match.at + match.length, textEnd);
      } else {
        appendShown(div, bytes, start, textEnd);
      }
      // The line end is part of the text, as in the report; it draws nothing.
      if (hasEnd) div.append('\n');
      drawn.push(div);
    }
    linesBox.style.transform = `translateY(${first * lineHeight}px)`;
    linesBox.replaceChildren(...drawn);
  }

  function show(name, result, readAt) {
    const {starts, lines, widest} = indexLines(result.bytes);
    report = {bytes: result.bytes, starts, lines, name};
    match = null;
    $('hint').hidden = true;
    view.hidden = false;
    if (!lineHeight) measureLineHeight();
    sizer.style.height = lines * lineHeight + 'px';
    sizer.style.width = `calc(${widest}ch + 2em)`;
    view.scrollTop = 0;
    view.scrollLeft = 0;
    draw();
    const size = result.bytes.length;
    statusLine.dataset.status = String(result.status);
    statusLine.textContent = `${name === null ? 'No file' : name}: exit status ${result.status}, ` +
        `${size.toLocaleString('en')} bytes, ${lines.toLocaleString('en')} lines`;
    saveButton.disabled = false;
    query.disabled = false;
    $('next').disabled = false;
    $('prev').disabled = false;
    if (readAt !== null) {
      // The first screen is up once the frame after this one begins.
      requestAnimationFrame(() => requestAnimationFrame(() => {
        timing.readToFirstScreen = performance.now() - readAt;
      }));
    }
  }

  async function openFile(file) {
    timing.readToFirstScreen = null;
    if (!file) {
      show(null, await runTool(null, null), null);
      return;
    }
    let bytes = null;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch (e) {
      bytes = null;  // gone, unreadable, or a folder: the tool cannot open it
    }
    const readAt = performance.now();
    show(file.name, await runTool(file.name, bytes), readAt);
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

  // Finds the query's bytes in the whole report, from the current match on.
  function find(backwards) {
    const text = query.value;
    const wanted = [];
    for (const c of text) {
      if (!BYTE_OF.has(c)) {
        statusFind('not found');
        return;
      }
      wanted.push(BYTE_OF.get(c));
    }
    if (wanted.length === 0) return;
    const {bytes} = report;
    const matchesAt = (at) => wanted.every((b, k) => bytes[at + k] === b);
    let found = -1;
    if (!backwards) {
      let at = match ? match.at + 1 : 0;
      for (let tries = 0; tries < 2 && found < 0; tries++, at = 0) {
        for (let i = bytes.indexOf(wanted[0], at); i !== -1; i = bytes.indexOf(wanted[0], i + 1)) {
          if (matchesAt(i)) {
            found = i;
            break;
          }
        }
      }
    } else {
      let at = match ? match.at - 1 : bytes.length - 1;
      for (let tries = 0; tries < 2 && found < 0; tries++, at = bytes.length - 1) {
        for (let i = at < 0 ? -1 : bytes.lastIndexOf(wanted[0], at); i !== -1;
             i = i === 0 ? -1 : bytes.lastIndexOf(wanted[0], i - 1)) {
          if (matchesAt(i)) {
            found = i;
            break;
          }
        }
      }
    }
    if (found < 0) {
      match = null;
      draw();
      statusFind('not found');
      return;
    }
    const line = lineOf(found);
    match = {at: found, length: wanted.length, line};
    const top = line * lineHeight;
    if (top < view.scrollTop || top + lineHeight > view.scrollTop + view.clientHeight) {
      view.scrollTop = Math.max(0, top - view.clientHeight / 3);
    }
    draw();
    statusFind(`line ${(line + 1).toLocaleString('en')} of ${report.lines.toLocaleString('en')}`);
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
    $('next').title = text;
    query.setAttribute('aria-description', text);
    const base = statusLine.textContent.replace(/ · find: .*$/, '');
    statusLine.textContent = `${base} · find: ${text}`;
  }

  $('file').addEventListener('change', (e) => openFile(e.target.files[0]));
  saveButton.addEventListener('click', save);
  $('find').addEventListener('submit', (e) => {
    e.preventDefault();
    find(false);
  });
  $('prev').addEventListener('click', () => find(true));
  query.addEventListener('keydown', (e) => {
    if (e.key === 'Enter' && e.shiftKey) {
      e.preventDefault();
      find(true);
    } else if (e.key === 'Escape') {
      view.focus();
    }
  });
  query.addEventListener('input', () => {
    match = null;
  });
  view.addEventListener('scroll', draw, {passive: true});
  window.addEventListener('resize', () => {
    if (view.hidden) return;
    const top = lineHeight ? view.scrollTop / lineHeight : 0;
    measureLineHeight();
    sizer.style.height = report.lines * lineHeight + 'px';
    view.scrollTop = top * lineHeight;
    draw();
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
    if (e.dataTransfer.files.length > 0) openFile(e.dataTransfer.files[0]);
  });

  // For the page's tests: the table, the drawing and the timing.
  window.zonedumpPage = {SHOWN, BYTE_OF, draw, timing, ready: moduleReady.then(() => true)};
}
