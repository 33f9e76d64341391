// The carbon-fibre cables are one table: each row's US and SI values are
// one cable, and the stress law reads the same row the strand input prints.
#include <gtest/gtest.h>

#include <cmath>

#include "common/cable_sizes.hpp"
#include "section/steel_models.hpp"

namespace quarn::test {
namespace {

constexpr double kKPaPerKsi = 6894.757293168361;  // 1 lbf/in^2 = 6.894757293168361 kPa
constexpr double kMetresPerInch = 0.0254;

// The published stresses and moduli in kPa are the ksi ones converted with
// a factor within 1E-5 of the exact one (the diameters and areas are the
// nominal sizes of each system, not conversions).
TEST(CableSizes, EachRowIsOneCableInBothUnits) {
    for (int size = 0; size <= kMaxCableSize; ++size) {
        const CableSize& c = Cable_Size(size);
        EXPECT_NEAR(c.fu_kpa, c.fu_psi / 1000.0 * kKPaPerKsi, 1e-5 * c.fu_kpa) << "size " << size;
        EXPECT_NEAR(c.ef_kpa, c.ef_ksi * kKPaPerKsi, 1e-5 * c.ef_kpa) << "size " << size;
        EXPECT_NEAR(c.d_m, c.d_in * kMetresPerInch, 1e-3) << "size " << size;
    }
}

// The law's rupture stress is the row's: psi to ksi in US sections, kPa in SI.
TEST(CableSizes, TheLawReadsTheTableThePrintedFpuComesFrom) {
    for (int size = 0; size <= kMaxCableSize; ++size) {
        double ef = 0.0, fu = 0.0;
        Get_Cable_Properties(size, false, ef, fu);
        EXPECT_EQ(fu, Cable_Size(size).fu_psi / 1000.0) << "size " << size;
        EXPECT_EQ(ef, Cable_Size(size).ef_ksi) << "size " << size;
        Get_Cable_Properties(size, true, ef, fu);
        EXPECT_EQ(fu, Cable_Size(size).fu_kpa) << "size " << size;
        EXPECT_EQ(ef, Cable_Size(size).ef_kpa) << "size " << size;
    }
    // Size 2: 2,439,446 kPa is 353.813 ksi, not size 1's 354.435.
    double ef = 0.0, fu = 0.0;
    Get_Cable_Properties(2, false, ef, fu);
    EXPECT_NEAR(fu, 2439446.0 / kKPaPerKsi, 1e-5 * fu);
}

} // namespace
} // namespace quarn::test
