// A record table as the file holds it: each record's bytes as read, zeros
// where the file ended. A listing formats straight from these bytes; the
// decoded records are there for whoever wants the fields by name.
#ifndef ZONEDUMP_WORLD_RECORD_TABLE_H_
#define ZONEDUMP_WORLD_RECORD_TABLE_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "world/layout.h"
#include "world/records.h"
#include "world/table_memory.h"

namespace zonedump {

ObjectRecord decode_object(const uint8_t* bytes);
EntityRecord decode_entity(const uint8_t* bytes);
// Writes the record's bytes as a file holds them, kObjectRecordSize or
// kEntityRecordSize of them.
void encode_object(const ObjectRecord& record, uint8_t* bytes);
void encode_entity(const EntityRecord& record, uint8_t* bytes);

template <typename Record>
struct RecordCoding;
template <>
struct RecordCoding<ObjectRecord> {
  static constexpr size_t kSize = kObjectRecordSize;
  static ObjectRecord decode(const uint8_t* bytes) { return decode_object(bytes); }
  static void encode(const ObjectRecord& r, uint8_t* bytes) { encode_object(r, bytes); }
};
template <>
struct RecordCoding<EntityRecord> {
  static constexpr size_t kSize = kEntityRecordSize;
  static EntityRecord decode(const uint8_t* bytes) { return decode_entity(bytes); }
  static void encode(const EntityRecord& r, uint8_t* bytes) { encode_entity(r, bytes); }
};

// The bytes are not owned: they live in the TableMemory that gave them, or,
// after assign, in the table itself. Every record is followed by at least
// kTableSlack readable bytes.
template <typename Record>
class RecordTable {
 public:
  static constexpr size_t kRecordSize = RecordCoding<Record>::kSize;

  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }

  // The kRecordSize bytes of record i.
  const uint8_t* bytes(size_t i) const { return bytes_ + i * kRecordSize; }
  Record operator[](size_t i) const { return RecordCoding<Record>::decode(bytes(i)); }

  // count records at bytes, which the caller fills.
  void reset(uint8_t* bytes, size_t count) {
    bytes_ = bytes;
    count_ = count;
  }

  // A table of these records, in memory of its own: for worlds made by hand.
  void assign(const std::vector<Record>& records) {
    own_ = std::make_unique<uint8_t[]>(records.size() * kRecordSize + kTableSlack);
    for (size_t i = 0; i < records.size(); ++i) {
      RecordCoding<Record>::encode(records[i], own_.get() + i * kRecordSize);
    }
    reset(own_.get(), records.size());
  }

 private:
  const uint8_t* bytes_ = nullptr;
  size_t count_ = 0;
  std::unique_ptr<uint8_t[]> own_;
};

}  // namespace zonedump

#endif  // ZONEDUMP_WORLD_RECORD_TABLE_H_
