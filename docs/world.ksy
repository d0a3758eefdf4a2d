meta:
  id: world
  title: zonedump world file
  file-extension: wld
  license: MIT
  ks-version: '0.10'
  endian: le
  encoding: ISO-8859-1
doc: |
  A world file (.wld) as zonedump reads it; docs/world-format.md tells the
  same in prose. The fields keep the names of zonedump's report: the label
  of a value line names its field, and the record fields are named as in the
  object and entity rows. Report labels with capitals (Playrx, Playry) are
  written in lower case here, as identifiers must be, with the label kept as
  -orig-id.

  All numbers are little-endian. The file has no directory and no stored
  offsets: after the 29-byte header only the two record counts shape the
  layout. With N = numobj and M = nument (a count below 0 counts as 0), the
  fixed block starts at B = 33 + 31N + 22M and the settings tail at
  T = B + 461. A complete file is T + 20 bytes long; older files end at T.
  Bytes after T + 20 are never read.

  A file may end anywhere after its first 27 bytes, and zonedump still
  reports every value. This description reads it as zonedump does: front to
  back, each field taking its size or what the file still holds, whichever
  is less, so that no field ever lies past the end. Each field's own
  instance then gives the value the report shows:
  - a 16-bit word that the file does not hold whole gives -1 (`.value`);
  - a record is its bytes up to the cut and zeros after them, so a number
    cut after its first byte is that byte (`.value`) and a text ends at the
    cut;
  - the texts start empty and world_tag as eight blanks (`world_tag.value`),
    the bytes the file still had written over their front;
  - memlft starts as 164000, the bytes the file still had (one to three)
    replacing its low-order bytes (`memlft.value`);
  - how much of the settings tail is reported follows from where the file
    ends (`tail_reach`); the tail words after memlft are null where the
    report has no line for them.
  useflr, useclg and frill are derived, not stored.

  A file whose first 27 bytes are not the magic text and its NUL is not a
  world file: zonedump writes "Invalid File Format" for it, and parsing
  fails at `magic`.
seq:
  # Header, at 0, 29 bytes.
  - id: magic
    doc: At 0, 27 bytes. The magic text and the NUL that ends it; zonedump checks these only.
    contents: ["ORB World File Version 0.5", 0]
  - id: marks
    doc: At 27, 2 bytes (0x1A 0xD6 as written); never examined.
    size: '_io.size - _io.pos < 2 ? _io.size - _io.pos : 2'

  # numobj and the object table.
  - id: numobj
    doc: At 29, int16. N, the number of object records. Report line `numobj`, and again `tamobj`.
    size: '_io.size - _io.pos < 2 ? _io.size - _io.pos : 2'
    type: word
  - id: objects
    doc: |
      At 31, 31 bytes a record, numobj of them (none for a count of 0 or
      less). The file's bytes fill the records in order; a record the file
      ends in, and every one after it, is zero from the cut on. One object
      row each.
    size: '_io.size - _io.pos < 31 ? _io.size - _io.pos : 31'
    type: object_record
    repeat: expr
    repeat-expr: 'numobj.value > 0 ? numobj.value : 0'

  # nument and the entity table.
  - id: nument
    doc: At 31 + 31N, int16. M, the number of entity records. Report line `nument`.
    size: '_io.size - _io.pos < 2 ? _io.size - _io.pos : 2'
    type: word
  - id: entities
    doc: At 33 + 31N, 22 bytes a record, nument of them, filled as the object table. One entity row each.
    size: '_io.size - _io.pos < 22 ? _io.size - _io.pos : 22'
    type: entity_record
    repeat: expr
    repeat-expr: 'nument.value > 0 ? nument.value : 0'

  # Fixed block, at B, 461 bytes.
  - id: playrx
    -orig-id: Playrx
    doc: At B, int16. Report line `Playrx`.
    size: '_io.size - _io.pos < 2 ? _io.size - _io.pos : 2'
    type: word
  - id: playry
    -orig-id: Playry
    doc: At B + 2, int16. Report line `Playry`.
    size: '_io.size - _io.pos < 2 ? _io.size - _io.pos : 2'
    type: word
  - id: curlev
    doc: At B + 4, int16. Report line `curlev`.
    size: '_io.size - _io.pos < 2 ? _io.size - _io.pos : 2'
    type: word
  - id: world_tag
    doc: At B + 6, char[9]. The report's line with no label.
    size: '_io.size - _io.pos < 9 ? _io.size - _io.pos : 9'
    type: world_tag
  - id: block256
    doc: At B + 15, 256 bytes; not reported.
    size: '_io.size - _io.pos < 256 ? _io.size - _io.pos : 256'
  - id: block44
    doc: At B + 271, 44 bytes; not reported.
    size: '_io.size - _io.pos < 44 ? _io.size - _io.pos : 44'
  - id: palpath
    doc: At B + 315, char[30]. Report line `palpath`.
    size: '_io.size - _io.pos < 30 ? _io.size - _io.pos : 30'
    type: strz
  - id: libpath
    doc: At B + 345, char[30]. Report line `libpath`.
    size: '_io.size - _io.pos < 30 ? _io.size - _io.pos : 30'
    type: strz
  - id: grdpath
    doc: At B + 375, char[30]. Report line `grdpath`.
    size: '_io.size - _io.pos < 30 ? _io.size - _io.pos : 30'
    type: strz
  - id: weppath
    doc: At B + 405, char[30]. Report line `weppath`.
    size: '_io.size - _io.pos < 30 ? _io.size - _io.pos : 30'
    type: strz
  - id: curpal
    doc: At B + 435, char[13]. Report line `curpal`.
    size: '_io.size - _io.pos < 13 ? _io.size - _io.pos : 13'
    type: strz
  - id: cur_db
    doc: At B + 448, char[13]. Report line `cur_db`.
    size: '_io.size - _io.pos < 13 ? _io.size - _io.pos : 13'
    type: strz

  # Settings tail, at T, 20 bytes, optional.
  - id: memlft
    doc: At T, uint32. Report line `memlft`, in every file.
    size: '_io.size - _io.pos < 4 ? _io.size - _io.pos : 4'
    type: memlft
  - id: dntdrb
    doc: At T + 4, int16. Report line `dntdrb`, where memlft is whole.
    size: '_io.size - _io.pos < 2 ? _io.size - _io.pos : 2'
    type: word
    if: memlft.whole
  - id: dntfde
    doc: At T + 6, int16. Report line `dntfde`, where dntdrb is whole; so are the words after it.
    size: '_io.size - _io.pos < 2 ? _io.size - _io.pos : 2'
    type: word
    if: tail_reach == tail_reach::complete
  - id: dntdrf
    doc: At T + 8, int16. Report line `dntdrf`.
    size: '_io.size - _io.pos < 2 ? _io.size - _io.pos : 2'
    type: word
    if: tail_reach == tail_reach::complete
  - id: dntbmp
    doc: At T + 10, int16. Report line `dntbmp`.
    size: '_io.size - _io.pos < 2 ? _io.size - _io.pos : 2'
    type: word
    if: tail_reach == tail_reach::complete
  - id: ffrill
    doc: At T + 12, int16. Report line `ffrill`, followed by `frill`.
    size: '_io.size - _io.pos < 2 ? _io.size - _io.pos : 2'
    type: word
    if: tail_reach == tail_reach::complete
  - id: noradr
    doc: At T + 14, int16. Report line `noradr`.
    size: '_io.size - _io.pos < 2 ? _io.size - _io.pos : 2'
    type: word
    if: tail_reach == tail_reach::complete
  - id: osnap
    doc: At T + 16, int16. Report line `osnap`.
    size: '_io.size - _io.pos < 2 ? _io.size - _io.pos : 2'
    type: word
    if: tail_reach == tail_reach::complete
  - id: gsnpst
    doc: At T + 18, int16. Report line `gsnpst`, the last value line of a complete file.
    size: '_io.size - _io.pos < 2 ? _io.size - _io.pos : 2'
    type: word
    if: tail_reach == tail_reach::complete

instances:
  significant_kind:
    doc: The kind that, in object record 0 or 1, clears useflr or useclg.
    value: 22
  useflr:
    doc: Report line `useflr`. 0 when the kind of object record 0 is 22, else 1; a record the table lacks is all zero.
    value: 'objects.size > 0 and objects[0].kind.value == significant_kind ? 0 : 1'
  useclg:
    doc: Report line `useclg`. As useflr, from object record 1.
    value: 'objects.size > 1 and objects[1].kind.value == significant_kind ? 0 : 1'
  tail_reach:
    doc: |
      How far the settings tail is read, from where the file ends: before the
      end of memlft (an older file included), before the end of dntdrb, or
      further.
    value: 'not memlft.whole ? 0 : dntdrb.whole ? 2 : 1'
    enum: tail_reach
  frill:
    doc: Report line `frill`, right after `ffrill`. 1 when ffrill is greater than 0, else ffrill.
    value: 'ffrill.value > 0 ? 1 : ffrill.value'
    if: tail_reach == tail_reach::complete

enums:
  tail_reach:
    0: ends_at_memlft
    1: ends_at_dntdrb
    2: complete

types:
  word:
    doc: |
      A 16-bit number read on its own (a count, a fixed-block or a tail word):
      the bytes the file still holds of it, two or fewer. Its value is -1
      where the file does not hold it whole; a stored 0xFFFF is -1 as well.
    seq:
      - id: stored
        type: s2
        if: _io.size == 2
    instances:
      whole:
        value: '_io.size == 2'
      value:
        value: 'whole ? stored : -1'

  world_tag:
    doc: |
      The tag's bytes, nine or fewer. It starts as eight blanks and a NUL,
      with the bytes the file holds written over its front; its value is the
      text up to the first NUL, or all nine bytes where there is none.
    seq:
      - id: stored
        type: strz
        size-eos: true
    instances:
      start:
        doc: What the tag holds where the file does not reach it.
        value: '"        "'
      value:
        value: 'stored.length < _io.size or _io.size >= start.length ? stored : stored + start.substring(_io.size, start.length)'

  memlft:
    doc: |
      memlft's bytes, four or fewer. Where the file holds fewer than four, the
      value is the starting value 164000 with the bytes that are there
      replacing its low-order bytes.
    seq:
      - id: stored
        type: u4
        if: _io.size == 4
    instances:
      start:
        doc: What memlft holds where the file does not reach it.
        value: 164000
      whole:
        value: '_io.size == 4'
      got:
        pos: 0
        size: _io.size
      value:
        value: |
          whole ? stored :
            start - start % (1 << (8 * _io.size)) +
            (_io.size > 0 ? got[0] : 0) +
            (_io.size > 1 ? got[1] << 8 : 0) +
            (_io.size > 2 ? got[2] << 16 : 0)

  object_record:
    doc: An object record's bytes, 31 or fewer; fields at their offsets in the record.
    seq:
      - id: kind
        doc: At 0, int16. Object row column 1; 22 in record 0 or 1 is significant.
        size: '_io.size - _io.pos < 2 ? _io.size - _io.pos : 2'
        type: record_s2
      - id: sval
        doc: At 2, int16. Column 2.
        size: '_io.size - _io.pos < 2 ? _io.size - _io.pos : 2'
        type: record_s2
      - id: uval1
        doc: At 4, uint16. Column 3.
        size: '_io.size - _io.pos < 2 ? _io.size - _io.pos : 2'
        type: record_u2
      - id: uval2
        doc: At 6, uint16. Column 4.
        size: '_io.size - _io.pos < 2 ? _io.size - _io.pos : 2'
        type: record_u2
      - id: long_name
        doc: At 8, char[13]. Column 5, in quotes.
        size: '_io.size - _io.pos < 13 ? _io.size - _io.pos : 13'
        type: strz
      - id: short_name
        doc: At 21, char[9]. Column 6, in quotes.
        size: '_io.size - _io.pos < 9 ? _io.size - _io.pos : 9'
        type: strz
      - id: bval
        doc: At 30, uint8. Column 7.
        size: '_io.size - _io.pos < 1 ? _io.size - _io.pos : 1'
        type: record_u1

  entity_record:
    doc: An entity record's bytes, 22 or fewer; eleven 16-bit words, one entity row column each.
    seq:
      - id: flag
        doc: At 0, uint16.
        size: '_io.size - _io.pos < 2 ? _io.size - _io.pos : 2'
        type: record_u2
      - id: code
        doc: At 2, uint16.
        size: '_io.size - _io.pos < 2 ? _io.size - _io.pos : 2'
        type: record_u2
      - id: sval1
        doc: At 4, int16.
        size: '_io.size - _io.pos < 2 ? _io.size - _io.pos : 2'
        type: record_s2
      - id: sval2
        doc: At 6, int16.
        size: '_io.size - _io.pos < 2 ? _io.size - _io.pos : 2'
        type: record_s2
      - id: sval3
        doc: At 8, int16.
        size: '_io.size - _io.pos < 2 ? _io.size - _io.pos : 2'
        type: record_s2
      - id: sval4
        doc: At 10, int16.
        size: '_io.size - _io.pos < 2 ? _io.size - _io.pos : 2'
        type: record_s2
      - id: bits
        doc: At 12, uint16, shown as four hexadecimal digits.
        size: '_io.size - _io.pos < 2 ? _io.size - _io.pos : 2'
        type: record_u2
      - id: uval1
        doc: At 14, uint16.
        size: '_io.size - _io.pos < 2 ? _io.size - _io.pos : 2'
        type: record_u2
      - id: uval2
        doc: At 16, uint16.
        size: '_io.size - _io.pos < 2 ? _io.size - _io.pos : 2'
        type: record_u2
      - id: uval3
        doc: At 18, uint16.
        size: '_io.size - _io.pos < 2 ? _io.size - _io.pos : 2'
        type: record_u2
      - id: uval4
        doc: At 20, uint16.
        size: '_io.size - _io.pos < 2 ? _io.size - _io.pos : 2'
        type: record_u2

  record_s2:
    doc: A signed 16-bit number in a record, its bytes up to the cut and zeros after them.
    seq:
      - id: stored
        type: s2
        if: _io.size == 2
      - id: low
        type: u1
        if: _io.size == 1
    instances:
      value:
        value: '_io.size == 2 ? stored : _io.size == 1 ? low : 0'

  record_u2:
    doc: An unsigned 16-bit number in a record, its bytes up to the cut and zeros after them.
    seq:
      - id: stored
        type: u2
        if: _io.size == 2
      - id: low
        type: u1
        if: _io.size == 1
    instances:
      value:
        value: '_io.size == 2 ? stored : _io.size == 1 ? low : 0'

  record_u1:
    doc: A byte in a record; 0 where the file ends before it.
    seq:
      - id: stored
        type: u1
        if: _io.size == 1
    instances:
      value:
        value: '_io.size == 1 ? stored : 0'
