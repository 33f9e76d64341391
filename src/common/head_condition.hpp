// The pile-head boundary condition of a solve: which two values are given at
// the head. The load-case table keeps the code as the input gave it; a code
// outside 1 to 5 names no condition, and every user of it treats it so.
#pragma once

namespace quarn {

enum class HeadCondition : int {
    None = 0,
    ShearMoment = 1,               // V and M
    ShearSlope = 2,                // V and the slope S
    ShearRotationalStiffness = 3,  // V and M per radian of head rotation
    DeflectionMoment = 4,          // y and M
    DeflectionSlope = 5,           // y and S
};

// The condition of a load-case code; a code outside 1 to 5 keeps its value
// and matches none of the names.
constexpr HeadCondition Head_Condition_Of(int code) { return static_cast<HeadCondition>(code); }

// The condition of a buckling trial, whose control code counts the three
// shear-given conditions from 0; None for another code.
constexpr HeadCondition Buckling_Head_Condition(int code) {
    return code >= 0 && code <= 2 ? Head_Condition_Of(code + 1) : HeadCondition::None;
}

// The code of a condition, as the load-case table and the plot file hold it.
constexpr int Head_Code(HeadCondition c) { return static_cast<int>(c); }

// The code names one of the five conditions.
constexpr bool Is_Head_Condition(int code) {
    return code >= Head_Code(HeadCondition::ShearMoment) &&
           code <= Head_Code(HeadCondition::DeflectionSlope);
}

// The shear is given at the head (else the deflection is).
constexpr bool Is_Shear_Given(HeadCondition c) {
    return c == HeadCondition::ShearMoment || c == HeadCondition::ShearSlope ||
           c == HeadCondition::ShearRotationalStiffness;
}

// The slope is given at the head.
constexpr bool Is_Slope_Given(HeadCondition c) {
    return c == HeadCondition::ShearSlope || c == HeadCondition::DeflectionSlope;
}

} // namespace quarn
