// The strands of a prestressed section in the working state and on the
// report.
#pragma once

namespace quarn {

// For section i_Section (types 5 to 10): loads fpu (psi converted to ksi,
// or to kPa for every strand type but the carbon-fibre cable), Es, the
// prestressing force and loss, the cover, the material kind and the strand
// table into SectionWork, and writes the "Prestressing Strand Details" and
// "Prestressing Strand Geometry" blocks.
void Write_Prestressing_Strand_Data();

} // namespace quarn
