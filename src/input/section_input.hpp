// The option readers of a pile section and the services they share. Each
// reader works on section i_Section, writes its progress line to the
// runtime message file, reads its records one value per record, and on bad
// input writes its message and stops the run; its caller returns as soon as
// the error number is positive.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "common/error_numbers.hpp"
#include "common/error_state.hpp"
#include "common/fixed_text.hpp"
#include "common/message_box.hpp"
#include "common/output_unit.hpp"
#include "common/unit_constants.hpp"  // SI section input arrives in millimetres
#include "input/list_directed.hpp"

namespace quarn {

// Concrete, softening, confinement and the core of a cased shaft.
void Read_Concrete_Property_Data();
void Read_Softening_Option();
void Read_Confinement_Data();
void Read_Core_Property_Data();
// Longitudinal bars of sections 0 to 3.
void Read_Rebar_Data();
// Strands of sections 5 to 10, and the strand catalogue.
void Read_Prestressing_Strand_Data();
void Set_Strand_Properties(int k, int type, int size);
// Elastic (type 11) and elastic-plastic (type 12) sections, and the
// elastoplastic option line of most nonlinear types.
void Read_Elastic_Section_Properties();
void Read_Elastic_Plastic_Section_Properties();
void Read_Elastoplastic_Option();

// True in SI runs: section dimensions then arrive in millimetres.
bool SI_Section_Input();
// Divides `v` by `per_metre_unit` in SI runs; leaves it otherwise.
void SI_Scale(double& v, double per_metre_unit);

// One value from the start of the next record; the rest of the record is
// skipped. False after a read failure (the error is raised).
template <class T>
bool Read_Value(T& v) {
    return Read_List(v);
}

// The next record as an option line: its first 256 characters without
// trailing blanks. False at the end of the file (the error is raised).
bool Read_Option_Line(std::string& line);

// Option lines compare like keyword lines: case, leading and inner blanks
// count, trailing blanks do not.
inline bool Is_Line(std::string_view line, std::string_view text) {
    return Same_Padded(line, text);
}

// An empty line and `text` on the report, then the stop with input error 95.
void Raise_Input_Error_95(std::string_view text);

} // namespace quarn
