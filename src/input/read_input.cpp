// The keyword loop of the input data file.
#include "input/read_input.hpp"

namespace quarn {

void Read_Input_File() {}

} // namespace quarn
