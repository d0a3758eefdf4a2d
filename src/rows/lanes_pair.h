// The Wide of lanes.h as two 16-byte halves, for the back ends whose
// registers are 16 bytes: every operation on Wide is the half back end's
// on each half. Included by those back ends alone, after they define
// ZONEDUMP_LANES_TARGET.
#ifndef ZONEDUMP_ROWS_LANES_PAIR_H_
#define ZONEDUMP_ROWS_LANES_PAIR_H_

#include <cstdint>

#include "rows/lanes.h"

namespace zonedump {
namespace lanes {

// B holds the operations of lanes.h on B::Half, under the same names.
template <typename B>
struct Pair : B {
  using Half = typename B::Half;
  struct Wide {
    Half h[2];
  };
  // The units are worked out on each half alone, in B's registers.
  using HalfOps = B;
  static constexpr bool kHalvesApart = true;

#define ZONEDUMP_PAIR_UNARY(name) \
  ZONEDUMP_LANES_TARGET static Wide name(Wide a) { return {{B::name(a.h[0]), B::name(a.h[1])}}; }
#define ZONEDUMP_PAIR_BINARY(name)                               \
  ZONEDUMP_LANES_TARGET static Wide name(Wide a, Wide b) {       \
    return {{B::name(a.h[0], b.h[0]), B::name(a.h[1], b.h[1])}}; \
  }
  ZONEDUMP_PAIR_UNARY(negative16)
  ZONEDUMP_PAIR_UNARY(is_zero8)
  ZONEDUMP_PAIR_BINARY(add8)
  ZONEDUMP_PAIR_BINARY(sub8)
  ZONEDUMP_PAIR_BINARY(add16)
  ZONEDUMP_PAIR_BINARY(sub16)
  ZONEDUMP_PAIR_BINARY(mullo16)
  ZONEDUMP_PAIR_BINARY(mulhi16)
  ZONEDUMP_PAIR_BINARY(band)
  ZONEDUMP_PAIR_BINARY(bor)
  ZONEDUMP_PAIR_BINARY(bxor)
  ZONEDUMP_PAIR_BINARY(packs16)
  ZONEDUMP_PAIR_BINARY(max8)
  ZONEDUMP_PAIR_BINARY(zip8_low)
  ZONEDUMP_PAIR_BINARY(zip8_high)
  ZONEDUMP_PAIR_BINARY(zip16_low)
  ZONEDUMP_PAIR_BINARY(zip16_high)
  ZONEDUMP_PAIR_BINARY(zip32_low)
  ZONEDUMP_PAIR_BINARY(zip32_high)
  ZONEDUMP_PAIR_BINARY(shuffle)
#undef ZONEDUMP_PAIR_UNARY
#undef ZONEDUMP_PAIR_BINARY

  ZONEDUMP_LANES_TARGET static Wide splat8(uint8_t b) { return both_of(B::splat8(b)); }
  ZONEDUMP_LANES_TARGET static Wide splat16(uint16_t v) { return both_of(B::splat16(v)); }
  ZONEDUMP_LANES_TARGET static Wide hidden16(uint16_t v) { return both_of(B::hidden16(v)); }
  ZONEDUMP_LANES_TARGET static Wide zero() { return both_of(B::zero()); }
  ZONEDUMP_LANES_TARGET static Wide lanes16(const uint16_t* values) {
    return {{B::load16(values), B::load16(values + 8)}};
  }
  template <int N>
  ZONEDUMP_LANES_TARGET static Wide shr16(Wide a) {
    return {{B::template shr16<N>(a.h[0]), B::template shr16<N>(a.h[1])}};
  }
  ZONEDUMP_LANES_TARGET static Wide both(const Picks& picks) {
    return both_of(B::load16(picks.at));
  }
  ZONEDUMP_LANES_TARGET static void store_wide(void* p, Wide a) {
    B::store16(p, a.h[0]);
    B::store16(static_cast<uint8_t*>(p) + 16, a.h[1]);
  }
  template <int H>
  ZONEDUMP_LANES_TARGET static Half half(Wide a) {
    return a.h[H];
  }
  ZONEDUMP_LANES_TARGET static Wide join(Half low, Half high) { return {{low, high}}; }
  ZONEDUMP_LANES_TARGET static Wide pairs(const int32_t (&values)[8]) {
    return {{B::pairs4(values), B::pairs4(values + 4)}};
  }

 private:
  ZONEDUMP_LANES_TARGET static Wide both_of(Half h) { return {{h, h}}; }
};

}  // namespace lanes
}  // namespace zonedump

#endif  // ZONEDUMP_ROWS_LANES_PAIR_H_
