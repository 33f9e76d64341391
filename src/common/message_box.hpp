// The message box of an input error of this implementation's own, shared by
// every reader and stage that raises one.
#pragma once

#include <functional>

#include "common/output_unit.hpp"

namespace quarn {

// The box on the report and then on the runtime message file: an empty
// line, "**** Input Data Error No. n ****", an empty line and what `body`
// writes (its Problem and Solution lines); then the error stop with 100 + n.
void Raise_Input_Error(int n, const std::function<void(OutputUnit&)>& body);

} // namespace quarn
