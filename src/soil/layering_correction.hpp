// The pieces of the layering correction (Compute_Layering_Corrections, in
// soil/soil_services.hpp): the equivalent depth of a layer's top by the
// layer's soil, and the integral of ultimate resistance over a layer.
#pragma once

#include "soil/py_dispatch.hpp"

namespace quarn {

// LayerEquivTopDepth(L): the physical depth of the layer's top below the
// ground, or, when the layers above resisted anything (LayerF0Integral(L)),
// the depth at which the layer's own soil reaching up to the ground surface
// builds up the same integral. Friction soils raise input error 10 when the
// layer has no friction angle.
void Compute_Equiv_Depth_Soft_Clay(int L);           // soft clay
void Compute_Equiv_Depth_Soft_Clay_J(int L);         // soft clay with J
void Compute_Equiv_Depth_Stiff_Clay_Water(int L);    // stiff clay with free water
void Compute_Equiv_Depth_Stiff_Clay_No_Water(int L); // stiff clay without free water, with k
void Compute_Equiv_Depth_Reese_Sand(int L);          // sand
void Compute_Equiv_Depth_API_Sand(int L);            // API sand
void Compute_Equiv_Depth_Cemented_Silt(int L);       // cemented c-phi soil

// LayerF1Integral(L): the ultimate resistance of the layer's model (its
// row of the model table, the function beside its routine) integrated over the layer down to the pile tip (Simpson, 100 panels).
void Compute_F1(int L);
// The same for layer 1, whose shallow terms start at the ground surface.
void Compute_F1_First_Layer();

} // namespace quarn
