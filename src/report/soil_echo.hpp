// The parts of the soil echo that Write_Soil_Layers calls after the layer
// blocks, and the small writers of the model names.
#pragma once

#include <string_view>

namespace quarn {

// The p-y model key of layer L, without trailing blanks; empty for a code
// that names no key.
std::string_view Soil_Layer_Key(int L);

// True for the layers of weak rock, vuggy limestone and massive rock.
bool Is_Rock_Layer(int L);

// The plausibility boxes of the effective unit weights of the soil layers
// and of the rock layers (report and runtime message file).
void Check_Soil_Unit_Weights();

// "Summary of Input Soil Properties": two rows per layer and the optional
// columns that the profile's models use.
void Write_Soil_Property_Summary();

// The 10 characters of `text`, the line left open.
void Write_String10(std::string_view text);
// Line 1 or 2 of the "Soil Type" cell of model `code` (19 characters, blank
// for a code without a heading), the line left open.
void Write_Soil_Model_Heading_1(int code);
void Write_Soil_Model_Heading_2(int code);
// The full name of model `code`, centred in 34 characters (blank for a code
// without one), the line left open.
void Write_Soil_Model_Name(int code);

} // namespace quarn
