// The p-y model routines, one per model key. Each works on the nodes
// i_LayerFirstNode to i_LayerLastNode of layer L, in the analysis pass (the
// secant soil modulus of every node) or in the print pass (the layer's
// curves at the printed depths), and returns as soon as i_ErrorNumber is
// positive.
#pragma once

namespace quarn {

struct UltimatePoint;

void Compute_Soft_Clay_PY_Curve(int L);                // "SoftClay"
void Compute_Soft_Clay_J_PY_Curve(int L);              // "SoftClyJ"
void Compute_Stiff_Clay_Free_Water_PY_Curve(int L);    // "StfClyBW"
void Compute_Stiff_Clay_No_Water_PY_Curve(int L);      // "StfClyAW"
void Compute_Stiff_Clay_With_K_PY_Curve(int L);        // "StfClyAK"
void Compute_Reese_Sand_PY_Curve(int L);               // "Sand"
void Compute_API_Sand_PY_Curve(int L);                 // "API Sand"
void Compute_Liquefied_Sand_PY_Curve(int L);           // "Liq Sand"
void Compute_Hybrid_Liquefied_Sand_PY_Curve(int L);    // "HyLiqSnd"
void Compute_Cemented_Silt_PY_Curve(int L);            // "Cem Silt"
void Compute_User_PY_Curve(int L);                     // "User p-y"
void Compute_Weak_Rock_PY_Curve(int L);                // "WeakRock"
void Compute_Vuggy_Limestone_PY_Curve(int L);          // "Vuggy LS"
void Compute_Massive_Rock_PY_Curve(int L);             // "MassRock"
void Compute_Loess_PY_Curve(int L);                    // "KS Loess"
void Compute_Piedmont_PY_Curve(int L);                 // "Piedmont"
void Compute_Elastic_Subgrade_PY_Curve(int L);         // "Elast SG"

// The ultimate resistance (force per length) of layer L's soil at point q
// of the layering correction's integral, each in its model's file; 0 with
// the error number set when a lookup failed.
double Ultimate_Soft_Clay(int L, const UltimatePoint& q);
double Ultimate_Soft_Clay_J(int L, const UltimatePoint& q);
double Ultimate_Stiff_Clay_Water(int L, const UltimatePoint& q);
double Ultimate_Stiff_Clay_No_Water(int L, const UltimatePoint& q);
double Ultimate_Reese_Sand(int L, const UltimatePoint& q);
double Ultimate_API_Sand(int L, const UltimatePoint& q);
double Ultimate_Liquefied_Sand(int L, const UltimatePoint& q);
double Ultimate_Hybrid_Liquefied_Sand(int L, const UltimatePoint& q);
double Ultimate_Cemented_Silt(int L, const UltimatePoint& q);
double Ultimate_User_PY(int L, const UltimatePoint& q);
double Ultimate_Loess(int L, const UltimatePoint& q);

// When depth x lies from depth x1 to depth x2: inside true and value linear
// between (x1, y1) and (x2, y2); otherwise inside false and value 0. The
// three are depths, placed against each other by the one rule of depths
// (Depth_Against): a node on x1 computed as a multiple of the increment
// stands a rounding step above or below the depth read in feet or metres,
// and it must be inside in either unit system.
void Interpolate_Between_Points(double x, double x1, double x2, double y1, double y2,
                                double& value, bool& inside);

// Resistance of user curve c at deflection y >= 0: linear between its
// points, flat beyond the last.
double fn_NodePYValueAtY(double y, int c);

} // namespace quarn
