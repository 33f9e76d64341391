// Values that depend only on depth, kept for the solve that asked for them.
// The soil lookups and the pile properties at a depth run for every node of
// every iteration, always at the same depths; the first answer at a depth is
// kept and handed back, bit for bit, until the next solve is set up. A look
// at the curves that must leave no trace freezes the memo: what is kept is
// handed back, and nothing new is kept.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "common/fixed_array.hpp"

namespace quarn {

constexpr int kDepthMemoSlots = 1024;  // slots per lookup, a power of two (nodes: 505 at most)

// The lookups whose answers are kept, one column each.
enum class DepthLookup {
    Cohesion = 1,   // fn_c
    RockUCS,        // fn_HB_qu_at_Depth_X
    Epsilon50,      // fn_SoilCol4AtDepth
    JFactor,        // fn_SoilCol7AtDepth
    FrictionAngle,  // fn_FrictionAngleAtDepth
    AvgUnitWeight,  // fn_AvgUnitWeightToDepth
    AvgCohesion,    // fn_AvgSoilCol2ToDepth
};
constexpr int kNumDepthLookups = 7;

struct DepthMemoSlot {
    std::uint64_t x_bits = 0;      // the depth asked, bit for bit
    std::uint32_t generation = 0;  // holds while equal to the memo's generation
    bool at_node = false;          // b_AtNode as the strength lookups set it
    double value = 0.0;            // the answer
};

struct PileMemoSlot {
    std::uint64_t x_bits = 0;      // the depth asked, bit for bit
    std::uint32_t generation = 0;  // holds while equal to the memo's generation
    double width = 0.0;            // PileWidthAtX
    double inertia = 0.0;          // PileInertiaAtX
    double area = 0.0;             // PileAreaAtX
    double ei = 0.0;               // PileEIAtX
};

// The answer of a pure formula of K arguments (V values), kept by its
// arguments bit for bit.
template <std::size_t K, std::size_t V>
struct KeptSlot {
    std::uint32_t generation = 0;   // holds while equal to the memo's generation
    std::array<std::uint64_t, K> key{};
    std::array<double, V> value{};
};

struct DepthMemoTable {
    std::uint32_t generation = 0;       // 0 before the first solve: nothing kept or handed back
    bool b_Frozen = false;              // answers kept are handed back, no new one is kept
    std::uint64_t length_bits = 0;      // pile length the lookups' answers hold for
    std::uint64_t increment_bits = 0;   // increment length they hold for
    bool slope_kept = false;            // the sloping-ground factors below hold
    std::uint64_t slope_theta_bits = 0; // their angle
    std::uint64_t slope_root_bits = 0;  // their half root of 2
    double slope_F1 = 0.0;              // and their values
    double slope_F2 = 0.0;
    Array<DepthMemoSlot, kDepthMemoSlots, kNumDepthLookups> Lookup;  // slot, lookup
    Array<PileMemoSlot, kDepthMemoSlots> Pile;                       // slot
    // Sand: the earth-pressure coefficients and slope test of a friction
    // angle, the shallow and deep ultimate resistances, the A and B
    // factors, and the parabola of a curve.
    Array<KeptSlot<2, 3>, kDepthMemoSlots> SandAngle;    // phi, slope: Ka, Kp, cos^2 difference
    Array<KeptSlot<7, 1>, kDepthMemoSlots> SandShallow;  // gamma, H, b, phi, Ka, f1, g: Pst
    Array<KeptSlot<4, 1>, kDepthMemoSlots> SandDeep;     // gamma, z, b, phi: Psd
    Array<KeptSlot<3, 2>, kDepthMemoSlots> SandAB;       // H, b, cyclic: A, B
    Array<KeptSlot<4, 3>, kDepthMemoSlots> SandParabola; // pm, ym, n, kz: C, yk, pk
};

inline DepthMemoTable DepthMemo;

// A new solve: every answer kept so far is dropped (the pile length, the
// nodes or the tables may have changed since).
inline void Renew_Depth_Memo() {
    ++DepthMemo.generation;
    if (DepthMemo.generation == 0) DepthMemo.generation = 1;
}

inline std::uint64_t Depth_Bits(double x) { return std::bit_cast<std::uint64_t>(x); }

// The slot (1-based) of a depth.
inline int Depth_Memo_Slot(std::uint64_t x_bits) {
    return int((x_bits * 0x9E3779B97F4A7C15ULL) >> (64 - 10)) + 1;
}
static_assert(kDepthMemoSlots == 1 << 10, "the slot takes the top 10 bits of the hash");

// The values of a pure formula at `args` into `out`: kept ones where the
// same arguments were seen in this solve, else `compute(out)`, then kept
// unless the memo is frozen. Before the first solve nothing is kept.
template <std::size_t K, std::size_t V, class Compute>
void Kept_Formula(Array<KeptSlot<K, V>, kDepthMemoSlots>& slots,
                  const std::type_identity_t<std::array<double, K>>& args,
                  std::array<double, V>& out, Compute compute) {
    const std::uint32_t generation = DepthMemo.generation;
    if (generation == 0) {
        compute(out);
        return;
    }
    std::array<std::uint64_t, K> key;
    std::uint64_t h = 0;
    for (std::size_t k = 0; k < K; ++k) {
        key[k] = Depth_Bits(args[k]);
        h = (h ^ key[k]) * 0x9E3779B97F4A7C15ULL;
    }
    KeptSlot<K, V>& slot = slots(Depth_Memo_Slot(h));
    if (slot.generation == generation && slot.key == key) {
        out = slot.value;
        return;
    }
    compute(out);
    if (DepthMemo.b_Frozen) return;
    slot.generation = generation;
    slot.key = key;
    slot.value = out;
}

} // namespace quarn
