// Counts read from the input are checked against the room of their tables
// before anything is stored, so that no reader writes past a fixed table.
#pragma once

#include <functional>
#include <string_view>

#include "common/message_box.hpp"

namespace quarn {

// Input errors of this implementation for input the tables have no room for.
constexpr int kInputErrorCaseCount = 93;    // load cases, axial thrusts, soil-movement profiles
constexpr int kInputErrorRowCount = 80;     // points and rows of profiles, curves and tables
constexpr int kInputErrorStepCount = 74;    // stiffness points, pushover and buckling steps
constexpr int kInputErrorThrustRoom = 73;   // axial thrusts beyond the 100 places of the list
constexpr int kInputErrorLRFDCategory = 69; // an LRFD load category outside 1 to 13
constexpr int kInputErrorModeCode = 47;     // a control code of an analysis mode outside its codes

// True when lo <= n <= hi. Otherwise raises input error `error`, whose box
// names the section, what was counted and the range, and returns false.
bool Count_In_Range(int n, int lo, int hi, int error, std::string_view section,
                    std::string_view what);

} // namespace quarn
