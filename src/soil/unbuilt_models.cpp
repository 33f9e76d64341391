// p-y models that this build does not compute yet. A layer of such a model
// keeps the start moduli of the solution driver, and prints no curve.
#include "soil/py_models.hpp"

namespace quarn {

void Compute_Liquefied_Sand_PY_Curve(int /*L*/) {}
void Compute_Hybrid_Liquefied_Sand_PY_Curve(int /*L*/) {}
void Compute_Cemented_Silt_PY_Curve(int /*L*/) {}
void Compute_Vuggy_Limestone_PY_Curve(int /*L*/) {}
void Compute_Massive_Rock_PY_Curve(int /*L*/) {}
void Compute_Loess_PY_Curve(int /*L*/) {}
void Compute_Piedmont_PY_Curve(int /*L*/) {}

} // namespace quarn
