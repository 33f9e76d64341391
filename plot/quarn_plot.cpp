// quarn-plot: draws the plot file of a run as one SVG page.
//
//   quarn-plot problem.plt
//   quarn-plot --help
//
// The page goes beside the plot file with its stem (problem.svg), and its
// path is printed. It is written under a temporary name in the same folder
// and renamed when complete, so a failed or refused drawing leaves no page
// half written and an earlier page as it was. A plot file that is empty,
// cut short or no plot file is refused with the line at fault: exit 2.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "page.hpp"
#include "plot_file.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kRefused = 2;

constexpr const char* kUsage =
    "usage: quarn-plot PLOTFILE\n"
    "       quarn-plot --help\n"
    "\n"
    "Draws the plot file of a run (problem.plt, written by quarn-run beside the\n"
    "input) as one SVG page beside it, with its stem (problem.svg), and prints\n"
    "the page's path: for each completed load case the deflection, slope,\n"
    "moment, shear and soil reaction against depth; the printed p-y curves; the\n"
    "sections' moment-curvature and EI-moment curves; the pushover, stiffness\n"
    "matrix, pile-length study and buckling trials where the run made them.\n"
    "The page opens in any web browser. A plot file that is empty, cut short\n"
    "or not a plot file is refused with the line at fault (exit status 2).\n"
    "See docs/outputs.md, \"The picture of a run\".\n";

int Refuse(const std::string& why) {
    std::cerr << "quarn-plot: " << why << "\n";
    return kRefused;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout << kUsage;
        return 0;
    }
    if (argc != 2 || argv[1][0] == '\0') {
        std::cerr << kUsage;
        return kRefused;
    }
    const fs::path input = argv[1];
    fs::path output = input;
    output.replace_extension(".svg");
    if (output == input) return Refuse(input.string() + ": a page would replace its own plot file");

    if (std::error_code ec; fs::is_directory(input, ec)) return Refuse("cannot read " + input.string() + ": a folder");
    std::ifstream in(input, std::ios::binary);
    if (!in) return Refuse("cannot read " + input.string() + ": " + std::strerror(errno));

    quarn_plot::PlotFile plot;
    quarn_plot::ReadError error;
    const bool read = quarn_plot::Read_Plot_File(in, plot, error);
    if (in.bad()) return Refuse("cannot read " + input.string() + ": " + std::strerror(errno));
    if (!read) return Refuse(input.string() + ", line " + std::to_string(error.line) + ": " + error.what);

    const std::string page = quarn_plot::Draw_Page(plot, input.filename().string());
    const fs::path temporary =
        output.parent_path() / ("." + output.filename().string() + "." + std::to_string(getpid()) + ".tmp");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << page;
        out.close();
        if (!out) {
            const int failed = errno;
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return Refuse("cannot write " + temporary.string() +
                          (failed != 0 ? ": " + std::string(std::strerror(failed)) : ""));
        }
    }
    if (std::rename(temporary.c_str(), output.c_str()) != 0) {
        const int failed = errno;
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return Refuse("cannot rename " + temporary.string() + " to " + output.string() + ": " + std::strerror(failed));
    }
    std::cout << output.string() << "\n";
    return 0;
}
