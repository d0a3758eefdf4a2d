#include "driver/dump_world.h"

#include "report/messages.h"
#include "report/value_lines.h"
#include "rows/listings.h"
#include "world/reading.h"
#include "world/world_file.h"
#include "world/world_stream.h"

namespace zonedump {

namespace {

// The settings tail's lines, as far as its reading reached.
void write_settings_tail(Output& out, const WorldFile& world) {
  write_memlft_line(out, world);
  if (world.tail_reach == TailReach::ends_at_memlft) return;
  write_dntdrb_line(out, world);
  if (world.tail_reach == TailReach::ends_at_dntdrb) return;
  write_tail_word_lines(out, world);
}

// The outcome once the output is finished: what the reading, the memory and
// the writing met, beside the report's own status.
RunOutcome outcome_of(int status, const ByteSource& source, const TableMemory& memory,
                      Output& out) {
  RunOutcome outcome;
  outcome.status = status;
  outcome.read_error = source.error();
  outcome.out_of_memory = memory.exhausted();
  if (!out.finish()) outcome.write_error = out.error();
  return outcome;
}

}  // namespace

RunOutcome dump_source(ByteSource& source, TableMemory& memory, Output& out,
                       WorldObserver* observer) {
  WorldStream stream(source);
  if (!read_header(stream)) {
    write_invalid_format(out);
    stream.close();
    return outcome_of(kExitFailure, source, memory, out);
  }
  write_magic_line(out);

  WorldFile world;
  read_numobj(stream, world);
  write_numobj_line(out, world);
  // A table with no room ends the report; the outcome tells why.
  if (!read_object_table(stream, memory, world)) {
    stream.close();
    return outcome_of(kExitSuccess, source, memory, out);
  }
  write_flag_lines(out, world);
  read_nument(stream, world);
  write_nument_line(out, world);
  if (!read_entity_table(stream, memory, world)) {
    stream.close();
    return outcome_of(kExitSuccess, source, memory, out);
  }
  read_position(stream, world);
  write_position_lines(out, world);
  read_world_tag(stream, world);
  write_tag_line(out, world);
  read_blocks(stream, world);
  read_names(stream, world);
  write_name_lines(out, world);
  read_settings_tail(stream, world);
  write_settings_tail(out, world);
  stream.close();
  if (observer != nullptr) observer->world_read(world);
  write_listings(out, world);
  return outcome_of(kExitSuccess, source, memory, out);
}

RunOutcome dump_source_on_heap(ByteSource& source, Output& out, WorldObserver* observer) {
  TableMemory memory;
  return dump_source(source, memory, out, observer);
}

int finish_run(const RunOutcome& outcome, Output& err) {
  // A report cut short by a failing disk, a want of memory, a full disk or
  // a closed descriptor must not pass for a whole one in a script.
  if (outcome.read_error != 0) write_read_error_line(err, outcome.read_error);
  if (outcome.out_of_memory) write_out_of_memory_line(err);
  if (outcome.write_error != 0) write_error_line(err, outcome.write_error);
  const bool failed = outcome.read_error != 0 || outcome.out_of_memory || outcome.write_error != 0;
  return failed ? kExitFailure : outcome.status;
}

}  // namespace zonedump
