// Piedmont residual soil.
#include <gtest/gtest.h>

#include <string>

#include "run_helper.hpp"

namespace quarn::test {
namespace {

// A test type outside 1 to 4 is refused where the layer is read.
TEST(Piedmont, UnknownTestTypeIsInputError33) {
    const RunOutput out = Run_Fixture("soil/piedmont_test_type_5.qin");
    EXPECT_EQ(out.result, 133);
    bool named = false;
    for (const std::string& l : out.report)
        if (l.find("Piedmont residual soil layer 1 is 5.") != std::string::npos) named = true;
    EXPECT_TRUE(named);
}

} // namespace
} // namespace quarn::test
