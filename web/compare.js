// Two reports compared, through the core's line maps: value lines aligned
// by field, listing rows by record number, never by line number, since a
// text may hold a line end. Gives the differences as a `diff -u` text, which
// the page shows and saves, and where in it each change and changed column
// is.
'use strict';

window.zonedumpCompare = (() => {
  const LINE_END = 0x0a;
  const CONTEXT = 3;  // unchanged lines around each change, as diff -u has
  const text = (s) => new TextEncoder().encode(s);
  const PREFIX = {' ': text(' '), '-': text('-'), '+': text('+')};

  // Where a map line falls in the order both reports share: messages, then
  // value lines by field, then object rows and entity rows by record.
  function order(kind, key, index) {
    if (kind === 0) return [0, index];
    if (kind <= 3) return [1, key];
    return [kind - 2, key];  // 4: object rows, 5: entity rows
  }

  // One report's units: each map line, its bytes' lines, its order and its
  // listing columns' bytes in the report.
  function units(side) {
    const {bytes, map, words} = side;
    const out = [];
    for (let k = 0; k < map.count; k++) {
      const b = k * words.line;
      const start = map.lines[b + words.start];
      const end = map.lines[b + words.end];
      const columns = [];
      const first = map.lines[b + words.firstColumn];
      for (let c = first; c < first + map.lines[b + words.columns]; c++) {
        columns.push([map.columns[c * words.column + words.cStart],
                      map.columns[c * words.column + words.cEnd]]);
      }
      out.push({start, end, order: order(map.lines[b + words.kind], map.lines[b + words.key], k),
                columns, bytes});
    }
    return out;
  }

  function compareOrder(x, y) {
    return x[0] !== y[0] ? x[0] - y[0] : x[1] - y[1];
  }

  function same(a, b) {
    if (a.end - a.start !== b.end - b.start) return false;
    for (let i = 0; i < a.end - a.start; i++) {
      if (a.bytes[a.start + i] !== b.bytes[b.start + i]) return false;
    }
    return true;
  }

  // A unit's lines, each [from, to) with its line end.
  function linesOf(u) {
    const lines = [];
    let from = u.start;
    for (let i = u.start; i < u.end; i++) {
      if (u.bytes[i] === LINE_END) {
        lines.push([from, i + 1]);
        from = i + 1;
      }
    }
    if (from < u.end) lines.push([from, u.end]);
    return lines;
  }

  // Which columns of two aligned rows differ, by index.
  function changedColumns(a, b) {
    const changed = new Set();
    for (let c = 0; c < Math.max(a.columns.length, b.columns.length); c++) {
      const x = a.columns[c];
      const y = b.columns[c];
      if (!x || !y) {
        changed.add(c);
        continue;
      }
      const u = {start: x[0], end: x[1], bytes: a.bytes};
      const v = {start: y[0], end: y[1], bytes: b.bytes};
      if (!same(u, v)) changed.add(c);
    }
    return changed;
  }

  // The aligned operations: ' ' a line of both, '-' of the first, '+' of the
  // second, each with its report bytes and its changed columns' spans.
  function operations(a, b) {
    const x = units(a);
    const y = units(b);
    const ops = [];
    const push = (type, u, line, marks) => ops.push({type, bytes: u.bytes, from: line[0],
                                                    to: line[1], marks});
    const spansIn = (u, line, changed) => u.columns
        .map((span, c) => (changed.has(c) ? span : null))
        .filter((span) => span && span[0] < line[1] && span[1] > line[0]);
    let i = 0;
    let j = 0;
    while (i < x.length || j < y.length) {
      const cmp = i >= x.length ? 1 : j >= y.length ? -1 : compareOrder(x[i].order, y[j].order);
      if (cmp === 0 && same(x[i], y[j])) {
        for (const line of linesOf(x[i])) push(' ', x[i], line, []);
      } else {
        const changed = cmp === 0 ? changedColumns(x[i], y[j]) : new Set();
        if (cmp <= 0) for (const line of linesOf(x[i])) push('-', x[i], line, spansIn(x[i], line, changed));
        if (cmp >= 0) for (const line of linesOf(y[j])) push('+', y[j], line, spansIn(y[j], line, changed));
      }
      if (cmp <= 0) i++;
      if (cmp >= 0) j++;
    }
    return ops;
  }

  // The differences of two reports as diff -u writes them, names given.
  // Gives the text's bytes, and for each of its lines that is a change,
  // the spans of changed columns in the text; and the count of changes.
  function compare(a, b, nameA, nameB) {
    const ops = operations(a, b);
    const chunks = [text(`--- ${nameA}\n+++ ${nameB}\n`)];
    let size = chunks[0].length;
    const changes = [];  // the text's offsets where each changed line starts
    const marks = [];    // [from, to) in the text, changed columns
    let changed = 0;
    const add = (chunk) => {
      chunks.push(chunk);
      size += chunk.length;
    };
    // Where the first and second report's lines number each operation.
    const lineA = new Int32Array(ops.length + 1);
    const lineB = new Int32Array(ops.length + 1);
    for (let k = 0; k < ops.length; k++) {
      lineA[k + 1] = lineA[k] + (ops[k].type !== '+' ? 1 : 0);
      lineB[k + 1] = lineB[k] + (ops[k].type !== '-' ? 1 : 0);
    }
    let k = 0;
    while (k < ops.length) {
      while (k < ops.length && ops[k].type === ' ') k++;
      if (k >= ops.length) break;
      // A hunk: context before, changes, and context after, running on
      // while the next change is near.
      const first = Math.max(0, k - CONTEXT);
      let last = k;
      for (let m = k; m < ops.length; m++) {
        if (ops[m].type !== ' ') last = m;
        else if (m - last > 2 * CONTEXT) break;
      }
      const end = Math.min(ops.length, last + 1 + CONTEXT);
      const countA = lineA[end] - lineA[first];
      const countB = lineB[end] - lineB[first];
      const startA = countA === 0 ? lineA[first] : lineA[first] + 1;
      const startB = countB === 0 ? lineB[first] : lineB[first] + 1;
      add(text(`@@ -${startA},${countA} +${startB},${countB} @@\n`));
      for (let m = first; m < end; m++) {
        const op = ops[m];
        if (op.type !== ' ') {
          changes.push(size);
          changed++;
        }
        const at = size + 1;
        add(PREFIX[op.type]);
        add(op.bytes.subarray(op.from, op.to));
        for (const [from, to] of op.marks) {
          marks.push([at + Math.max(from, op.from) - op.from, at + Math.min(to, op.to) - op.from]);
        }
        if (op.bytes[op.to - 1] !== LINE_END) add(text('\n\\ No newline at end of file\n'));
      }
      k = end;
    }
    if (changed === 0) return {bytes: new Uint8Array(0), changes, marks, changed};
    const bytes = new Uint8Array(size);
    let at = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, at);
      at += chunk.length;
    }
    return {bytes, changes, marks, changed};
  }

  return {compare};
})();
