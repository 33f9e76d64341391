// The moment-curvature analysis of one drilled shaft (36 in, 12 bars of
// 1.00 in^2 on a circle, f'c 4 ksi, fy 60 ksi) over 10 and 100 thrusts from
// the nominal tension to the nominal compression capacity, with its report
// written to a closed unit (formatted, then discarded); and twenty such
// sections of 100 thrusts.
#include <benchmark/benchmark.h>

#include "common/error_state.hpp"
#include "common/global_tables.hpp"
#include "common/model_keys.hpp"
#include "common/mphi_tables.hpp"
#include "common/option_block.hpp"
#include "common/pile_sections.hpp"
#include "section/mphi_work.hpp"
#include "section/section_analysis.hpp"
#include "section/section_work_state.hpp"

namespace {

void Set_Up_Shaft(int thrusts) {
    using namespace quarn;
    Reset_Global_Tables();
    Fill_Model_Keys();
    Opt.IUNITS = Keys.i_USCS;
    Opt.i_Analysis_Type = Keys.i_Analysis_EI_Only;
    Thrusts.i_Thrust_Input_Type = 2;  // thrusts in kips
    Err.i_Section = 1;
    PileSection& S = Sections;
    S.Num_Pile_Sections = 1;
    S.i_Sect_Type(1) = kSectDrilledShaft;
    S.Sect_Length(1) = 480.0;
    S.Sect_Diameter(1) = 36.0;
    S.Sect_Fc(1) = 4000.0;
    S.Sect_Aggregate_Size(1) = 0.75;
    S.b_Sect_Adjust_Softening(1) = true;
    S.Sect_Rebar_Fy(1) = 60000.0;
    S.Sect_Rebar_Es(1) = 29000000.0;
    S.b_Sect_Rebar_Flag2(1) = true;
    S.i_Sect_Rebar_Layout_Ints(7, 1) = 12;
    S.i_Sect_Rebar_Layout_Ints(2, 1) = 1;
    S.Num_Sect_Bars(1) = 12;
    S.Sect_Layout_Bar_Diameter(1) = 1.128;
    S.Sect_Bar_Area(1) = 1.0;
    S.Sect_Layout_Clear_Cover(1) = 3.0;
    // Inside the capacities -720 and 4140 kips, short of the thrusts so near
    // the compression capacity that no neutral axis balances them.
    Thrusts.Num_Thrust_Values = thrusts;
    for (int k = 1; k <= thrusts; ++k)
        Thrusts.Thrust_Table(k) = -700.0 + 4200.0 * (k - 1) / (thrusts > 1 ? thrusts - 1 : 1);
}

void BM_ShaftMomentCurvature(benchmark::State& state) {
    const int thrusts = int(state.range(0));
    int points = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Set_Up_Shaft(thrusts);
        state.ResumeTiming();
        if (quarn::Load_Pile_Section()) quarn::Compute_Moment_Curvature(quarn::SectionWork.i_MPhi_Mode);
        points = 0;
        for (int k = 1; k <= thrusts; ++k) points += quarn::MPhiWork.Num_MPhi_Points_Done(k);
        benchmark::DoNotOptimize(points);
    }
    if (quarn::Failed()) state.SkipWithError("the analysis failed");
    state.counters["points"] = points;
}
BENCHMARK(BM_ShaftMomentCurvature)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// Twenty such sections of 100 thrusts one after the other, as a deck of
// twenty moment-curvature sections runs them; the set-up is not timed.
void BM_TwentyShaftsMomentCurvature(benchmark::State& state) {
    int points = 0;
    for (auto _ : state) {
        points = 0;
        for (int s = 1; s <= 20; ++s) {
            state.PauseTiming();
            Set_Up_Shaft(100);
            state.ResumeTiming();
            if (quarn::Load_Pile_Section())
                quarn::Compute_Moment_Curvature(quarn::SectionWork.i_MPhi_Mode);
            for (int k = 1; k <= 100; ++k) points += quarn::MPhiWork.Num_MPhi_Points_Done(k);
        }
        benchmark::DoNotOptimize(points);
    }
    if (quarn::Failed()) state.SkipWithError("the analysis failed");
    state.counters["points"] = points;
}
BENCHMARK(BM_TwentyShaftsMomentCurvature)->Unit(benchmark::kMillisecond);

} // namespace
