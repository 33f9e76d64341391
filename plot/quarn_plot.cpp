// quarn-plot: draws the plot file of a run as one page: SVG, PDF or PNG.
//
//   quarn-plot [--format svg|pdf|png] PLOTFILE [OUTPUT]
//   quarn-plot --help
//
// The page goes to OUTPUT, or beside the plot file with its stem
// (problem.svg, problem.pdf...); the format is --format's, else OUTPUT's
// extension, else SVG. Its path is printed. It is written under a
// temporary name of its own in the same folder (made new, never through a
// link), flushed to the disk and renamed when complete, so a failed or
// refused drawing leaves no page half written and an earlier page as it
// was. A plot file that is empty, cut short or no plot file is refused with
// the line at fault: exit 2.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>
#include <cctype>

#include "cairo_writer.hpp"
#include "page.hpp"
#include "page_file.hpp"
#include "plot_file.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kRefused = 2;

constexpr const char* kUsage =
    "usage: quarn-plot [--format svg|pdf|png] PLOTFILE [OUTPUT]\n"
    "       quarn-plot --help\n"
    "\n"
    "Draws the plot file of a run (problem.plt, written by quarn-run beside the\n"
    "input) as one page and prints the page's path: for each completed load\n"
    "case the deflection, slope, moment, shear and soil reaction against depth,\n"
    "and the load cases together on common axes; the printed p-y curves; the\n"
    "sections' moment-curvature and EI-moment curves; the pushover, stiffness\n"
    "matrix, pile-length study and buckling trials where the run made them.\n"
    "\n"
    "The page is written to OUTPUT, or beside the plot file with its stem\n"
    "(problem.svg). Its format is --format's, else OUTPUT's extension (.svg,\n"
    ".pdf, .png), else SVG: an SVG opens in any web browser, a PDF has A4\n"
    "sheets, a PNG is one image. A plot file that is empty, cut short or not a\n"
    "plot file is refused with the line at fault (exit status 2).\n"
    "See docs/outputs.md, \"The picture of a run\".\n";

enum class Format { Svg, Pdf, Png, None };

Format Format_Named(std::string name) {
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (name == "svg") return Format::Svg;
    if (name == "pdf") return Format::Pdf;
    if (name == "png") return Format::Png;
    return Format::None;
}

int Refuse(const std::string& why) {
    std::cerr << "quarn-plot: " << why << "\n";
    return kRefused;
}

// An A4 sheet's height in page units (its width is kPageWidth).
constexpr double kA4Sheet = 1000.0 * 297.0 / 210.0;

int Run(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout << kUsage;
        return 0;
    }
    Format format = Format::None;
    std::vector<std::string> paths;
    for (int k = 1; k < argc; ++k) {
        const std::string a = argv[k];
        if (a == "--format" && k + 1 < argc) {
            format = Format_Named(argv[++k]);
            if (format == Format::None) return Refuse(std::string("--format ") + argv[k] + ": svg, pdf or png");
        } else if (a.rfind("--format=", 0) == 0) {
            format = Format_Named(a.substr(9));
            if (format == Format::None) return Refuse(a + ": svg, pdf or png");
        } else if (a.empty() || a[0] == '-') {
            std::cerr << kUsage;
            return kRefused;
        } else {
            paths.push_back(a);
        }
    }
    if (paths.empty() || paths.size() > 2) {
        std::cerr << kUsage;
        return kRefused;
    }
    const fs::path input = paths[0];
    fs::path output;
    if (paths.size() == 2) {
        output = paths[1];
        const std::string extension = output.extension().string();
        const Format named = extension.empty() ? Format::None : Format_Named(extension.substr(1));
        if (format == Format::None) format = named;
        if (format == Format::None)
            return Refuse(output.string() + ": the extension names no format (.svg, .pdf, .png); give --format");
    } else {
        if (format == Format::None) format = Format::Svg;
        output = input;
        output.replace_extension(format == Format::Svg ? ".svg" : format == Format::Pdf ? ".pdf" : ".png");
    }
    if (std::error_code ec; fs::equivalent(output, input, ec) || output == input)
        return Refuse(input.string() + ": a page would replace its own plot file");

    if (std::error_code ec; fs::is_directory(input, ec)) return Refuse("cannot read " + input.string() + ": a folder");
    std::ifstream in(input, std::ios::binary);
    if (!in) return Refuse("cannot read " + input.string() + ": " + std::strerror(errno));

    quarn_plot::PlotFile plot;
    quarn_plot::ReadError error;
    const bool read = quarn_plot::Read_Plot_File(in, plot, error);
    if (in.bad()) return Refuse("cannot read " + input.string() + ": " + std::strerror(errno));
    if (!read) return Refuse(input.string() + ", line " + std::to_string(error.line) + ": " + error.what);

    const std::string name = input.filename().string();
    const double height = quarn_plot::Page_Height(plot, name);
    if (height > quarn_plot::kMaxPageHeight)
        return Refuse(input.string() + ": its page would be " + std::to_string(long(height / kA4Sheet)) +
                      " A4 sheets long, more than any run's (" + std::to_string(plot.sections.size()) +
                      " sections, " + std::to_string(plot.cases.size()) + " load cases): not drawn");
    quarn_plot::PageFile file;
    std::string why;
    if (!file.Open(output, why)) return Refuse(why);
    const auto sink = [&file](const char* data, std::size_t size) { return file.Write(data, size); };
    if (format == Format::Svg) {
        const std::string page = quarn_plot::Draw_Page(plot, name);
        sink(page.data(), page.size());
    } else {
        const auto picture = format == Format::Pdf ? quarn_plot::PictureFormat::Pdf : quarn_plot::PictureFormat::Png;
        if (!quarn_plot::Write_Picture(plot, name, height, picture, sink, why)) {
            // A write that failed says why better than the surface.
            if (!file.Write_Failure().empty()) return Refuse(file.Write_Failure());
            return Refuse("cannot draw " + output.string() + ": " + why);
        }
    }
    if (!file.Commit(why)) return Refuse(why);
    std::cout << output.string() << "\n";
    return 0;
}

} // namespace

// No input may end the program on an exception: what runs out of memory or
// fails otherwise is refused, and the page file made is removed on the way.
int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc&) {
        return Refuse("out of memory: the page is not drawn");
    } catch (const std::exception& e) {
        return Refuse(std::string("the page is not drawn: ") + e.what());
    }
}
