// A record table as the file holds it: each record's bytes as read, zeros
// where the file ended. The listings format straight from these bytes,
// field by field at the offsets that layout.h names.
#ifndef ZONEDUMP_WORLD_RECORD_TABLE_H_
#define ZONEDUMP_WORLD_RECORD_TABLE_H_

#include <cstddef>
#include <cstdint>

#include "world/layout.h"

namespace zonedump {

// count records of RecordSize bytes each. The bytes are not owned: they live
// in the TableMemory that gave them, and every record is followed by at
// least kTableSlack readable bytes.
template <size_t RecordSize>
class RecordTable {
 public:
  static constexpr size_t kRecordSize = RecordSize;

  size_t size() const { return count_; }
  // The kRecordSize bytes of record i.
  const uint8_t* bytes(size_t i) const { return bytes_ + i * kRecordSize; }

  // count records at bytes, which the caller fills.
  void reset(const uint8_t* bytes, size_t count) {
    bytes_ = bytes;
    count_ = count;
  }

 private:
  const uint8_t* bytes_ = nullptr;
  size_t count_ = 0;
};

using ObjectTable = RecordTable<kObjectRecordSize>;
using EntityTable = RecordTable<kEntityRecordSize>;

}  // namespace zonedump

#endif  // ZONEDUMP_WORLD_RECORD_TABLE_H_
