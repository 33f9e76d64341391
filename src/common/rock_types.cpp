// Rock types of massive rock: codes 1 to 42 name rocks by class, with the
// published Hoek-Brown constant mi of each; codes 43 to 71 let the user
// choose mi itself, from 4 to 32.
#include "common/rock_types.hpp"

#include <cassert>

#include "common/fortran_format.hpp"

namespace quarn {

namespace {

// One named rock: the class and name printed in its echo line, and its integer mi.
struct RockType {
    const char* rock_class;
    const char* name;
    int mi;
};

// Codes follow table order, code c reading entry c - 1. Sedimentary rocks are codes 1 to 15,
// metamorphic rocks 16 to 25 and igneous rocks 26 to 42, so inserting or reordering an entry
// renames every code after it.
constexpr RockType kNamedRocks[] = {
    {"sedimentary", "anhydrite", 12},
    {"sedimentary", "breccias", 20},
    {"sedimentary", "chalk", 7},
    {"sedimentary", "claystones", 4},
    {"sedimentary", "conglomerates", 21},
    {"sedimentary", "dolomites", 9},
    {"sedimentary", "greywackes", 18},
    {"sedimentary", "gypsum", 10},
    {"sedimentary", "marls", 7},
    {"sedimentary", "sandstones", 17},
    {"sedimentary", "siltstones", 7},
    {"sedimentary", "shales", 6},
    {"sedimentary", "crystalline limestones", 12},
    {"sedimentary", "micritic limestones", 8},
    {"sedimentary", "sparitic limestones", 10},
    {"metamorphic", "amphibolites", 26},
    {"metamorphic", "gneiss", 28},
    {"metamorphic", "hornfels", 19},
    {"metamorphic", "marble", 9},
    {"metamorphic", "metasandstone", 19},
    {"metamorphic", "migmatite", 29},
    {"metamorphic", "phyllites", 7},
    {"metamorphic", "quartzites", 20},
    {"metamorphic", "schists", 10},
    {"metamorphic", "slates", 7},
    {"igneous", "agglomerate", 19},
    {"igneous", "andesite", 25},
    {"igneous", "basalt", 25},
    {"igneous", "breccia", 19},
    {"igneous", "dacite", 25},
    {"igneous", "diabase", 15},
    {"igneous", "diorite", 25},
    {"igneous", "dolerite", 16},
    {"igneous", "gabbro", 27},
    {"igneous", "granite", 32},
    {"igneous", "granodiorite", 29},
    {"igneous", "norite", 20},
    {"igneous", "obsidian", 19},
    {"igneous", "perioditite", 25},
    {"igneous", "porphyries", 20},
    {"igneous", "rhyolite", 25},
    {"igneous", "tuff", 13},
};

constexpr int kNumNamedRocks = int(sizeof kNamedRocks / sizeof kNamedRocks[0]);
// User codes 43 to 71 map to mi 4 to 32 only while the table holds exactly 42 entries, and this
// check stops the build if one is added or removed.
static_assert(kNumNamedRocks == 42);

// The user-chosen codes count mi up from 4.
constexpr int kUserMiOffset = kNumNamedRocks - 3;

} // namespace

// A named code reads its table entry, so code 35 is granite with mi 32. A user code has 39
// subtracted, so 43 gives 4 and 71 gives 32.
int Rock_Type_Mi(int code) {
    // The assert is compiled out under NDEBUG, so the caller must keep the code within the range
    // Is_Rock_Type accepts.
    assert(Is_Rock_Type(code));
    if (code <= kNumNamedRocks) return kNamedRocks[code - 1].mi;
    return code - kUserMiOffset;
}

std::string Rock_Type_Line(int code) {
    assert(Is_Rock_Type(code));
    const std::string mi = Format_I0(Rock_Type_Mi(code));
    // User codes have no class or name, so their line says unclassified and gives only mi.
    if (code > kNumNamedRocks)
        return "   The rock type is (unclassified) User-defined Hoek-Brown Material Constant mi = " +
               mi;
    const RockType& r = kNamedRocks[code - 1];
    return std::string("   The rock type is (") + r.rock_class + ") " + r.name +
           ", Hoek-Brown Material Constant mi = " + mi;
}

} // namespace quarn
