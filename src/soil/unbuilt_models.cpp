// p-y models that this build does not compute yet. A pile that reaches a
// layer of such a model ends with the runtime error that says so: the
// solver's start moduli would otherwise stand in for the soil unnoticed.
#include <string>

#include "common/message_box.hpp"
#include "soil/py_models.hpp"

namespace quarn {

namespace {
void Not_Built(int L, const char* model) {
    Raise_Not_Built(std::string("The p-y curves of ") + model + " (soil layer " + Format_I0(L) + ")");
}
} // namespace

void Compute_Cemented_Silt_PY_Curve(int L) { Not_Built(L, "cemented c-phi soil"); }

} // namespace quarn
