// The message boxes that several stages write: an input error of this
// implementation's own, and the runtime error of a solve whose results are
// not all finite numbers.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "common/error_numbers.hpp"
#include "common/output_unit.hpp"

namespace quarn {

// "**** Input Data Error No. n ****" and "**** Runtime Error No. n ****",
// the title of most boxes.
std::string Input_Error_Title(int n);
std::string Runtime_Error_Title(int n);

// The box on the report and then on the runtime message file: an empty
// line, "**** Input Data Error No. n ****", an empty line and what `body`
// writes (its Problem and Solution lines); then the error stop with 100 + n.
void Raise_Input_Error(int n, const std::function<void(OutputUnit&)>& body);

// The box of runtime error 63 on the report and then on the runtime message
// file: "The <what>[ at node <node>] of <where> is not a finite number.",
// then `outcome` (what the error ends). Writes only; for a stage that has
// recorded the error itself.
void Write_Not_Finite_Box(std::string_view what, int node, std::string_view where,
                          std::string_view outcome);

// The box of Write_Not_Finite_Box, and the error number recorded without
// the stop line; each caller decides what the error ends.
void Raise_Not_Finite(std::string_view what, int node, std::string_view where,
                      std::string_view outcome);

// The box of a converged state the pile cannot stand in, on the report and
// then on the runtime message file, for runtime error `error`: 66, the
// axial thrust (`thrust`, in the run's force unit) exceeds the load the
// pile can carry without buckling (its advice for a head whose deflection
// is given differs); 68, the lateral loads soften the pile so far that it
// cannot carry the thrust it carries unloaded; 69, the pile resists with a
// negative stiffness without any thrust, `cause` naming where. The
// deflections are those found for <where>, then `outcome`; and the error
// number recorded without the stop line, each caller deciding what the
// error ends.
void Raise_Unstable(int error, double thrust, bool head_deflection_given, std::string_view where,
                    std::string_view cause, std::string_view outcome);

// The box of runtime error 71 on the report and then on the runtime message
// file: the head moment given (`given`) or the moment found at `node` for
// <where>, against `capacity`, the top of its section's moment-curvature
// curve at the axial thrust `thrust` (moments in the run's moment unit,
// the thrust in its force unit); then `outcome`, and the error number
// recorded without the stop line, each caller deciding what it ends.
void Raise_Moment_Above_Section(bool given, int node, double moment, double capacity, double thrust,
                                std::string_view where, std::string_view outcome);

} // namespace quarn
