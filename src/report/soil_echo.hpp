// The parts of the soil echo that Write_Soil_Layers calls after the layer
// blocks.
#pragma once

namespace quarn {

// True for the layers whose model's echo row counts them as rock (weak
// rock, vuggy limestone and massive rock).
bool Is_Rock_Layer(int L);

// The plausibility boxes of the effective unit weights of the soil layers
// and of the rock layers (report and runtime message file).
void Check_Soil_Unit_Weights();

// "Summary of Input Soil Properties": two rows per layer and the optional
// columns that the profile's models use.
void Write_Soil_Property_Summary();

} // namespace quarn
