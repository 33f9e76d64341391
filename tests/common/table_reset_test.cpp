// The reset at the start of a call leaves every table byte for byte as a
// table constructed anew, whether the table was rebuilt or handed fresh zero
// pages: a call behaves as the first call of a process. The tables are those
// of the one list the reset runs, and the list is checked against the
// library's symbol table, so a table left out of it fails here.
#include <cxxabi.h>
#include <elf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/fixed_text.hpp"
#include "common/global_tables.hpp"
#include "common/mphi_tables.hpp"
#include "common/pile_sections.hpp"

namespace quarn::test {
namespace {

struct Free {
    void operator()(void* p) const { std::free(p); }
};

// The bytes of the table that a constructor writes (constructed over zeros
// and over ones, the bytes that agree) equal those of a new table; padding,
// which no constructor writes, is left out.
::testing::AssertionResult As_Constructed(const TableEntry& e) {
    std::unique_ptr<unsigned char, Free> zeros(static_cast<unsigned char*>(std::malloc(e.size)));
    std::unique_ptr<unsigned char, Free> ones(static_cast<unsigned char*>(std::malloc(e.size)));
    std::memset(zeros.get(), 0x00, e.size);
    std::memset(ones.get(), 0xFF, e.size);
    e.construct(zeros.get());
    e.construct(ones.get());
    const auto* have = static_cast<const unsigned char*>(e.table);
    for (std::size_t i = 0; i < e.size; ++i) {
        if (zeros.get()[i] != ones.get()[i]) continue;  // padding
        if (have[i] != zeros.get()[i])
            return ::testing::AssertionFailure()
                   << e.name << ": byte " << i << " of " << e.size << " is " << int(have[i])
                   << ", a new table has " << int(zeros.get()[i]);
    }
    return ::testing::AssertionSuccess();
}

TEST(TableReset, EveryTableIsAsConstructedAfterTheReset) {
    ASSERT_FALSE(Every_Table().empty());
    // Every byte of every table written, as no run writes them.
    for (const TableEntry& e : Every_Table()) std::memset(e.table, 0x5A, e.size);
    Reset_Global_Tables();
    for (const TableEntry& e : Every_Table()) EXPECT_TRUE(As_Constructed(e));
}

// Each table once, and no two overlapping.
TEST(TableReset, TheListNamesEachTableOnce) {
    std::set<std::string> names;
    for (const TableEntry& e : Every_Table()) {
        EXPECT_TRUE(names.insert(e.name).second) << e.name << " listed twice";
        for (const TableEntry& f : Every_Table()) {
            if (&e == &f) continue;
            const auto* a = static_cast<const char*>(e.table);
            const auto* b = static_cast<const char*>(f.table);
            EXPECT_FALSE(a < b + f.size && b < a + e.size) << e.name << " overlaps " << f.name;
        }
    }
}

// An object of the library that a call can write, by its demangled name:
// those of the sections of data and zero-filled data (thread-local ones
// included), as the library's symbol table lists them.
std::vector<std::string> Writable_Objects(const char* library) {
    std::ifstream in(library, std::ios::binary);
    const std::string image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> names;
    Elf64_Ehdr eh;
    if (image.size() < sizeof eh) return names;
    std::memcpy(&eh, image.data(), sizeof eh);
    if (std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 || eh.e_ident[EI_CLASS] != ELFCLASS64)
        return names;
    std::vector<Elf64_Shdr> sh(eh.e_shnum);
    for (int i = 0; i < eh.e_shnum; ++i)
        std::memcpy(&sh[i], image.data() + eh.e_shoff + std::size_t(i) * eh.e_shentsize,
                    sizeof(Elf64_Shdr));
    const char* section_names = image.data() + sh[eh.e_shstrndx].sh_offset;
    const std::set<std::string> writable = {".data", ".bss", ".tdata", ".tbss"};
    for (const Elf64_Shdr& table : sh) {
        if (table.sh_type != SHT_SYMTAB) continue;
        const char* strings = image.data() + sh[table.sh_link].sh_offset;
        for (std::size_t k = 0; k < table.sh_size / sizeof(Elf64_Sym); ++k) {
            Elf64_Sym sym;
            std::memcpy(&sym, image.data() + table.sh_offset + k * sizeof sym, sizeof sym);
            const int type = ELF64_ST_TYPE(sym.st_info);
            if ((type != STT_OBJECT && type != STT_TLS) || sym.st_shndx == SHN_UNDEF ||
                sym.st_shndx >= eh.e_shnum)
                continue;
            if (!writable.contains(section_names + sh[sym.st_shndx].sh_name)) continue;
            const char* mangled = strings + sym.st_name;
            int status = 0;
            std::unique_ptr<char, Free> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status));
            names.emplace_back(status == 0 ? plain.get() : mangled);
        }
    }
    return names;
}

// The object a guard variable or a lifetime-extended temporary belongs to.
std::string Owner_Of(std::string name) {
    for (const std::string prefix : {"guard variable for ", "reference temporary #"}) {
        if (name.rfind(prefix, 0) != 0) continue;
        const auto at = name.find(" for ");
        return name.substr(at + 5);
    }
    return name;
}

// The objects a call may write that are no tables of the list, and why.
const char* Not_A_Table(const std::string& name) {
    static const std::pair<const char*, const char*> kKnown[] = {
        {"quarn::(anonymous namespace)::List", "the list of tables itself"},
        {"quarn::Zero_Pages(void*, unsigned long)::page", "the page size of the machine"},
        {"quarn::Sand_AB_Table()::t", "computed once from constants, then only read"},
        {"quarn::(anonymous namespace)::Power_Of_Ten(int)::table",
         "computed once from constants, then only read"},
        {"quarn::Unit5", "the input file, opened and closed by each call"},
        {"quarn::Unit6", "the report file, opened and closed by each call"},
        {"quarn::Unit7", "the plot file, opened and closed by each call"},
        {"quarn::Unit8", "the message file, opened and closed by each call"},
        {"quarn::(anonymous namespace)::g_clock", "the clock a host sets, kept across calls"},
    };
    for (const auto& [known, why] : kKnown)
        if (name == known) return why;
    // A constant (kName) whose value is built at start-up, as an array of
    // initializer lists is.
    const auto last = name.rfind("::");
    const std::string leaf = last == std::string::npos ? name : name.substr(last + 2);
    if (leaf.size() > 1 && leaf[0] == 'k' && leaf[1] >= 'A' && leaf[1] <= 'Z')
        return "a constant built at start-up";
    return nullptr;
}

// Every object of the library that a call can write is a table of the list
// or one of the few known not to be; and every table of the list is an
// object of the library under the name the list gives it.
TEST(TableReset, TheListHoldsEveryTableOfTheLibrary) {
    const std::vector<std::string> objects = Writable_Objects(QUARN_LIBRARY);
    std::set<std::string> listed;
    for (const TableEntry& e : Every_Table())
        if (std::string(e.name).rfind("quarn::test::", 0) != 0) listed.insert(e.name);
    std::set<std::string> seen;
    for (const std::string& object : objects) {
        const std::string name = Owner_Of(object);
        if (name.rfind("quarn::", 0) != 0) continue;  // the runtime's own
        seen.insert(name);
        if (listed.contains(name) || Not_A_Table(name) != nullptr) continue;
        ADD_FAILURE() << name << " can be written by a call but is in no list of tables: list it "
                      << "in global_tables.cpp, or register it with its owner";
    }
    for (const std::string& name : listed)
        EXPECT_TRUE(seen.contains(name)) << name << " is listed but is no object of the library";
    EXPECT_GE(seen.size(), listed.size());
}

TEST(TableReset, AResetTableReadsAsANewOne) {
    Sections.i_Sect_Type(3) = 12;
    MPhi.SectionMomentTable(2, 50, 150) = 1.5;
    Sections.Sect_AISC_Name(4) = "W14X89";
    Reset_Global_Tables();
    EXPECT_EQ(Sections.i_Sect_Type(3), 0);
    EXPECT_EQ(MPhi.SectionMomentTable(2, 50, 150), 0.0);
    EXPECT_TRUE(Sections.Sect_AISC_Name(4).blank());
    EXPECT_EQ(Sections.Sect_AISC_Name(4).view(), std::string(kSectionTextLength, ' '));
}

// A table owned above common is reset through the entry its owner
// registered, at every reset, however often the entry was registered.
struct ProbeTable {
    int value = 7;
};
ProbeTable Probe;

TEST(TableReset, ARegisteredTableIsListedOnceAndResetAtEveryReset) {
    const TableEntry entry = Table_Entry<Probe, TableReset::Rebuild>("quarn::test::Probe");
    EXPECT_TRUE(Register_Table(entry));
    EXPECT_TRUE(Register_Table(entry));
    int listed = 0;
    for (const TableEntry& e : Every_Table()) listed += e.table == &Probe;
    EXPECT_EQ(listed, 1);
    Probe.value = 1;
    Reset_Global_Tables();
    EXPECT_EQ(Probe.value, 7);
    Probe.value = 2;
    Reset_Global_Tables();
    EXPECT_EQ(Probe.value, 7);
}

// A text never assigned reads as blanks; once assigned it holds its
// characters, a NUL among them included.
TEST(TableReset, TextsStartBlank) {
    Text<6> t;
    EXPECT_EQ(t.view(), "      ");
    EXPECT_EQ(t[0], ' ');
    EXPECT_TRUE(t.blank());
    EXPECT_TRUE(t == "");
    const Text<6> copy = t;
    EXPECT_EQ(copy.view(), "      ");
    t = std::string_view("\0ab", 3);
    EXPECT_EQ(t.view(), std::string_view("\0ab   ", 6));
    EXPECT_EQ(t[0], '\0');
    EXPECT_FALSE(t.blank());
    const Text<3> cut("abcdef");
    EXPECT_EQ(cut.view(), "abc");
    EXPECT_TRUE(Text<4>() == Text<8>());
}

} // namespace
} // namespace quarn::test
