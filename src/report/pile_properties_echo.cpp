// "Pile Structural Properties and Geometry": the pile, its property rows and
// one block per pile section.
#include "common/pile_sections.hpp"
#include "report/pile_echo.hpp"
#include "report/report_writer.hpp"

namespace quarn {

void Write_Pile_Properties() {
    for (int s = 1; s <= Sections.Num_Pile_Sections; ++s)
        if (Sections.i_Sect_Type(s) == kSectUserCurves) Write_User_Curve_Section_Block(s);
}

} // namespace quarn
