// "Soil and Rock Layering Information": one block per soil layer.
#include <string_view>

#include "common/model_keys.hpp"
#include "common/soil_tables.hpp"
#include "report/report_writer.hpp"
#include "report/rock_types.hpp"

namespace quarn {

namespace {

// The model key of layer L; blank for a code that has none, which only a
// profile not read from an input can hold.
std::string_view Layer_Key(int L) {
    const int code = Layers.i_SoilLayer_py_Type(L);
    if (code < 1 || code > kNumSoilModelKeys) return {};
    return Keys.SoilModelKeys(code).trimmed();
}

} // namespace

void Write_Soil_Layers() {
    for (int L = 1; L <= Layers.i_Number_of_Layers; ++L)
        if (Layer_Key(L) == "MassRock") Store_Hoek_Brown_Mi(L);
}

} // namespace quarn
