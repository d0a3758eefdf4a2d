/*
 * Builds a labelled number line by passing write_line a put_signed call.
 */
#include "report/format.h"

namespace zonedump {

void write_number_line(Output& out, std::string_view label, int value) {
  write_line(out, label, [value](char* p) { return put_signed(p, value); });
}

}  // namespace zonedump
