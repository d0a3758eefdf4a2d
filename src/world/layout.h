// The layout of a world file, written down once. Every size, offset and
// starting value that the reading, the report or the tests use is named here.
//
// All numbers are little-endian; fields and records follow one another with
// no gaps. N = numobj, M = nument.
//
//   offset                size     section
//   ------                ----     -------
//   0                     29       header: "ORB World File Version 0.5" NUL 1A D6
//   29                    2        numobj            int16   N
//   31                    31 * N   object table      N ObjectRecords
//   31 + 31N              2        nument            int16   M
//   33 + 31N              22 * M   entity table      M EntityRecords
//   B = 33 + 31N + 22M    461      fixed block
//   T = B + 461           20       settings tail     (older files end at T)
//   T + 20                         end of a complete file; later bytes are never read
//
//   ObjectRecord, 31 bytes          EntityRecord, 22 bytes
//   +0   int16     kind             +0   uint16  flag
//   +2   int16     sval             +2   uint16  code
//   +4   uint16    uval1            +4   int16   sval1
//   +6   uint16    uval2            +6   int16   sval2
//   +8   char[13]  long_name        +8   int16   sval3
//   +21  char[9]   short_name       +10  int16   sval4
//   +30  uint8     bval             +12  uint16  bits
//                                   +14  uint16  uval1 .. +20 uint16 uval4
//
//   Fixed block, 461 bytes          Settings tail, 20 bytes
//   B+0    int16     Playrx         T+0    uint32  memlft
//   B+2    int16     Playry         T+4    int16   dntdrb
//   B+4    int16     curlev         T+6    int16   dntfde
//   B+6    char[9]   world_tag      T+8    int16   dntdrf
//   B+15   bytes[256] block256      T+10   int16   dntbmp
//   B+271  bytes[44] block44        T+12   int16   ffrill
//   B+315  char[30]  palpath        T+14   int16   noradr
//   B+345  char[30]  libpath        T+16   int16   osnap
//   B+375  char[30]  grdpath        T+18   int16   gsnpst
//   B+405  char[30]  weppath
//   B+435  char[13]  curpal
//   B+448  char[13]  cur_db
//
// A char[n] field holds a NUL-terminated text of at most n - 1 bytes.
#ifndef ZONEDUMP_WORLD_LAYOUT_H_
#define ZONEDUMP_WORLD_LAYOUT_H_

#include <cstddef>
#include <cstdint>
#include <string>

namespace zonedump {

// The header template: the magic text, its NUL, the marks 1A D6 and a
// closing NUL. A file's header is its first kHeaderSize bytes.
inline constexpr char world_magic[] = "ORB World File Version 0.5\0\x1A\xD6";
static_assert(sizeof world_magic == 30, "world_magic is 30 bytes");

inline constexpr size_t kHeaderSize = 29;
// Only the magic text and its NUL are compared; bytes 27 and 28 are ignored.
inline constexpr size_t kHeaderComparedSize = std::char_traits<char>::length(world_magic) + 1;
static_assert(kHeaderComparedSize == 27, "the magic text is 26 characters");

inline constexpr size_t kWordSize = 2;

inline constexpr size_t kObjectKindOffset = 0;
inline constexpr size_t kObjectSvalOffset = 2;
inline constexpr size_t kObjectUval1Offset = 4;
inline constexpr size_t kObjectUval2Offset = 6;
inline constexpr size_t kObjectLongNameOffset = 8;
inline constexpr size_t kLongNameSize = 13;
inline constexpr size_t kObjectShortNameOffset = 21;
inline constexpr size_t kShortNameSize = 9;
inline constexpr size_t kObjectBvalOffset = 30;
inline constexpr size_t kBvalSize = 1;
// bval is the record's last field.
inline constexpr size_t kObjectRecordSize = kObjectBvalOffset + kBvalSize;
static_assert(kObjectRecordSize == 31, "an object record is 31 bytes");

// An EntityRecord is eleven words, flag first and uval4 last.
inline constexpr size_t kEntityWordCount = 11;
inline constexpr size_t kEntityRecordSize = kEntityWordCount * kWordSize;
inline constexpr size_t kEntityFlagOffset = 0;
inline constexpr size_t kEntityCodeOffset = 2;
inline constexpr size_t kEntitySval1Offset = 4;  // sval1 to sval4, one word each
inline constexpr size_t kEntityBitsOffset = 12;
inline constexpr size_t kEntityUval1Offset = 14;  // uval1 to uval4, one word each
static_assert(kEntityUval1Offset + 4 * kWordSize == kEntityRecordSize, "uval4 ends the record");

// The most records a table can have: the largest count an int16 holds.
inline constexpr size_t kMaxTableCount = 32767;

inline constexpr size_t kWorldTagSize = 9;
inline constexpr size_t kBlock256Size = 256;
inline constexpr size_t kBlock44Size = 44;
inline constexpr size_t kPathSize = 30;
inline constexpr size_t kFileNameSize = 13;
inline constexpr size_t kFixedBlockSize = 3 * kWordSize + kWorldTagSize + kBlock256Size +
                                          kBlock44Size + 4 * kPathSize + 2 * kFileNameSize;
static_assert(kFixedBlockSize == 461, "the fixed block is 461 bytes");

inline constexpr size_t kMemlftSize = 4;
inline constexpr size_t kTailWordCount = 8;  // dntdrb to gsnpst
inline constexpr size_t kSettingsTailSize = kMemlftSize + kTailWordCount * kWordSize;
static_assert(kSettingsTailSize == 20, "the settings tail is 20 bytes");

// What fields hold where the file does not reach them.
inline constexpr uint32_t kMemlftStart = 164000;
inline constexpr char kWorldTagStartFill = ' ';

// The kind that, in object record 0 or 1, clears useflr or useclg.
inline constexpr int16_t kSignificantKind = 22;

// Offsets that follow from the counts, for files with non-negative counts.
constexpr size_t object_table_offset() { return kHeaderSize + kWordSize; }
constexpr size_t fixed_block_offset(size_t objects, size_t entities) {
  return object_table_offset() + objects * kObjectRecordSize + kWordSize +
         entities * kEntityRecordSize;
}
constexpr size_t settings_tail_offset(size_t objects, size_t entities) {
  return fixed_block_offset(objects, entities) + kFixedBlockSize;
}
constexpr size_t complete_file_size(size_t objects, size_t entities) {
  return settings_tail_offset(objects, entities) + kSettingsTailSize;
}

// The most bytes the reading ever takes from a file: both tables at their
// largest. A longer file reads as its first kMaxReadSize bytes do.
inline constexpr size_t kMaxReadSize = complete_file_size(kMaxTableCount, kMaxTableCount);

}  // namespace zonedump

#endif  // ZONEDUMP_WORLD_LAYOUT_H_
