// The readers of the input file's section bodies. Each starts on the record
// after its keyword line, reads its body, and on an input error leaves
// i_ErrorNumber positive and returns.
#pragma once

namespace quarn {

void Read_Analysis_Options();          // OPTIONS ... END OPTIONS
void Read_Section_Data();              // SECTIONS
void Read_Soil_Layer_Data();           // SOIL LAYERS
void Read_LRFD_Load_Data();            // LRFD LOADS
void Read_LRFD_Factor_Data();          // LRFD FACTORS AND CASES
void Read_Pile_Head_Loading_Data();    // LOADING
void Read_Soil_Movement_Data();        // SOIL MOVEMENTS

// Bodies that the keyword loop reads itself, each in the file of its data.
void Read_Axial_Thrust_Loads(bool with_type);  // AXIAL THRUST LOADS / LOADING
void Read_Tip_Shear_Data();                    // TIP SHEAR
void Read_Tip_Moment_Data();                   // TIP MOMENT
void Read_Side_Resistance_Data();              // SIDE RESISTANCE
void Read_Batter_And_Slope_Data();             // PILE BATTER AND SLOPE
void Read_Group_Effect_Data();                 // GROUPEFF, GROUP EFFECT FACTORS
void Read_PY_Output_Depths();                  // DEPTHS OF PRINTED P-Y CURVES
void Read_Foundation_Stiffness_Data();         // FOUNDATION STIFFNESS
void Read_Pushover_Data();                     // PILE PUSHOVER ANALYSIS  DATA
void Read_Buckling_Data();                     // DATA PILE BUCKLING ANALYSIS

// Builds the axial thrust tables after the whole file has been read.
void Build_Axial_Thrust_Table();
// The pushover and buckling thrusts of an LRFD run that analyses the pile
// (not with ComputeInteraction), once its combinations' thrusts stand in
// the thrust table: they go to Mode_Thrust_Table, apart from the thrusts
// the table holds already, the buckling trials thinned to the places the
// table's distinct thrusts leave. False after input error 73.
bool Build_LRFD_Mode_Thrusts();

} // namespace quarn
