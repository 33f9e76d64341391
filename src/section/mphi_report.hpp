// The fixed blocks and headings around the moment-curvature output of a
// section: the definitions of the run messages, the concrete properties,
// and the heading of each table with its columns chosen by section kind
// and report width.
#pragma once

namespace quarn {

// The run-message definitions, when `flag` is 1 and the full report is
// printed.
void Write_Run_Message_Definitions(int flag);

// The concrete block of a section with concrete; nothing for steel.
void Write_Concrete_Properties();

// Chooses the columns of the tables of the section (MPhiWork.MPhi_Col_*)
// and writes the heading of thrust i_MPhi_Thrust (fit 0) or of its
// equivalent elastoplastic curve (fit 1); nothing in a summary-only
// report. `mode` is 1.
void Write_Moment_Curvature_Table_Heading(int mode, int fit);

// The two title rows, the unit row and the rule of the chosen columns; the
// first three columns only for the elastoplastic curve (fit 1).
void Write_Moment_Curvature_Heading_Rows(int fit);

// One row of point p of thrust k in the chosen columns.
void Write_Moment_Curvature_Row(int p, int k);

} // namespace quarn
