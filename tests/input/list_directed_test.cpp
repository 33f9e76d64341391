// List-directed statements over the input file's records.
#include <gtest/gtest.h>

#include <string>

#include "common/error_state.hpp"
#include "common/global_tables.hpp"
#include "input/input_file.hpp"
#include "input/list_directed.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

// Loads `text` as unit 5.
void Load(const std::string& text) {
    TempDir dir;
    Write_File(dir.path() / "in.dat", text);
    // ASSERT_TRUE returns only from Load, not from the calling test, so a failed open is reported
    // here while the caller goes on reading.
    ASSERT_TRUE(Unit5.Open((dir.path() / "in.dat").string()));
}

// The first record "1 2.5 extra words" gives r1 its two items, and "extra words" is never parsed,
// because r2 starts on the second record. There the comma separates 3 from 4.0E2 (400.0), and the
// trailing carriage return is not part of the value. The last record uses a D exponent (1.5d-3 is
// 1.5e-3), and its quoted string keeps its inner space.
TEST(ListDirected, StatementsStartOnNewRecordsAndSkipTheRest) {
    Load("1 2.5 extra words\n  3,4.0E2\r\n\n5\n1.5d-3 'two words' x\n");
    int a = 0, c = 0, e = 0;
    double b = 0, d = 0, f = 0;
    std::string s;
    ListDirectedRead r1(Unit5);
    EXPECT_EQ(r1.Item(a), ReadStatus::Ok);
    EXPECT_EQ(r1.Item(b), ReadStatus::Ok);
    ListDirectedRead r2(Unit5);
    EXPECT_EQ(r2.Item(c), ReadStatus::Ok);
    EXPECT_EQ(r2.Item(d), ReadStatus::Ok);
    ListDirectedRead r3(Unit5);  // skips the empty record, takes 5
    EXPECT_EQ(r3.Item(e), ReadStatus::Ok);
    ListDirectedRead r4(Unit5);
    EXPECT_EQ(r4.Item(f), ReadStatus::Ok);
    EXPECT_EQ(r4.Item(s), ReadStatus::Ok);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2.5);
    EXPECT_EQ(c, 3);
    EXPECT_EQ(d, 400.0);
    EXPECT_EQ(e, 5);
    EXPECT_EQ(f, 1.5e-3);
    EXPECT_EQ(s, "two words");
    Unit5.Close();
}

// r1 takes 1 from the first record and 2 and 3 from the second. In "7,,9" the two commas give a
// null for q. In "2*4.5 6" the repeat count gives 4.5 to both a and b. After the slash in "8 /
// 99", 99 is never read.
TEST(ListDirected, ValuesGoOnOverRecordsNullsRepeatsAndSlash) {
    Load("1\n2 3\n7,,9\n2*4.5 6\n8 / 99\n");
    double x = 0, y = 0, z = 0;
    ListDirectedRead r1(Unit5);
    // The built-in comma operator evaluates the three calls left to right and discards their
    // statuses.
    r1.Item(x), r1.Item(y), r1.Item(z);
    EXPECT_EQ(x, 1.0);
    EXPECT_EQ(y, 2.0);
    EXPECT_EQ(z, 3.0);
    int p = -1, q = -1, w = -1;
    ListDirectedRead r2(Unit5);
    r2.Item(p), r2.Item(q), r2.Item(w);
    EXPECT_EQ(p, 7);
    EXPECT_EQ(q, -1);  // a null value leaves the item as it was
    EXPECT_EQ(w, 9);
    double a = 0, b = 0, c = 0;
    ListDirectedRead r3(Unit5);
    r3.Item(a), r3.Item(b), r3.Item(c);
    EXPECT_EQ(a, 4.5);
    EXPECT_EQ(b, 4.5);
    EXPECT_EQ(c, 6.0);
    int m = 0, n = -1;
    ListDirectedRead r4(Unit5);
    r4.Item(m), r4.Item(n);
    EXPECT_EQ(m, 8);
    EXPECT_EQ(n, -1);  // the slash ended the statement
    Unit5.Close();
}

// Each text is loaded afresh and read as an int or a double as the flag says: "1.5" and "--1" are
// refused as integers, and "nan", "1e999", "1e" and "." are refused as doubles.
TEST(ListDirected, RejectsTokensOfTheWrongKind) {
    struct Case {
        const char* text;
        bool integer;
    };
    const Case cases[] = {{"abc\n", false}, {"1.5\n", true}, {"1e\n", false},
                          {".\n", false},   {"--1\n", true}, {"1.0.0\n", false},
                          {"nan\n", false}, {"1e999\n", false}};
    for (const Case& c : cases) {
        Load(c.text);
        ListDirectedRead r(Unit5);
        int i = 0;
        double d = 0;
        const ReadStatus st = c.integer ? r.Item(i) : r.Item(d);
        EXPECT_EQ(st, ReadStatus::BadValue) << c.text;
        Unit5.Close();
    }
}

// a takes 1.0 and b fails on "x2", so Read_List returns false, stores 100 plus the bad-value code
// and writes error 6 with the rejected token quoted.
TEST(ListDirected, ReadListRaisesNumberedErrors) {
    Reset_Global_Tables();
    Load("1.0 x2\n");
    double a = 0, b = 0;
    std::vector<std::string> messages;
    auto report = Capture_Report([&] { EXPECT_FALSE(Read_List(a, b)); }, false, &messages);
    EXPECT_EQ(Err.i_ErrorNumber, 100 + kInputErrorBadValue);
    EXPECT_GE(Find_Line(messages, "**** Input Data Error No. 6 ****"), 0);
    EXPECT_GE(Find_Line(messages, "          number of the kind expected: \"x2\""), 0);
    EXPECT_GE(Find_Line(report, "Quarn ended prematurely due to input error number INP00006"), 0);
    Unit5.Close();

    Reset_Global_Tables();
    // A single value for two items runs into the end of the file, which gives error 7 instead.
    Load("1.0\n");
    report = Capture_Report([&] { EXPECT_FALSE(Read_List(a, b)); });
    EXPECT_EQ(Err.i_ErrorNumber, 100 + kInputErrorEndOfFile);
    EXPECT_GE(Find_Line(report, "**** Input Data Error No. 7 ****"), 0);
    Unit5.Close();
    // The final reset keeps this error state from reaching later tests.
    Reset_Global_Tables();
}

} // namespace
} // namespace quarn::test
