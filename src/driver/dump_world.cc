#include "driver/dump_world.h"

#include "port/file_source.h"
#include "port/table_region.h"
#include "report/listings.h"
#include "report/messages.h"
#include "report/value_lines.h"
#include "world/reading.h"
#include "world/world_file.h"
#include "world/world_stream.h"

namespace zonedump {

namespace {

// The settings tail, read and reported as far as the file holds it.
void dump_settings_tail(WorldStream& stream, WorldFile& world, Output& out) {
  bool more = read_memlft(stream, world);
  write_memlft_line(out, world);
  if (!more) return;
  more = read_dntdrb(stream, world);
  write_dntdrb_line(out, world);
  if (!more) return;
  read_tail_words(stream, world);
  write_tail_word_lines(out, world);
}

// Ends a run that found no room for a table; the report so far is all.
int end_without_memory(WorldStream& stream) {
  stream.close();
  return kExitFailure;
}

}  // namespace

int run(int argc, const char* const* argv, Output& out, int* read_error, bool* out_of_memory) {
  if (argc < 2) {
    write_usage(out);
    return kExitFailure;
  }
  return dump_world(argv[1], out, read_error, out_of_memory);
}

int dump_world(const char* path, Output& out, int* read_error, bool* out_of_memory) {
  FileSource file;
  const FileSource::Opened opened = file.open(path);
  if (opened != FileSource::Opened::yes) {
    if (opened == FileSource::Opened::no) write_open_failure(out, path);
    if (opened == FileSource::Opened::out_of_memory && out_of_memory != nullptr) {
      *out_of_memory = true;
    }
    return kExitFailure;
  }
  // The one decision of where the tables go, for every run of the tool.
  TableMemory memory(kRunMapper);
  int status = dump_world(file, memory, out);
  if (file.error() != 0 && read_error != nullptr) *read_error = file.error();
  if (memory.exhausted() && out_of_memory != nullptr) *out_of_memory = true;
  return status;
}

int dump_world(ByteSource& source, TableMemory& memory, Output& out) {
  WorldStream stream(source);
  if (!read_header(stream)) {
    write_invalid_format(out);
    stream.close();
    return kExitFailure;
  }
  write_magic_line(out);

  WorldFile world;
  read_numobj(stream, world);
  write_numobj_line(out, world);
  if (!read_object_table(stream, memory, world)) return end_without_memory(stream);
  write_flag_lines(out, world);
  read_nument(stream, world);
  write_nument_line(out, world);
  if (!read_entity_table(stream, memory, world)) return end_without_memory(stream);
  read_position(stream, world);
  write_position_lines(out, world);
  read_world_tag(stream, world);
  write_tag_line(out, world);
  read_blocks(stream, world);
  read_names(stream, world);
  write_name_lines(out, world);
  dump_settings_tail(stream, world, out);
  stream.close();
  write_listings(out, world);
  // A failed read ended the reading as the end of the file would, so the
  // report is that of the bytes read; only the status tells them apart.
  return source.error() == 0 ? kExitSuccess : kExitFailure;
}

}  // namespace zonedump
