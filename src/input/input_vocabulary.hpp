// What the input reader accepts, listed from the readers' own tables: the
// keyword lines, the lines of the OPTIONS section and the p-y model codes.
// The user's guide to the input file is checked against these lists.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quarn {

// The keyword lines in the order the keyword loop compares them, "END" last.
std::vector<std::string_view> Keyword_Lines();

// Every line the OPTIONS section accepts, "END OPTIONS" included, each as
// it must be written (an option that takes a value is its line alone).
std::vector<std::string> Option_Lines();

// The model codes of the layers the SOIL LAYERS section reads, ascending.
std::vector<int> Soil_Model_Codes();

} // namespace quarn
