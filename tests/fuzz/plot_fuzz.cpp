// libFuzzer target of quarn-plot's reader and page. Each input is a plot
// file: it is either refused, at a line of the file and with a reason, or
// drawn as a page that is well-formed XML whose coordinates are all numbers,
// or refused as longer than any run's page.
// A failed check aborts, which libFuzzer reports as a crash with its input.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "page.hpp"
#include "plot/xml_elements.hpp"
#include "plot_file.hpp"

namespace {

void Check(bool ok, const char* what, const std::string& detail = {}) {
    if (ok) return;
    std::fprintf(stderr, "plot_fuzz: %s %s\n", what, detail.c_str());
    std::abort();
}

int Lines_Of(std::string_view text) {
    int n = 0;
    for (const char c : text) n += c == '\n';
    return n + (text.empty() || text.back() == '\n' ? 0 : 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    quarn_plot::PlotFile plot;
    quarn_plot::ReadError error;
    if (!quarn_plot::Read_Plot_File(text, plot, error)) {
        Check(!error.what.empty(), "a refusal without a reason");
        Check(error.line >= 1 && error.line <= Lines_Of(text) + 1, "a refusal at no line of the file",
              std::to_string(error.line));
        for (const char c : error.what) Check(c >= ' ' && c <= '~', "a refusal that is not printable", error.what);
        return 0;
    }
    // The name goes into the page as the file's does: any bytes. A page
    // longer than any run's is refused, as quarn-plot refuses it.
    const std::string name(text.substr(0, 16));
    if (quarn_plot::Page_Height(plot, name) > quarn_plot::kMaxPageHeight) return 0;
    const std::string page = quarn_plot::Draw_Page(plot, name);
    // What is drawn is bounded by the page: 50 MB is the most a page may be.
    Check(page.size() < std::size_t(50) << 20, "a page of", std::to_string(page.size()) + " bytes");
    std::vector<quarn::test::XmlElement> elements;
    std::string why;
    Check(quarn::test::Read_Xml(page, elements, why), "a page that is not well-formed XML:", why);
    for (const quarn::test::XmlElement& e : elements)
        for (const char* name : {"x", "y", "x1", "y1", "x2", "y2", "width", "height", "points", "transform"}) {
            const auto it = e.attributes.find(name);
            if (it == e.attributes.end()) continue;
            for (const char* bad : {"nan", "inf"})
                Check(it->second.find(bad) == std::string::npos, "a coordinate that is no number:", it->second);
        }
    return 0;
}
