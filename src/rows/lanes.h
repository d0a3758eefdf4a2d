// The few vector operations the listings' vector rows (shuffle_rows.h) are
// written on, and which processors have them. One back end per processor,
// each a file of its own: lanes_ssse3.h and lanes_avx2.h on x86-64,
// lanes_neon.h on little-endian aarch64, lanes_wasm.h for WebAssembly with
// SIMD128. Each holds the same operations; their contract is stated here
// once and holds on all of them. lanes_test.cc and the rows' tests check
// them on every back end the host can run.
//
// A back end is a struct L of static functions over two types:
//   L::Half    sixteen bytes, or eight 16-bit lanes (all little-endian)
//   L::Wide    two halves side by side; each operation on Wide works on
//              each half alone, as if on two Halves
// AVX2's Wide is one 256-bit register; the others' is a pair of 128-bit
// ones (lanes_pair.h).
//
// On Wide, byte by byte or lane by lane, modulo 2^8 or 2^16:
//   splat8(b), splat16(v), zero()
//   hidden16(v)            splat16(v), which the compiler may not look into
//   lanes16(values)        lane i of the whole is values[i], i < 16
//   add8, sub8, add16, sub16, mullo16, band, bor, bxor
//   negative16(a)          all ones where a lane read signed is below 0
//   mulhi16(a, b)          the high 16 bits of a * b, read unsigned
//   shr16<N>(a)            each lane shifted right by N, zeros in
//   packs16(a, b)          per half: bytes 0-7 from a's lanes, 8-15 from
//                          b's, each read signed and saturated to a byte
//   is_zero8(a)            all ones where a byte is 0
//   max8(a, b)             the larger byte, read unsigned
//   zip8_low/high, zip16_low/high, zip32_low/high
//                          per half: the low (high) elements of a and b,
//                          interleaved, a's first
//   shuffle(a, picks)      per half: byte i is a's byte picks[i] of that
//                          half, or 0 where picks[i] is kZero
//   both(picks)            the 16 bytes at picks in each half
//   store_wide(p, a)       32 bytes at p, half 0 first
// On Half:
//   half<H>(a)             half H of a Wide;  join(low, high) the Wide
//   load16(p), store16(p, h)
//   words_of(a, b)         lanes 0-3 the four words at a, 4-7 at b
//   words16(values)        lane i is values[i], i < 8
//   pairs(values)          the whole: 32-bit lane i is values[i], i < 8
//   shuffle_half(h, picks), either(h, g) (bitwise or)
//   first_nul(h, n)        where the first NUL of the first n (at most 16)
//                          bytes of h is, or n
//
// Each back end defines ZONEDUMP_LANES_TARGET, what its functions are
// compiled for, and the rows built on it are compiled for the same.
#ifndef ZONEDUMP_ROWS_LANES_H_
#define ZONEDUMP_ROWS_LANES_H_

#include <cstdint>

// Which back ends this build has. ZONEDUMP_PORTABLE builds none: the table
// rows alone.
#if !defined(ZONEDUMP_PORTABLE) && defined(__GNUC__) && defined(__x86_64__)
#define ZONEDUMP_LANES_X86 1
#else
#define ZONEDUMP_LANES_X86 0
#endif
#if !defined(ZONEDUMP_PORTABLE) && defined(__aarch64__) && defined(__ARM_NEON) && \
    defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
#define ZONEDUMP_LANES_NEON 1
#else
#define ZONEDUMP_LANES_NEON 0
#endif
#if !defined(ZONEDUMP_PORTABLE) && defined(__wasm_simd128__)
#define ZONEDUMP_LANES_WASM 1
#else
#define ZONEDUMP_LANES_WASM 0
#endif

namespace zonedump {
namespace lanes {

// Sixteen byte indices for a shuffle within 16 bytes; kZero gives a 0 on
// every back end (pshufb, tbl and swizzle all give 0 for it).
inline constexpr uint8_t kZero = 0x80;
struct Picks {
  alignas(16) uint8_t at[16];
};

}  // namespace lanes
}  // namespace zonedump

#endif  // ZONEDUMP_ROWS_LANES_H_
