// Reads a section body with its reader, as the keyword loop would after the
// section's keyword line, and collects what the reader wrote.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "common/global_tables.hpp"
#include "common/model_keys.hpp"
#include "common/option_block.hpp"
#include "input/input_file.hpp"
#include "run_helper.hpp"

namespace quarn::test {

struct BodyRun {
    std::vector<std::string> report;
    std::vector<std::string> messages;
    std::string next;  // the record after those the reader took, "<end>" at the end
};

// Fresh tables as at the start of a call, in the unit system `units`
// (1 US customary, 2 SI).
inline void Fresh_Call(int units) {
    Reset_Global_Tables();
    Fill_Model_Keys();
    Opt.IUNITS = units;
    Opt.b_Opposite_Direction = true;
}

// Runs `reader` on `body` (the records after the keyword line).
inline BodyRun Read_Section_Body(const std::string& body, const std::function<void()>& reader) {
    TempDir dir;
    Write_File(dir.path() / "body.txt", body);
    BodyRun out;
    if (!Unit5.Open((dir.path() / "body.txt").string())) {
        ADD_FAILURE() << "cannot open the body";
        return out;
    }
    out.report = Capture_Report(reader, false, &out.messages);
    std::string_view rec;
    out.next = Unit5.Next_Record(rec) ? std::string(rec) : "<end>";
    Unit5.Close();
    return out;
}

} // namespace quarn::test
