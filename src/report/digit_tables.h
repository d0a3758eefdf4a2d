// Every 16-bit value already written out in the two widths that the listings
// use most, so that a column costs one copy. Built by the compiler into the
// binary's read-only data: nothing runs at start, and only the pages a
// report uses are ever read in.
#ifndef ZONEDUMP_REPORT_DIGIT_TABLES_H_
#define ZONEDUMP_REPORT_DIGIT_TABLES_H_

namespace zonedump {

struct DigitTables {
  // "%5u" of each uint16, right-aligned in the first 5 of 8 bytes.
  char unsigned5[65536][8];
  // "%6d" of each int16, indexed by its 16 bits, in the first 6 of 8 bytes.
  char signed6[65536][8];
};

extern const DigitTables kDigitTables;

}  // namespace zonedump

#endif  // ZONEDUMP_REPORT_DIGIT_TABLES_H_
