// The pushover analysis: the pile head is pushed through a series of
// prescribed deflections, pinned, fixed or both, and each step records the
// head shear, the largest moment and shear and where plastic hinges form.
#pragma once

namespace quarn {

// Steps per head fixity and the planned counts of the two groups.
struct PushoverPlan {
    int m = 0;        // steps of one head fixity
    int steps = 0;    // steps run: m, or 2m with both fixities
    int pinned = 0;   // planned pinned-head steps
    int fixed = 0;    // planned fixed-head steps
};

// Writes the steps into the load-case arrays at 1..steps (condition 4 for
// a pinned, 5 for a fixed head; the deflection, and 0 as second value) and
// returns the plan (its m also in i_PushoverStepsPlanned). The step count is clamped to the table of steps; an
// unknown distribution or fixity plans no step.
PushoverPlan Generate_Pushover_Steps();

// Head deflection of step j of m by the distribution of the controls.
double Pushover_Step_Deflection(int j, int m);

// Record "Line 16po" of the planned counts.
void Write_Pushover_Step_Counts(const PushoverPlan& plan);

// The sweep over the nodes of converged step k of group g (1 pinned, 2
// fixed): the step's head values, largest moment and shear, and the hinge
// marks that the last stiffness update leaves.
void Track_Plastic_Hinges(int k, int g);

// Records "Line 9po" and "Line 10po" of converged step k.
void Write_Pushover_Load_Results(int k);

// Runtime Error 28 of step k (a result that is not a number after
// iteration it) and Runtime Error 48 (the iterations or the deflection
// limit met in iteration `count`). Both set the error number.
void Raise_Pushover_Not_A_Number(int k, int it);
void Raise_Pushover_Limit(int count);
// Runtime Error 63 of step k: `what` (at `node`, 0 for a value of the step
// itself) is not a finite number. Sets the error number.
void Raise_Pushover_Not_Finite(int k, const char* what, int node);

} // namespace quarn
