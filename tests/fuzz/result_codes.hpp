// The result codes a call of QGO may return, for the fuzz target and its
// tests. Any other code is a defect: an error number nobody documented, or a
// status no path of the run frame sets.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/error_numbers.hpp"
#include "common/warning_register.hpp"

namespace quarn::fuzz {

// The decimal argument the fuzz target passes with an input of `size` bytes:
// odd sizes run with a decimal comma, so both output modes are fuzzed
// without spending a byte of the input on the choice.
inline std::int32_t Decimal_For_Size(std::size_t size) { return size % 2 == 1 ? 2 : 1; }

// Error numbers the engine raises, as result codes (input error n is
// 100 + n, runtime error n is 200 + n), each with the files that raise it.
// `own` marks the numbers of this implementation beyond the engine's
// catalogue: docs/errors.md marks each of them "own check" for a host. A
// change that raises a new number names it in common/error_numbers.hpp, adds
// it here and gives it its entry in docs/errors.md (marked when it is its
// own); the tests hold the three together.
struct ErrorRange {
    int first, last;
    bool own;
    const char* source;
};

inline constexpr ErrorRange kErrorResults[] = {
    // Input errors 1..99.
    {101, 102, false, "api_sand.cpp: friction angle, slope steeper than it"},
    {103, 105, false, "soil_lookups.cpp: soil and pile data at a depth"},
    {106, 107, true, "list_directed.cpp, read_input.cpp: not a number, end of file"},
    {108, 109, false, "sand.cpp: friction angle, slope steeper than it"},
    {110, 111, false, "cemented_silt.cpp (110 also layering_correction.cpp): friction angle, slope at it"},
    {112, 112, false, "soft_clay.cpp: zero cohesion"},
    {113, 113, false, "stiff_clay_no_water.cpp: zero cohesion"},
    {114, 114, false, "stiff_clay_free_water.cpp: zero cohesion"},
    {115, 115, false, "soil_lookups.cpp: soil data at a depth"},
    {116, 116, false, "weak_rock.cpp: compressive strength not above zero"},
    {117, 122, false, "input_echo.cpp: cross checks of pile, soil and loading"},
    {124, 124, true, "value_checks.cpp: a prestressing strand type outside 0..6"},
    {125, 125, false, "qgo.cpp: input data file of 0 bytes"},
    {127, 127, false, "pile_properties_echo.cpp: a pile diameter not above zero"},
    {128, 128, false, "echo_sections.cpp: cycles of cyclic loading"},
    {129, 130, false, "loading_echo.cpp: depths of printed p-y curves"},
    {131, 131, false, "soil_lookups.cpp: pile station depth"},
    {132, 133, true, "read_soil_layers.cpp: vuggy limestone strength, Piedmont test type"},
    {135, 135, true, "rock_types.cpp: rock type code of massive rock outside 1..71"},
    {136, 136, true, "massive_rock.cpp: compressive strength of massive rock not above zero"},
    {138, 139, true, "read_sections.cpp: user curve point with EI not above zero, zero curvature"},
    {142, 146, true, "value_checks.cpp: layers apart or overlapping, impossible soil or section values, angles of 90 degrees or more"},
    {147, 147, true, "read_controls.cpp: a buckling head condition or stiffness basis out of range"},
    {148, 148, false, "cemented_silt.cpp: cohesion not above zero below the layer top"},
    {149, 149, false, "soil_lookups.cpp: RQD of weak rock"},
    {150, 150, false, "loading_echo.cpp: points of a tip resistance curve out of order"},
    {151, 151, true, "run_stages.cpp: a section whose stiffness needs the moment-curvature pass, without it"},
    {153, 153, false, "read_soil_movements.cpp: soil movement lines below 2 or above 100"},
    {155, 156, false, "read_options.cpp: NumberPileIncrements below 40, above 500"},
    {157, 158, true, "section_analysis.cpp: section input without an analysis"},
    {159, 159, true, "clay_common.cpp: effective slope of clay not below 45 degrees"},
    {160, 160, false, "soil_lookups.cpp: depth increment of soil data"},
    {161, 161, true, "read_soil_layers.cpp: user p-y curve with zero second deflection"},
    {162, 163, false, "weak_rock.cpp: compressive strength, k_rm"},
    {164, 164, true, "soil_lookups.cpp: intact rock modulus outside its layer"},
    {165, 168, false, "read_options.cpp: ConvergenceTolerance out of bounds, USCS and SI"},
    {169, 169, true, "read_lrfd.cpp: LRFD load category outside 1..13"},
    {170, 170, false, "loess.cpp: more than 10 cycles of loading"},
    {171, 171, false, "soft_clay.cpp: zero cohesion"},
    {172, 172, false, "read_lrfd.cpp: every load factor of an LRFD combination zero"},
    {173, 173, true, "read_thrusts.cpp: no room in the thrust list"},
    {174, 174, true, "read_controls.cpp: stiffness points, pushover or buckling steps"},
    {175, 175, false, "read_options.cpp: MaxDeflectionLimit not above zero"},
    {176, 178, true, "read_soil_layers.cpp: layer count, p-y point count, model code"},
    {179, 179, true, "run_stages.cpp: a required option missing"},
    {180, 180, true, "count_checks.cpp: rows of profiles, curves and tables"},
    {181, 181, true, "read_options.cpp: IterationsLimit outside 30..1000 (above 1000 our own)"},
    {182, 189, false, "massive_rock.cpp: moduli, Poisson's ratio and rock-mass modulus of a layer"},
    {190, 192, true, "read_sections.cpp and its parts: section, bar, curve counts, short user curves"},
    {193, 193, true, "count_checks.cpp: load cases, thrusts, movement profiles"},
    {194, 198, false, "read_lrfd.cpp (95 also read_sections.cpp, read_strands.cpp)"},
    {199, 199, false, "read_input.cpp and the section readers: line unrecognized"},
    // Runtime errors 2..99. Those of NAMES.DAT and the files are met before
    // the output files are open.
    {202, 206, false, "qgo.cpp: NAMES.DAT missing, one of its four lines unreadable"},
    {207, 208, true, "qgo.cpp: input not readable, not a regular file or above 64 MiB; output not creatable or names collide"},
    {209, 209, true, "load_case_loop.cpp: deflection beyond the limit (a converged head too, our own)"},
    {211, 211, false, "fd_solver.cpp: small pivot"},
    {212, 212, true, "fd_solver.cpp: zero last pivot of the head system"},
    {213, 213, true, "slice_areas.cpp: more bars than the bar table holds"},
    {214, 215, false, "prestress.cpp: no concrete or strand area to prestress"},
    {216, 216, false, "neutral_axis.cpp: neutral axis not found in 1000 iterations"},
    {217, 217, false, "qgo.cpp: a blank name in NAMES.DAT"},
    {218, 218, true, "stiffness_update.cpp: nonlinear pile analysis without thrusts"},
    {220, 220, false, "weak_rock.cpp: layer of zero thickness"},
    {222, 222, false, "weak_rock.cpp: k_rm not above zero"},
    {223, 223, false, "cemented_silt.cpp: ground slope steeper than the friction angle"},
    {224, 227, false, "moment_curvature.cpp: thrust outside the axial capacities"},
    {228, 228, false, "load_case_loop.cpp, stiffness_matrix.cpp, pushover.cpp: not a number"},
    {230, 230, false, "soil_lookups.cpp: soil lookup"},
    {231, 232, false, "sand.cpp: sand modulus not a number"},
    {233, 238, false, "soft_clay.cpp: soft clay modulus or default strain not a number"},
    {239, 244, false, "bar_layouts.cpp: bar layout of a section does not fit"},
    {245, 245, false, "stiffness_matrix.cpp: a stiffness run used up its iterations"},
    {246, 246, false, "cemented_silt.cpp: no curve shape"},
    {247, 247, false, "buckling.cpp: no buckling trial stored"},
    {248, 248, false, "pushover.cpp: iterations or deflection limit of a pushover step"},
    {249, 250, false, "moment_curvature.cpp: buckling load above the axial capacity"},
    {251, 251, true, "cemented_silt.cpp: negative soil modulus"},
    {263, 263, true, "load_case_loop.cpp, stiffness_matrix.cpp, pushover.cpp, buckling.cpp, "
                     "finite_results.cpp: results of a case, stiffness case, pushover step or "
                     "buckling trial not all finite"},
    {264, 264, true, "run_end.cpp: a value written to the report or plot file not finite"},
    {265, 265, true, "run_end.cpp: a write, flush or close of an output file failed"},
    {266, 266, true, "message_box.cpp (from stiffness_matrix.cpp, pushover.cpp): a stiffness case or "
                     "pushover step that converged past the pile's buckling load"},
    {267, 267, true, "stiffness_matrix.cpp: a stiffness run reached the deflection limit"},
    {268, 269, true, "message_box.cpp (from stiffness_matrix.cpp, pushover.cpp): a stiffness case or "
                     "pushover step that converged to a state softened past its thrust or with "
                     "a negative stiffness"},
    {270, 270, true, "case_results.cpp (from load_case_loop.cpp, stiffness_matrix.cpp, pushover.cpp): a "
                     "converged load case (-500, as 209), stiffness case or pushover step that is no "
                     "equilibrium"},
    {271, 271, true, "message_box.cpp (from stiffness_matrix.cpp, pushover.cpp): a head moment or a "
                     "converged moment above the top of its section's curve"},
};

// Errors of the catalogue (common/error_numbers.hpp) that are never a
// result: a box of a run that goes on. A printed p-y depth above the ground
// skips that depth; a load case without convergence ends without solution
// (-500), not with its error.
inline constexpr int kInputErrorsWithoutResult[] = {kInputErrorPrintedDepthAboveGround};
inline constexpr int kRuntimeErrorsWithoutResult[] = {kRuntimeErrorNoConvergence};

// The runtime errors above that end a call before any output file exists.
inline bool Is_Early_Error(std::int32_t r) {
    return (r >= Runtime_Result(kRuntimeErrorNamesFile) && r <= Runtime_Result(kRuntimeErrorOutputOpen)) ||
           r == Runtime_Result(kRuntimeErrorBlankName);
}

// Statuses of a run without an error: a normal end, no analysis, load cases
// without solution, warnings of several numbers; and the internal error.
inline constexpr std::int32_t kStatusResults[] = {0, kResultNoAnalysis, kResultNoSolution,
                                                     kResultSeveralWarnings, kInternalErrorResult};

inline bool Is_Documented_Result(std::int32_t r) {
    for (const ErrorRange& e : kErrorResults)
        if (r >= e.first && r <= e.last) return true;
    for (std::int32_t s : kStatusResults)
        if (r == s) return true;
    // Warnings of one number w end with -w; w must be in the catalogue.
    for (const WarningText& w : Warning_Catalogue())
        if (r == -w.number) return true;
    return false;
}

} // namespace quarn::fuzz
