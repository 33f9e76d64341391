// The reset at the start of a call leaves every table byte for byte as a
// table constructed anew, whether the table was rebuilt or handed fresh zero
// pages: a call behaves as the first call of a process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "common/control_tables.hpp"
#include "common/depth_memo.hpp"
#include "common/error_state.hpp"
#include "common/fixed_text.hpp"
#include "common/global_tables.hpp"
#include "common/load_tables.hpp"
#include "common/math_constants.hpp"
#include "common/model_keys.hpp"
#include "common/mphi_tables.hpp"
#include "common/node_arrays.hpp"
#include "common/option_block.hpp"
#include "common/pile_sections.hpp"
#include "common/problem_title.hpp"
#include "common/py_frame.hpp"
#include "common/result_tables.hpp"
#include "common/run_counts.hpp"
#include "common/run_files.hpp"
#include "common/soil_tables.hpp"
#include "common/summary_tables.hpp"
#include "common/unit_labels.hpp"
#include "common/warning_register.hpp"
#include "section/mphi_tables.hpp"
#include "section/section_work_state.hpp"
#include "solution/stiffness_update.hpp"

namespace quarn::test {
namespace {

// Every table the reset covers, as X(table).
#define QUARN_EVERY_TABLE(X)                                                                        \
    X(Err) X(Warn) X(Files) X(Keys) X(Counts) X(Opt) X(Title) X(Cases) X(Combos) X(DistLoads)      \
    X(LRFDLoads) X(Nodes) X(Controls) X(Sweep) X(FDWork) X(PYFrame) X(Thrusts) X(MPhi)             \
    X(Capacities) X(Results) X(NodeResults) X(SectionMaxima) X(Verify) X(LRFD) X(Sections) X(Props) \
    X(PileAtX) X(SectionNodes) X(SectionWork) X(MPhiWork) X(Hinges) X(SoilMoves) X(PYOut)          \
    X(PYMods) X(TipShears) X(TipMoments) X(SideResist) X(BatterSlope) X(KmatrixCtl)               \
    X(PushoverCtl) X(BucklingCtl) X(Layers) X(Strength) X(UserPY) X(Units) X(Consts) X(Summary)    \
    X(DepthMemo)

// The bytes of `table` that a constructor writes (constructed over zeros
// and over ones, the bytes that agree) equal those of a new table; padding,
// which no constructor writes, is left out.
template <class T>
::testing::AssertionResult As_Constructed(const T& table, const char* name) {
    struct Free {
        void operator()(void* p) const { std::free(p); }
    };
    std::unique_ptr<unsigned char, Free> zeros(static_cast<unsigned char*>(std::malloc(sizeof(T))));
    std::unique_ptr<unsigned char, Free> ones(static_cast<unsigned char*>(std::malloc(sizeof(T))));
    std::memset(zeros.get(), 0x00, sizeof(T));
    std::memset(ones.get(), 0xFF, sizeof(T));
    new (zeros.get()) T;
    new (ones.get()) T;
    const auto* have = reinterpret_cast<const unsigned char*>(&table);
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        if (zeros.get()[i] != ones.get()[i]) continue;  // padding
        if (have[i] != zeros.get()[i])
            return ::testing::AssertionFailure()
                   << name << ": byte " << i << " of " << sizeof(T) << " is " << int(have[i])
                   << ", a new table has " << int(zeros.get()[i]);
    }
    return ::testing::AssertionSuccess();
}

TEST(TableReset, EveryTableIsAsConstructedAfterTheReset) {
    // Every byte of every table written, as no run writes them.
#define QUARN_SCRIBBLE(t) std::memset(static_cast<void*>(&t), 0x5A, sizeof t);
    QUARN_EVERY_TABLE(QUARN_SCRIBBLE)
#undef QUARN_SCRIBBLE
    Reset_Global_Tables();
#define QUARN_CHECK(t) EXPECT_TRUE(As_Constructed(t, #t));
    QUARN_EVERY_TABLE(QUARN_CHECK)
#undef QUARN_CHECK
}

TEST(TableReset, AResetTableReadsAsANewOne) {
    Sections.i_Sect_Type(3) = 12;
    MPhi.SectionMomentTable(2, 50, 150) = 1.5;
    Sections.Sect_AISC_Name(4) = "W14X89";
    Reset_Global_Tables();
    EXPECT_EQ(Sections.i_Sect_Type(3), 0);
    EXPECT_EQ(MPhi.SectionMomentTable(2, 50, 150), 0.0);
    EXPECT_TRUE(Sections.Sect_AISC_Name(4).blank());
    EXPECT_EQ(Sections.Sect_AISC_Name(4).view(), std::string(kSectionTextLength, ' '));
}

// A table owned above common is reset through the function its owner
// registered, at every reset, however often the function was registered.
int registered_resets = 0;
void Count_Reset() { ++registered_resets; }

TEST(TableReset, ARegisteredResetRunsOnceAtEveryReset) {
    EXPECT_TRUE(Register_Table_Reset(&Count_Reset));
    EXPECT_TRUE(Register_Table_Reset(&Count_Reset));
    registered_resets = 0;
    Reset_Global_Tables();
    EXPECT_EQ(registered_resets, 1);
    Reset_Global_Tables();
    EXPECT_EQ(registered_resets, 2);
}

// A text never assigned reads as blanks; once assigned it holds its
// characters, a NUL among them included.
TEST(TableReset, TextsStartBlank) {
    Text<6> t;
    EXPECT_EQ(t.view(), "      ");
    EXPECT_EQ(t[0], ' ');
    EXPECT_TRUE(t.blank());
    EXPECT_TRUE(t == "");
    const Text<6> copy = t;
    EXPECT_EQ(copy.view(), "      ");
    t = std::string_view("\0ab", 3);
    EXPECT_EQ(t.view(), std::string_view("\0ab   ", 6));
    EXPECT_EQ(t[0], '\0');
    EXPECT_FALSE(t.blank());
    const Text<3> cut("abcdef");
    EXPECT_EQ(cut.view(), "abc");
    EXPECT_TRUE(Text<4>() == Text<8>());
}

} // namespace
} // namespace quarn::test
