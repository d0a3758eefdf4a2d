/*
 * Turns fields of a WorldFile into report lines by pairing each with a fixed label. Numbers go
 * through write_number_line and text fields through write_text_line, while memlft has its own
 * formatter. The functions keep no state and check nothing, so the order of the calls, and of the
 * statements within each, is the order of the lines.
 */
#include "report/value_lines.h"

#include <string_view>

#include "report/format.h"

namespace zonedump {

namespace {

// N is deduced from the field, so text fields of different sizes share this one body.
template <size_t N>
void write_text_line(Output& out, std::string_view label, const TextField<N>& field) {
  // The field is captured by reference, so the callback must not outlive it.
  write_line(out, label, [&field](char* p) { return put_text(p, field); });
}

}  // namespace

void write_numobj_line(Output& out, const WorldFile& world) {
  write_number_line(out, "numobj ", world.numobj);
}

void write_flag_lines(Output& out, const WorldFile& world) {
  write_number_line(out, "useflr ", world.useflr);
  write_number_line(out, "useclg ", world.useclg);
}

void write_nument_line(Output& out, const WorldFile& world) {
  write_number_line(out, "nument ", world.nument);
}

void write_position_lines(Output& out, const WorldFile& world) {
  write_number_line(out, "Playrx ", world.Playrx);
  write_number_line(out, "Playry ", world.Playry);
  write_number_line(out, "curlev ", world.curlev);
}

void write_tag_line(Output& out, const WorldFile& world) {
  write_text_line(out, "", world.world_tag);
}

void write_name_lines(Output& out, const WorldFile& world) {
  write_text_line(out, "palpath ", world.palpath);
  write_text_line(out, "libpath ", world.libpath);
  write_text_line(out, "grdpath ", world.grdpath);
  write_text_line(out, "weppath ", world.weppath);
  write_text_line(out, "curpal ", world.curpal);
  write_text_line(out, "cur_db ", world.cur_db);
}

void write_memlft_line(Output& out, const WorldFile& world) {
  // put_unsigned is called directly here, so the value is printed without a sign.
  write_line(out, "memlft ", [&world](char* p) { return put_unsigned(p, world.memlft); });
}

void write_dntdrb_line(Output& out, const WorldFile& world) {
  write_number_line(out, "dntdrb ", world.dntdrb);
}

void write_tail_word_lines(Output& out, const WorldFile& world) {
  write_number_line(out, "dntfde ", world.dntfde);
  write_number_line(out, "dntdrf ", world.dntdrf);
  write_number_line(out, "dntbmp ", world.dntbmp);
  write_number_line(out, "ffrill ", world.ffrill);
  // The second blank pads this label to seven characters, the width of "ffrill "; "osnap  " does
  // the same.
  write_number_line(out, "frill  ", world.frill);
  write_number_line(out, "noradr ", world.noradr);
  write_number_line(out, "osnap  ", world.osnap);
  write_number_line(out, "gsnpst ", world.gsnpst);
}

}  // namespace zonedump
