// Eight 16-bit lanes in one 128-bit register, and the few operations the
// listings' vector rows need of them. This header picks the back end, one
// file per processor: lanes_sse2.h on x86-64, lanes_neon.h on little-endian
// aarch64, both always there on those processors. Each back end holds the
// same operations, and each operation's contract, stated here once, holds
// on both; lanes_test.cc checks them on whichever back end is built.
//
// ZONEDUMP_VECTOR_ROWS is 1 where the lanes exist. Elsewhere, and in a build
// with ZONEDUMP_PORTABLE defined, it is 0 and the listings use the digit
// tables of columns.h. ZONEDUMP_LANES_SSE2 is the one test of SSE2 in the
// project.
//
// Both processors are little-endian, so a word of the file is a lane as
// loaded.
//
// namespace lanes:
//   kLaneCount                  8
//   struct Lanes                eight 16-bit lanes
//   struct Bytes                sixteen 8-bit lanes
//   lanes_of(values)            lane i is values[i]
//   splat(value)                every lane is value
//   lanes_of_bytes(bytes)       lane i is the byte at bytes[i], for i < 8
//   lanes_of_words(a, b)        lanes 0-3 are the four words at a, 4-7 at b
//   lanes_of_pairs(pairs)       lanes 2i and 2i + 1: the two words at pairs[i]
//   a - b, a & b, a ^ b         lane by lane, modulo 2^16
//   negative_mask(a)            all ones where a lane read signed is below 0
//   tenth(a)                    each lane divided by ten, exactly
//   small_tenth(a)              the same for lanes up to kLargestSmallTenth
//                               (what others give is unspecified)
//   minus_ten_times(a, b)       a - 10 * b, lane by lane, modulo 2^16
//   splat_bytes(value)          every byte lane is value
//   narrow(low, high)           bytes 0-7 from low, 8-15 from high: each
//                               lane read signed and saturated to a signed
//                               byte (below -128 gives 0x80, above 127 gives
//                               0x7F, all ones stays all ones)
//   bytes_of(bytes), store_bytes(a, bytes)
//   a + b, a - b, a & b         byte by byte, modulo 2^8
//   zero_mask(a)                all ones where a byte is 0
//   max(a, b)                   the larger byte, read unsigned
//   store_units(places, units)  byte b of unit i (8 bytes at 8 * i) is
//                               byte i of places[b]: sixteen units
//
// The SSE2 back end also holds the text search of columns.h:
//   first_nul(bytes, n)         where the first NUL of the first n (at most
//                               16) of 16 loaded bytes is, or n
#ifndef ZONEDUMP_ROWS_LANES_H_
#define ZONEDUMP_ROWS_LANES_H_

#if !defined(ZONEDUMP_PORTABLE) && defined(__SSE2__) && (defined(__x86_64__) || defined(_M_X64))
#define ZONEDUMP_VECTOR_ROWS 1
#define ZONEDUMP_LANES_SSE2 1
#include "rows/lanes_sse2.h"
#elif !defined(ZONEDUMP_PORTABLE) && defined(__aarch64__) && defined(__ARM_NEON) && \
    defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
#define ZONEDUMP_VECTOR_ROWS 1
#define ZONEDUMP_LANES_SSE2 0
#include "rows/lanes_neon.h"
#else
#define ZONEDUMP_VECTOR_ROWS 0
#define ZONEDUMP_LANES_SSE2 0
#endif

// Where the C library tells which of the processor's features the process
// may use (glibc 2.33 and later), the rows also have an AVX2 way, chosen at
// run time: rows_avx2.cc.
#if ZONEDUMP_LANES_SSE2 && defined(__GNUC__) && defined(__has_include)
#if __has_include(<sys/platform/x86.h>)
#define ZONEDUMP_AVX2_ROWS 1
#endif
#endif
#ifndef ZONEDUMP_AVX2_ROWS
#define ZONEDUMP_AVX2_ROWS 0
#endif

#endif  // ZONEDUMP_ROWS_LANES_H_
