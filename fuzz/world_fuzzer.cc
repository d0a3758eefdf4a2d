// Runs the whole reading and report over any bytes at all and holds the
// result against the report model: no input may crash, read out of bounds or
// hang the tool, and every report and exit status must be the model's, byte
// for byte. A difference aborts, so that libFuzzer keeps the input.
//
// Each input's listings are written by one of the ways of writing rows
// that the host can run, chosen by its bytes: each way gets whole tables.
//
// Every input is read from memory; a part of them, chosen by their bytes so
// that a run can be replayed, and every large one, is also written to a file
// in memory and read by the tool's own opening and reading of a named file,
// through the C library's buffered stream.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "driver/command_line.h"
#include "driver/dump_world.h"
#include "report/output.h"
#include "rows/rows_choice.h"
#include "tools/report_model.h"
#include "world/byte_source.h"

namespace {

// Inputs from this size on always take the file path too: their tables are
// read in pieces larger than the stream's buffer.
constexpr size_t kAlwaysThroughAFile = size_t{16} * 1024;

// What the file path reached, told when the fuzzer ends, beside libFuzzer's
// own figures.
size_t file_inputs = 0;
size_t largest_file_input = 0;

void tell_file_path_reach() {
  (void)std::fprintf(stderr, "inputs through a file: %zu, the largest %zu bytes\n", file_inputs,
                     largest_file_input);
}

// FNV-1a over the size and the last bytes: what picks an input's ways.
uint32_t input_hash(const uint8_t* data, size_t size) {
  uint32_t hash = 2166136261U;
  hash = (hash ^ static_cast<uint32_t>(size)) * 16777619U;
  for (size_t i = size > 16 ? size - 16 : 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619U;
  return hash;
}

bool through_a_file(const uint8_t* data, size_t size) {
  return size >= kAlwaysThroughAFile || (input_hash(data, size) & 3U) == 0;
}

// Each of the host's ways of writing the rows in turn, by the hash's
// higher bits.
void take_rows_path_of(const uint8_t* data, size_t size) {
  static const zonedump::RowsPaths paths = zonedump::rows_paths_here();
  zonedump::take_rows_path(paths.path[(input_hash(data, size) >> 2) % paths.count]);
}

[[noreturn]] void differs(const char* path, size_t size, int status, int want_status,
                          const std::string& got, const std::string& want) {
  (void)std::fprintf(stderr, "zonedump differs from the report model on this %zu-byte input, %s\n",
                     size, path);
  (void)std::fprintf(stderr, "  exit status %d, model %d\n", status, want_status);
  (void)std::fputs(zonedump::model::first_difference(got, want).c_str(), stderr);
  std::abort();
}

// The run's end as the tool's entry point makes it: the exit status, and
// nothing on standard error, for no read or write can fail here.
int exit_status(const zonedump::RunOutcome& outcome, const char* path) {
  zonedump::StringOutput err;
  int status = zonedump::finish_run(outcome, err);
  if (!err.text().empty()) {
    (void)std::fprintf(stderr, "a run %s told of a failure: %s", path, err.text().c_str());
    std::abort();
  }
  return status;
}

// The input as a file of its own: a memfd, named by its /proc path.
void check_file_path(const uint8_t* data, size_t size, const zonedump::model::Report& want) {
  int fd = memfd_create("world", MFD_CLOEXEC);
  if (fd < 0) {
    std::perror("memfd_create");
    std::abort();
  }
  for (size_t done = 0; done < size;) {
    ssize_t n = write(fd, data + done, size - done);
    if (n <= 0) {
      std::perror("write");
      std::abort();
    }
    done += static_cast<size_t>(n);
  }
  if (file_inputs++ == 0) (void)std::atexit(tell_file_path_reach);
  if (size > largest_file_input) largest_file_input = size;
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  zonedump::StringOutput out;
  const zonedump::RunOutcome outcome = zonedump::dump_world(path.c_str(), out);
  (void)close(fd);
  int status = exit_status(outcome, "through a file");
  if (status != want.status || out.text() != want.text) {
    differs("through a file", size, status, want.status, out.text(), want.text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  take_rows_path_of(data, size);
  zonedump::MemorySource source(data, size);
  // The heap alone, at whose blocks' edges AddressSanitizer watches.
  zonedump::TableMemory memory;
  zonedump::StringOutput out;
  int status = exit_status(zonedump::dump_source(source, memory, out), "from memory");
  const std::string& got = out.text();

  std::string_view input(reinterpret_cast<const char*>(data), size);
  zonedump::model::Report want = zonedump::model::expected_report(input, size);
  if (status != want.status || got != want.text) {
    differs("from memory", size, status, want.status, got, want.text);
  }
  if (through_a_file(data, size)) check_file_path(data, size, want);
  return 0;
}
