// The report's conversions, each written straight into an output buffer at p
// and returning the end of what it wrote. A width is a minimum: blanks fill
// on the left, and a longer value is written whole.
#ifndef ZONEDUMP_REPORT_FORMAT_H_
#define ZONEDUMP_REPORT_FORMAT_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "report/output.h"

namespace zonedump {

// No line of the report is longer than this.
inline constexpr size_t kMaxLineBytes = 160;

// Decimal, with a '-' ahead of a negative value (%d, %6d).
char* put_signed(char* p, int value, int width);
// Decimal, never signed (%u, %lu).
char* put_unsigned(char* p, uint32_t value, int width);
// Four hexadecimal digits, upper case, zeros on the left (%04X).
char* put_hex4(char* p, uint16_t value);
// The bytes of a text field ahead of its first NUL, or all field_size of
// them when it holds none; never a byte beyond the field (%s, %8s, %12s).
char* put_text(char* p, const char* field, size_t field_size, int width);
char* put_literal(char* p, std::string_view text);

// One whole line: the label as given, then the value, then a line end.
void write_number_line(Output& out, std::string_view label, int value);

}  // namespace zonedump

#endif  // ZONEDUMP_REPORT_FORMAT_H_
