// What the engine writes on standard error names the outputs by their names
// in the private folder; the host gives the final names in their place.
#include <gtest/gtest.h>

#include <string>

#include "engine_texts.hpp"

namespace {

// The names NAMES.DAT gives (bare, in the private folder) and the final
// ones beside the input; the third stem begins with a blank, as a user's
// file may.
const std::string kWritten[3] = {"x.rpt", "x.plt", " y.log"};
const std::string kFinal[3] = {"/data/x.rpt", "/data/x.plt", "/data/ y.log"};

struct Case {
    const char* what;
    const char* said;      // as the engine writes it
    const char* expected;  // written by hand from the rule: a name after the
                           // indent, alone on its line or before a colon
};

TEST(FinalNames, NamesAfterTheIndentBecomeTheFinalOnes) {
    const Case cases[] = {
        {"a name on a line of its own", "          x.rpt\n", "          /data/x.rpt\n"},
        {"a name before a colon and the reason", "          x.plt: File too large\n",
         "          /data/x.plt: File too large\n"},
        {"the last line without its end", "  x.rpt", "  /data/x.rpt"},
        {"a stem that begins with a blank, after the indent", "          y.log\n",
         "         /data/ y.log\n"},
        {"a stem that begins with a blank, the whole line", " y.log\n", "/data/ y.log\n"},
        {"lines between are left as they are",
         "An output file cannot be created:\n          x.rpt\nFree space on the disk.\n",
         "An output file cannot be created:\n          /data/x.rpt\nFree space on the disk.\n"},
        {"a longer name that begins as an output's", "          x.rpt.old\n", "          x.rpt.old\n"},
        {"a name inside a sentence", "Cannot write x.rpt\n", "Cannot write x.rpt\n"},
        {"a name after other words and a blank", "file x.plt: gone\n", "file x.plt: gone\n"},
        {"nothing said", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(quarn_host::Final_Names(c.said, kWritten, kFinal), c.expected) << c.what;
}

} // namespace
