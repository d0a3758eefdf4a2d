/*
 * Turns the raw bytes of a table record into named fields and back. Decoding and encoding use the
 * same offsets, so encoding a decoded record gives each field's bytes again. No length is checked:
 * the caller must supply room for a whole record. In a table cut short by the end of its file, the
 * fields not reached decode from zeros, as 0 or an empty text.
 */
#include "world/record_table.h"

#include <cstring>

#include "world/coding.h"

namespace zonedump {

namespace {

// Reads one word of a run of adjacent words that begins at offset; with two-byte words, index 3 is
// read at offset + 6. Signed fields cast the result, which turns 0xFFFB into -5.
uint16_t entity_word(const uint8_t* bytes, size_t offset, size_t index) {
  return decode_u16(bytes + offset + index * kWordSize);
}

}  // namespace

ObjectRecord decode_object(const uint8_t* bytes) {
  ObjectRecord record;
  record.kind = decode_i16(bytes + kObjectKindOffset);
  record.sval = decode_i16(bytes + kObjectSvalOffset);
  record.uval1 = decode_u16(bytes + kObjectUval1Offset);
  record.uval2 = decode_u16(bytes + kObjectUval2Offset);
  // Copies the field whole, bytes behind its NUL included. A text that fills the field has no NUL,
  // so its users must stop at the field's size.
  std::memcpy(record.long_name.data(), bytes + kObjectLongNameOffset, kLongNameSize);
  std::memcpy(record.short_name.data(), bytes + kObjectShortNameOffset, kShortNameSize);
  record.bval = bytes[kObjectBvalOffset];
  return record;
}

EntityRecord decode_entity(const uint8_t* bytes) {
  EntityRecord record;
  record.flag = decode_u16(bytes + kEntityFlagOffset);
  record.code = decode_u16(bytes + kEntityCodeOffset);
  record.sval1 = static_cast<int16_t>(entity_word(bytes, kEntitySval1Offset, 0));
  record.sval2 = static_cast<int16_t>(entity_word(bytes, kEntitySval1Offset, 1));
  record.sval3 = static_cast<int16_t>(entity_word(bytes, kEntitySval1Offset, 2));
  record.sval4 = static_cast<int16_t>(entity_word(bytes, kEntitySval1Offset, 3));
  record.bits = decode_u16(bytes + kEntityBitsOffset);
  record.uval1 = entity_word(bytes, kEntityUval1Offset, 0);
  record.uval2 = entity_word(bytes, kEntityUval1Offset, 1);
  record.uval3 = entity_word(bytes, kEntityUval1Offset, 2);
  record.uval4 = entity_word(bytes, kEntityUval1Offset, 3);
  return record;
}

void encode_object(const ObjectRecord& record, uint8_t* bytes) {
  encode_u16(bytes + kObjectKindOffset, static_cast<uint16_t>(record.kind));
  encode_u16(bytes + kObjectSvalOffset, static_cast<uint16_t>(record.sval));
  encode_u16(bytes + kObjectUval1Offset, record.uval1);
  encode_u16(bytes + kObjectUval2Offset, record.uval2);
  std::memcpy(bytes + kObjectLongNameOffset, record.long_name.data(), kLongNameSize);
  std::memcpy(bytes + kObjectShortNameOffset, record.short_name.data(), kShortNameSize);
  bytes[kObjectBvalOffset] = record.bval;
}

void encode_entity(const EntityRecord& record, uint8_t* bytes) {
  encode_u16(bytes + kEntityFlagOffset, record.flag);
  encode_u16(bytes + kEntityCodeOffset, record.code);
  // The order matters: entry i goes to the word where decode_entity reads it with index i.
  const int16_t svals[] = {record.sval1, record.sval2, record.sval3, record.sval4};
  for (size_t i = 0; i < 4; ++i) {
    encode_u16(bytes + kEntitySval1Offset + i * kWordSize, static_cast<uint16_t>(svals[i]));
  }
  encode_u16(bytes + kEntityBitsOffset, record.bits);
  const uint16_t uvals[] = {record.uval1, record.uval2, record.uval3, record.uval4};
  for (size_t i = 0; i < 4; ++i) encode_u16(bytes + kEntityUval1Offset + i * kWordSize, uvals[i]);
}

}  // namespace zonedump
