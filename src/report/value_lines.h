// The value lines: one labelled line for each value outside the two tables,
// in file order, each written right after its value has been read.
#ifndef ZONEDUMP_REPORT_VALUE_LINES_H_
#define ZONEDUMP_REPORT_VALUE_LINES_H_

#include "report/output.h"
#include "world/world_file.h"

namespace zonedump {

void write_numobj_line(Output& out, const WorldFile& world);
// useflr and useclg.
void write_flag_lines(Output& out, const WorldFile& world);
void write_nument_line(Output& out, const WorldFile& world);
// Playrx, Playry and curlev.
void write_position_lines(Output& out, const WorldFile& world);
// The world tag alone, with no label.
void write_tag_line(Output& out, const WorldFile& world);
// palpath, libpath, grdpath, weppath, curpal and cur_db.
void write_name_lines(Output& out, const WorldFile& world);
void write_memlft_line(Output& out, const WorldFile& world);
void write_dntdrb_line(Output& out, const WorldFile& world);
// dntfde to gsnpst, with frill after ffrill.
void write_tail_word_lines(Output& out, const WorldFile& world);

}  // namespace zonedump

#endif  // ZONEDUMP_REPORT_VALUE_LINES_H_
