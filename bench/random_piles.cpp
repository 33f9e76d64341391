// Writes the input files of random nonlinear piles, drawn by the property
// tests' generator, for the convergence benchmark (convergence.py): the
// same seed gives the same piles, so two builds are measured on one set.
//
//   quarn-random-piles [--seed S] [--count N] FOLDER
//
// FOLDER/pile-NNNN.qin is each pile in the unit system it was drawn in, and
// FOLDER/twins/pile-NNNN.qin the same pile in the other one; line 4 of the
// first names the second ("ITER twin=twins/pile-NNNN.qin"), which is how
// the benchmark finds a pair. A pile is nonlinear when one of its layers is
// not elastic subgrade or one of its sections has a top to its moment
// curve; linear piles drawn are passed over (and counted). The piles of
// 160 and 200 increments are written at half of them, so that four times
// the mesh stays within the input's 500 increments. What the piles hold
// (families, models, head conditions, springs...) is printed at the end.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include <rapidcheck.h>

#include "properties/piles.hpp"

namespace {

using quarn::test::Pile;
using quarn::test::SectionKind;
using quarn::test::SoilModel;

constexpr int kMaxIncrements = 500;  // the input's limit
constexpr int kMultiples = 4;        // the finest mesh the benchmark runs
constexpr int kGeneratorSize = 100;  // the size the properties reach; Pick ignores it

bool Nonlinear(const Pile& p) {
    for (const auto& L : p.layers)
        if (L.model != SoilModel::ElasticSubgrade) return true;
    for (const auto& s : p.sections)
        if (s.Has_Capacity()) return true;
    return false;
}

const char* Kind_Name(SectionKind k) {
    switch (k) {
    case SectionKind::Elastic: return "elastic pipe";
    case SectionKind::Tapered: return "tapered pipe";
    case SectionKind::ElasticPlastic: return "elastic-plastic pipe";
    case SectionKind::SteelPipe: return "steel pipe";
    case SectionKind::DrilledShaft: return "drilled shaft";
    case SectionKind::CasedShaft: return "cased shaft";
    case SectionKind::Prestressed: return "prestressed";
    case SectionKind::HPile: return "H pile";
    case SectionKind::Rolled: return "rolled shape";
    case SectionKind::UserCurve: return "user moment-curvature";
    }
    return "?";
}

// The deck with its fourth line (a blank title line) replaced by `line`.
std::string With_Line_4(const std::string& deck, const std::string& line) {
    std::size_t at = 0;
    for (int k = 0; k < 3; ++k) at = deck.find('\n', at) + 1;
    const std::size_t end = deck.find('\n', at);
    return deck.substr(0, at) + line + deck.substr(end);
}

void Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) {
        std::cerr << "cannot write " << path << "\n";
        std::exit(1);
    }
}

int Usage() {
    std::cerr << "usage: quarn-random-piles [--seed S] [--count N] FOLDER\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::uint64_t seed = 20261214;
    int count = 500;
    std::string folder;
    for (int k = 1; k < argc; ++k) {
        const std::string a = argv[k];
        if (a == "--seed" && k + 1 < argc) seed = std::strtoull(argv[++k], nullptr, 10);
        else if (a == "--count" && k + 1 < argc) count = std::atoi(argv[++k]);
        else if (!a.empty() && a[0] != '-' && folder.empty()) folder = a;
        else return Usage();
    }
    if (folder.empty() || count < 1) return Usage();
    // The generator reads a tolerance from the environment for the long
    // property runs; the benchmark sets its own tolerances.
    unsetenv("QUARN_PROPERTY_TOLERANCE");
    std::filesystem::create_directories(std::filesystem::path(folder) / "twins");

    rc::Random random(seed);
    std::map<std::string, int> held;  // what the piles hold, for the closing table
    int written = 0, linear = 0;
    while (written < count) {
        Pile p = quarn::test::Any_Pile()(random.split(), kGeneratorSize).value();
        if (!Nonlinear(p)) {
            ++linear;
            continue;
        }
        while (p.increments * kMultiples > kMaxIncrements) p.increments /= 2;
        ++written;
        char name[32];
        std::snprintf(name, sizeof name, "pile-%04d.qin", written);
        const std::string twin = std::string("twins/") + name;
        Write(std::filesystem::path(folder) / name, With_Line_4(quarn::test::Deck(p), "ITER twin=" + twin));
        Pile other = p;
        other.si = !p.si;
        Write(std::filesystem::path(folder) / twin, quarn::test::Deck(other));

        for (const auto& s : p.sections) ++held[std::string("section: ") + Kind_Name(s.kind)];
        for (const auto& L : p.layers) {
            char model[24];
            std::snprintf(model, sizeof model, "soil model %02d", int(L.model));
            ++held[model];
        }
        for (const auto& c : p.cases) ++held["head condition " + std::to_string(c.condition)];
        if (p.side_resistance > 0.0) ++held["side resistance"];
        if (!p.movement_depth.empty() || p.soil_movement != 0.0) ++held["soil movement"];
        if (!p.tip_shear.x.empty()) ++held["tip shear spring"];
        if (!p.tip_moment.x.empty()) ++held["tip moment spring"];
        if (!p.load_depth.empty()) ++held["distributed load"];
        if (p.pushover_to > 0.0) ++held["pushover"];
        if (p.si) ++held["SI units"];
    }
    std::cout << written << " nonlinear piles (seed " << seed << ") in " << folder << ", " << linear
              << " linear ones passed over\n";
    for (const auto& [what, n] : held) std::cout << "  " << what << ": " << n << "\n";
    return 0;
}
