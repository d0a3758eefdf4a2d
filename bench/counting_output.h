// An output for measuring the tool's own work: it counts what it is given
// and keeps nothing, so that no write to a file or a string is timed.
#ifndef ZONEDUMP_BENCH_COUNTING_OUTPUT_H_
#define ZONEDUMP_BENCH_COUNTING_OUTPUT_H_

#include <cstddef>
#include <cstdint>

#include "report/output.h"

namespace zonedump::bench {

class CountingOutput : public Output {
 public:
  CountingOutput() : Output(kOutputBufferSize) {}
  // Bytes handed on so far, and a sum over them that no optimiser can drop.
  size_t bytes() const { return bytes_; }
  uint32_t checksum() const { return checksum_; }

 protected:
  // Samples one byte in 64: enough to tie the sum to the report, and cheap
  // beside the work being measured.
  void drain(const char* data, size_t size) override {
    bytes_ += size;
    for (size_t i = 0; i < size; i += 64) {
      checksum_ = checksum_ * 31u + static_cast<uint8_t>(data[i]);
    }
  }

 private:
  size_t bytes_ = 0;
  uint32_t checksum_ = 0;
};

}  // namespace zonedump::bench

#endif  // ZONEDUMP_BENCH_COUNTING_OUTPUT_H_
