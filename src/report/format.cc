#include "report/format.h"

namespace zonedump {

void write_number_line(Output& out, std::string_view label, int value) {
  char* p = out.reserve(kMaxLineBytes);
  p = put_literal(p, label);
  p = put_signed(p, value, 0);
  *p++ = '\n';
  out.commit(p);
}

}  // namespace zonedump
