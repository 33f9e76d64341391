// quarn-plot as a user runs it. Each example is run by the host, then drawn;
// the page must be well-formed XML whose polylines are the plot file's own
// numbers: one per node profile of each completed load case, per printed
// p-y curve, per section curve, per pushover, stiffness, length-study and
// buckling series, each a linear map of the values (within half a unit).
// The values are read from the plot file here by its labels and columns,
// apart from the program's reader. A plot file that is no plot file is
// refused with its line named, exit status 2, and no page left.
#include <cairo.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "plot/xml_elements.hpp"
#include "run_helper.hpp"

namespace quarn::test {
namespace {

namespace fs = std::filesystem;

using Points = std::vector<std::pair<double, double>>;

struct PlotRun {
    int status = -1;
    std::string out, err;
};

std::string Read_Text(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// cairo and its font library keep their caches to the end of a process:
// for a sanitizer build of quarn-plot, leaks of theirs are not the
// program's. The file of suppressions is the test process's own, removed at
// its end.
class LeakSuppressions {
public:
    LeakSuppressions()
        : path_(fs::temp_directory_path() / ("quarn-plot-lsan-" + std::to_string(::getpid()) + ".supp")) {
        std::ofstream(path_) << "leak:libfontconfig.so\nleak:libcairo.so\n";
    }
    ~LeakSuppressions() {
        std::error_code ignored;
        fs::remove(path_, ignored);
    }
    std::string Environment() const {
        return "LSAN_OPTIONS=print_suppressions=0:suppressions='" + path_.string() + "' ";
    }

private:
    fs::path path_;
};

// Runs quarn-plot with `arguments`, its outputs caught in `dir`; `shell`
// is run before it in the same shell (limits of its own).
PlotRun Run_Plot_Args(const std::vector<std::string>& arguments, const fs::path& dir, const std::string& shell = "") {
    static const LeakSuppressions suppressions;
    std::string command = shell + "exec env " + suppressions.Environment() + "'" + std::string(QUARN_PLOT) + "'";
    for (const std::string& a : arguments) command += " '" + a + "'";
    const fs::path out = dir / "plot.out", err = dir / "plot.err";
    const int raw = std::system(("(" + command + ") >'" + out.string() + "' 2>'" + err.string() + "'").c_str());
    PlotRun r;
    r.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = Read_Text(out);
    r.err = Read_Text(err);
    fs::remove(out);
    fs::remove(err);
    return r;
}

// Runs quarn-plot with `argument`, its outputs caught in `dir`.
PlotRun Run_Plot(const std::string& argument, const fs::path& dir) { return Run_Plot_Args({argument}, dir); }

// ---- the series a page must draw, read from the plot file ------------------

std::vector<double> Fields_Before_Label(const std::string& line) {
    std::istringstream in(line.substr(0, line.find("Line ")));
    std::vector<double> v;
    for (std::string w; in >> w;) v.push_back(std::stod(w));
    return v;
}

bool Starts(const std::string& label, const char* prefix) { return label.rfind(prefix, 0) == 0; }

// Every series by the key its polyline's data- attributes make (see
// Key_Of), as (x, y) values of the file.
std::map<std::string, Points> Expected_Series(const std::vector<std::string>& plot) {
    std::map<std::string, Points> s;
    int case_number = 0, curve = 0, header_line = 0;
    bool in_buckling = false;
    for (std::size_t n = 0; n < plot.size(); ++n) {
        const std::string& line = plot[n];
        const std::string label = line.substr(std::min(line.find("Line "), line.size()));
        const std::vector<double> v = Fields_Before_Label(line);
        const std::string c = std::to_string(case_number);
        // Only a completed case has nodes (Line 10; a pushover step's are
        // Line 10po) and a length study.
        if (Starts(label, "Line 9a:")) {
            case_number = int(v[0]);
        } else if (Starts(label, "Line 10(")) {
            const char* names[] = {"deflection", "slope", "moment", "shear", "soil-reaction"};
            for (int q = 0; q < 5; ++q) s[std::string(names[q]) + "|case=" + c].emplace_back(v[std::size_t(q + 1)], v[0]);
        } else if (Starts(label, "Line 7:") && v[1] > 0) {
            ++curve;
        } else if (Starts(label, "Line 8(")) {
            s["p-y|" + std::to_string(curve)].emplace_back(v[0], v[1]);
        } else if (Starts(label, "Line 4") && v.size() >= 1) {
            header_line = int(n + 1);
        } else if (Starts(label, "Line 5")) {
            const std::string h = std::to_string(header_line);
            s["moment-curvature|" + h + "|moment"].emplace_back(v[2], v[0]);
            s["moment-curvature|" + h + "|ei"].emplace_back(v[0], v[1]);
        } else if (Starts(label, "Line 12:")) {
            s["length-study|case=" + c].emplace_back(v[0], v[1]);
        } else if (label.find("Line 15:") != std::string::npos) {
            s["stiffness|K22"].emplace_back(v[0], v[2]);
            s["stiffness|K23"].emplace_back(v[1], v[3]);
            s["stiffness|K32"].emplace_back(v[0], v[4]);
            s["stiffness|K33"].emplace_back(v[1], v[5]);
        } else if (Starts(label, "Line 17:")) {
            const std::string head = v[1] == 4 ? "pinned" : "fixed";
            s["pushover|" + head + "|head-shear"].emplace_back(v[2], v[3]);
            s["pushover|" + head + "|max-moment"].emplace_back(v[2], v[4]);
        } else if (Starts(label, "Line 17a: Num. Buckling")) {
            in_buckling = true;
        } else if (Starts(label, "Line 18:") && in_buckling) {
            s["buckling"].emplace_back(v[1], v[0]);
        }
    }
    return s;
}

std::string Key_Of(const XmlElement& e) {
    const auto a = [&](const char* name) {
        const auto it = e.attributes.find(name);
        return it == e.attributes.end() ? std::string("?") : it->second;
    };
    const std::string q = a("data-quantity");
    if (q == "p-y") return q + "|" + a("data-curve");
    if (q == "moment-curvature") return q + "|" + a("data-curve-line") + "|" + a("data-y");
    if (q == "pushover") return q + "|" + a("data-head") + "|" + a("data-y");
    if (q == "stiffness") return q + "|" + a("data-term");
    if (q == "buckling") return q;
    return q + "|case=" + a("data-case");
}

Points Points_Of(const std::string& text) {
    Points p;
    std::istringstream in(text);
    for (std::string pair; in >> pair;) {
        const auto comma = pair.find(',');
        p.emplace_back(std::stod(pair.substr(0, comma)), std::stod(pair.substr(comma + 1)));
    }
    return p;
}

// The largest distance of the page coordinates from the line through the
// page coordinates of the smallest and largest value, along one axis.
double Off_Line(const std::vector<double>& values, const std::vector<double>& page) {
    const auto lo = std::min_element(values.begin(), values.end()) - values.begin();
    const auto hi = std::max_element(values.begin(), values.end()) - values.begin();
    double off = 0.0;
    for (std::size_t k = 0; k < values.size(); ++k) {
        const double expected = values[std::size_t(hi)] == values[std::size_t(lo)]
                                    ? page[std::size_t(lo)]
                                    : page[std::size_t(lo)] + (values[k] - values[std::size_t(lo)]) /
                                                                  (values[std::size_t(hi)] - values[std::size_t(lo)]) *
                                                                  (page[std::size_t(hi)] - page[std::size_t(lo)]);
        off = std::max(off, std::abs(page[k] - expected));
    }
    return off;
}

// The sign of the page's change from the smallest value to the largest
// (0 when the values do not change).
int Direction(const std::vector<double>& values, const std::vector<double>& page) {
    const auto lo = std::size_t(std::min_element(values.begin(), values.end()) - values.begin());
    const auto hi = std::size_t(std::max_element(values.begin(), values.end()) - values.begin());
    if (values[hi] == values[lo]) return 0;
    return page[hi] > page[lo] ? 1 : page[hi] < page[lo] ? -1 : 0;
}

// The plot area of a panel, as its frame rectangle gives it.
struct Frame {
    double x, y, w, h;
};

// The frame that holds page point p (its edges included, within half a unit).
const Frame* Frame_Of(const std::vector<Frame>& frames, const std::pair<double, double>& p) {
    for (const Frame& f : frames)
        if (p.first >= f.x - 0.5 && p.first <= f.x + f.w + 0.5 && p.second >= f.y - 0.5 && p.second <= f.y + f.h + 0.5)
            return &f;
    return nullptr;
}

struct Example {
    const char* file;
    int profiles;  // node-profile polylines: five per completed load case
    int py_curves;
    bool pushover;
};

void PrintTo(const Example& e, std::ostream* os) { *os << e.file; }

const Example kExamples[] = {
    {"elastic_pile.qin", 25, 0, false},
    {"drilled_shaft_clay_sand.qin", 10, 4, false},
    {"steel_pipe_pushover_buckling.qin", 5, 0, true},
    {"steel_pipe_si.qin", 10, 0, false},
    {"lrfd_drilled_shaft.qin", 20, 0, false},
    {"steel_pipe_stiffness_matrix.qin", 10, 0, false},
    {"rock_socket_weak_rock.qin", 10, 0, false},
    {"soft_clay_stiffness_alternates.qin", 5, 0, false},
};

class DrawnExample : public ::testing::TestWithParam<Example> {};

TEST_P(DrawnExample, PolylinesAreThePlotFilesNumbersMappedLinearly) {
    const Example& e = GetParam();
    TempDir dir;
    const fs::path input = dir.path() / e.file;
    fs::copy_file(fs::path(QUARN_EXAMPLES_DIR) / e.file, input);
    Run_Host(input, dir.path() / "host.out");
    const fs::path plt = fs::path(input).replace_extension(".plt");
    const fs::path svg = fs::path(input).replace_extension(".svg");
    const PlotRun run = Run_Plot(plt.string(), dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, svg.string() + "\n");
    EXPECT_EQ(run.err, "");
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();

    std::vector<XmlElement> elements;
    std::string error;
    ASSERT_TRUE(Read_Xml(Read_Text(svg), elements, error)) << error;
    ASSERT_FALSE(elements.empty());
    EXPECT_EQ(elements[0].name, "svg");

    std::map<std::string, Points> expected = Expected_Series(Read_Lines(plt));
    std::vector<Frame> frames;
    for (const XmlElement& r : elements)
        if (r.name == "rect" && r.attributes.count("class") && r.attributes.at("class") == "frame")
            frames.push_back({std::stod(r.attributes.at("x")), std::stod(r.attributes.at("y")),
                              std::stod(r.attributes.at("width")), std::stod(r.attributes.at("height"))});
    ASSERT_FALSE(frames.empty());
    std::map<std::string, int> drawn, together;
    int profiles = 0, py = 0, pushover = 0;
    for (const XmlElement& p : elements) {
        if (p.name != "polyline") continue;
        const std::string key = Key_Of(p);
        const std::string q = p.attributes.at("data-quantity");
        if (q == "buckling-fit") continue;  // a curve of the fit, not of the file's values: below
        // The cases on common axes draw each profile once more.
        const bool in_common = p.attributes.count("data-view") && p.attributes.at("data-view") == "together";
        ++(in_common ? together : drawn)[key];
        profiles += p.attributes.count("data-case") && q != "length-study" && !in_common;
        py += q == "p-y";
        pushover += q == "pushover";
        ASSERT_TRUE(expected.count(key)) << "a polyline of no series of the file: " << key;
        const Points& values = expected[key];
        const Points page = Points_Of(p.attributes.at("points"));
        ASSERT_EQ(page.size(), values.size()) << key;
        std::vector<double> vx, vy, px, py_;
        for (std::size_t k = 0; k < page.size(); ++k) {
            vx.push_back(values[k].first);
            vy.push_back(values[k].second);
            px.push_back(page[k].first);
            py_.push_back(page[k].second);
        }
        EXPECT_LT(Off_Line(vx, px), 0.5) << key << " across";
        EXPECT_LT(Off_Line(vy, py_), 0.5) << key << " down";
        // Direction: values grow to the right; depths grow downward, every
        // other value upward.
        const bool depth = p.attributes.count("data-y") && p.attributes.at("data-y") == "depth";
        const auto varies = [](const std::vector<double>& v) {
            return *std::min_element(v.begin(), v.end()) < *std::max_element(v.begin(), v.end());
        };
        EXPECT_EQ(Direction(vx, px), varies(vx) ? 1 : 0) << key << " across";
        EXPECT_EQ(Direction(vy, py_), varies(vy) ? (depth ? 1 : -1) : 0) << key << " down";
        // Scale: the curve lies in the frame of its panel, and a depth of 0
        // (the pile head) and a value of 0 at the origin sit on its edges.
        const Frame* f = Frame_Of(frames, page[0]);
        ASSERT_NE(f, nullptr) << key << ": a curve outside every frame";
        for (const auto& [x, y] : page) {
            EXPECT_GE(x, f->x - 0.5) << key;
            EXPECT_LE(x, f->x + f->w + 0.5) << key;
            EXPECT_GE(y, f->y - 0.5) << key;
            EXPECT_LE(y, f->y + f->h + 0.5) << key;
        }
        if (depth && vy[0] == 0.0) {
            EXPECT_NEAR(py_[0], f->y, 0.5) << key << ": the head's depth";
        }
        if (q == "p-y" && vx[0] == 0.0 && vy[0] == 0.0) {
            EXPECT_NEAR(px[0], f->x, 0.5) << key << ": the origin";
            EXPECT_NEAR(py_[0], f->y + f->h, 0.5) << key << ": the origin";
        }
    }
    for (const auto& [key, values] : expected) EXPECT_EQ(drawn[key], 1) << key;
    for (const auto& [key, count] : together) EXPECT_EQ(count, 1) << key;
    // Two completed cases or more are drawn together as well.
    EXPECT_EQ(together.size(), std::size_t(e.profiles >= 10 ? e.profiles : 0));
    EXPECT_EQ(profiles, e.profiles);
    EXPECT_EQ(py, e.py_curves);
    EXPECT_EQ(pushover > 0, e.pushover);
}

INSTANTIATE_TEST_SUITE_P(QuarnPlot, DrawnExample, ::testing::ValuesIn(kExamples),
                         [](const ::testing::TestParamInfo<Example>& param) {
                             std::string name = param.param.file;
                             name = name.substr(0, name.find('.'));
                             name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
                             return name;
                         });

// The picture of docs/outputs.md is such a page: it parses, and holds the
// curves its text names.
TEST(QuarnPlot, TheGuidesPictureIsAPageOfItsExample) {
    std::vector<XmlElement> elements;
    std::string error;
    ASSERT_TRUE(Read_Xml(Read_Text(fs::path(QUARN_DOCS_DIR) / "plot-example.svg"), elements, error)) << error;
    std::map<std::string, int> curves;
    for (const XmlElement& e : elements)
        if (e.name == "polyline") ++curves[e.attributes.at("data-quantity")];
    for (const char* q : {"deflection", "slope", "moment", "shear", "soil-reaction", "buckling"})
        EXPECT_EQ(curves[q], 1) << q;
    EXPECT_EQ(curves["pushover"], 4);  // head shear and largest moment, pinned and fixed
    EXPECT_GT(curves["moment-curvature"], 0);
}

// Runs an example of examples/ in dir through the host: its plot file.
fs::path Run_Example(const TempDir& dir, const char* file) {
    const fs::path input = dir.path() / file;
    fs::copy_file(fs::path(QUARN_EXAMPLES_DIR) / file, input);
    Run_Host(input, dir.path() / "host.out");
    return fs::path(input).replace_extension(".plt");
}

// The buckling panel draws the trials, the hyperbola of Line 17a's a and b
// through the first trial, the capacity of Line 17a and, apart, the fit's
// asymptote thrust(1) + 1/a; its deflection axis is the trials' range.
TEST(QuarnPlot, TheBucklingPanelShowsTheCapacityAndTheFitApart) {
    TempDir dir;
    const fs::path plt = Run_Example(dir, "steel_pipe_pushover_buckling.qin");
    ASSERT_EQ(Run_Plot(plt.string(), dir.path()).status, 0);
    double capacity = 0, a = 0, b = 0;
    Points trials;
    bool in_buckling = false;
    for (const std::string& line : Read_Lines(plt)) {
        const std::vector<double> v = Fields_Before_Label(line);
        if (line.find("Line 17a: Num. Buckling") != std::string::npos) {
            in_buckling = true;
            capacity = v[1], a = v[2], b = v[3];
        } else if (in_buckling && line.find("Line 18:") != std::string::npos) {
            trials.emplace_back(v[1], v[0]);
        }
    }
    ASSERT_GE(trials.size(), 3u);
    ASSERT_GT(a, 0.0);
    std::vector<XmlElement> elements;
    std::string error;
    ASSERT_TRUE(Read_Xml(Read_Text(fs::path(plt).replace_extension(".svg")), elements, error)) << error;
    Points trial_page, fit_page;
    std::string legends;
    for (const XmlElement& e : elements) {
        if (e.name == "text" && e.attributes.count("class") && e.attributes.at("class") == "legend") legends += e.text + "\n";
        if (e.name != "polyline") continue;
        const std::string q = e.attributes.at("data-quantity");
        if (q == "buckling") trial_page = Points_Of(e.attributes.at("points"));
        if (q == "buckling-fit") fit_page = Points_Of(e.attributes.at("points"));
    }
    ASSERT_EQ(trial_page.size(), trials.size());
    ASSERT_GE(fit_page.size(), 2u);
    // The page's linear map, from the first and last trial.
    const std::size_t n = trials.size() - 1;
    const auto value = [&](double page, double p0, double p1, double v0, double v1) {
        return v0 + (page - p0) / (p1 - p0) * (v1 - v0);
    };
    const double t1 = trials[0].second, y1 = trials[0].first;
    for (const auto& [px, py] : fit_page) {
        const double y = value(px, trial_page[0].first, trial_page[n].first, trials[0].first, trials[n].first);
        const double t = value(py, trial_page[0].second, trial_page[n].second, trials[0].second, trials[n].second);
        const double u = y - y1;
        const double expected = u / (b + a * u) + t1;
        EXPECT_NEAR(t, expected, 0.01 * std::abs(trials[n].second - trials[0].second)) << "at y = " << y;
    }
    // The deflection axis starts near the smallest trial, not at zero.
    const double left = value(90.0, trial_page[0].first, trial_page[n].first, trials[0].first, trials[n].first);
    EXPECT_GT(left, 0.5 * trials[0].first);
    const auto four = [](double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%.3E", v);
        std::string s = text;
        return s;
    };
    EXPECT_NE(legends.find("buckling capacity (Line 17a), " + four(capacity) + " lb"), std::string::npos) << legends;
    EXPECT_NE(legends.find("asymptote of the fit, " + four(t1 + 1.0 / a) + " lb"), std::string::npos) << legends;
    EXPECT_EQ(legends.find("fitted buckling capacity"), std::string::npos);
}

// Texts of the page's rows, by class.
std::vector<std::string> Texts_Of(const std::vector<XmlElement>& elements, const std::string& css) {
    std::vector<std::string> t;
    for (const XmlElement& e : elements)
        if (e.name == "text" && e.attributes.count("class") && e.attributes.at("class") == css) t.push_back(e.text);
    return t;
}

std::vector<XmlElement> Drawn_Example(const TempDir& dir, const char* file, std::vector<std::string>& plot) {
    const fs::path plt = Run_Example(dir, file);
    EXPECT_EQ(Run_Plot(plt.string(), dir.path()).status, 0);
    plot = Read_Lines(plt);
    std::vector<XmlElement> elements;
    std::string error;
    EXPECT_TRUE(Read_Xml(Read_Text(fs::path(plt).replace_extension(".svg")), elements, error)) << error;
    return elements;
}

// An SI run shows deflections in mm, and a free head's moment, a rounding
// of the solution far below the moments down the pile, as 0.
TEST(QuarnPlot, TitlesShowTheHeadsLoadsAndSIDeflectionsInMillimetres) {
    TempDir dir;
    std::vector<std::string> plot;
    const std::vector<XmlElement> elements = Drawn_Example(dir, "steel_pipe_si.qin", plot);
    double head_y = 0, head_m = 0, largest_m = 0;
    bool first = true;
    for (const std::string& line : plot)
        if (line.find("Line 9a:") != std::string::npos && !first) {
            break;
        } else if (line.find("Line 10(") != std::string::npos) {
            const std::vector<double> v = Fields_Before_Label(line);
            if (first) head_y = v[1], head_m = v[3];
            first = false;
            largest_m = std::max(largest_m, std::abs(v[3]));
        }
    ASSERT_GT(largest_m, 1e6 * std::abs(head_m));  // the example's first case has a free head
    const std::vector<std::string> rows = Texts_Of(elements, "row-title");
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[0], "The load cases on common axes");
    char deflection[32];
    std::snprintf(deflection, sizeof deflection, "%.4g mm", head_y * 1000.0);
    EXPECT_NE(rows[1].find("moment M = 0 kN-m"), std::string::npos) << rows[1];
    EXPECT_NE(rows[1].find(std::string("deflection y = ") + deflection), std::string::npos) << rows[1];
    bool mm_axis = false;
    for (const std::string& t : Texts_Of(elements, "axis-title")) mm_axis = mm_axis || t == "Deflection y, mm";
    EXPECT_TRUE(mm_axis);
}

// An LRFD run's cases are its combinations, drawn together. The moment
// panels draw no capacity line: the plot file does not say which thrust a
// combination carries. The section's panels give each thrust's nominal
// moment capacity (Line 4acd, in-kips) in their legend.
TEST(QuarnPlot, CombinationsTogetherAndTheSectionsCapacityAtEachThrust) {
    TempDir dir;
    std::vector<std::string> plot;
    const std::vector<XmlElement> elements = Drawn_Example(dir, "lrfd_drilled_shaft.qin", plot);
    const std::vector<std::string> rows = Texts_Of(elements, "row-title");
    EXPECT_EQ(rows.at(0), "The LRFD combinations on common axes");
    EXPECT_EQ(rows.at(1).rfind("LRFD combination 1 - at the pile head", 0), 0u) << rows.at(1);
    std::string legends;
    for (const std::string& t : Texts_Of(elements, "legend")) legends += t + "\n";
    int thrusts = 0;
    for (const std::string& line : plot) {
        if (line.find("Line 4acd") == std::string::npos) continue;
        const std::vector<double> v = Fields_Before_Label(line);
        // Four significant digits, written plainly below 100000 in-kips.
        ASSERT_LT(v[2], 1e5);
        char rounded[32], text[64];
        std::snprintf(rounded, sizeof rounded, "%.3e", v[2]);
        std::snprintf(text, sizeof text, ", capacity %.6g in-kips\n", std::atof(rounded));
        EXPECT_NE(legends.find(text), std::string::npos) << text << legends;
        ++thrusts;
    }
    EXPECT_GT(thrusts, 1);
    EXPECT_EQ(legends.find("nominal moment capacity"), std::string::npos) << legends;
    for (const XmlElement& e : elements)
        EXPECT_FALSE(e.name == "line" && e.attributes.count("class") && e.attributes.at("class") == "capacity");
}

// The same page as a PDF of A4 sheets and as a PNG image, by the option or
// by the output's extension.
TEST(QuarnPlot, WritesPdfAndPngByOptionOrExtension) {
    TempDir dir;
    const fs::path plt = Run_Example(dir, "steel_pipe_pushover_buckling.qin");
    const auto run_with = [&](const std::vector<std::string>& args) {
        const PlotRun run = Run_Plot_Args(args, dir.path());
        return std::pair{run.status, run.out + run.err};
    };
    const fs::path pdf = dir.path() / "page.pdf";
    auto [status, out] = run_with({plt.string(), pdf.string()});
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(out, pdf.string() + "\n");
    const std::string pdf_text = Read_Text(pdf);
    EXPECT_EQ(pdf_text.rfind("%PDF-", 0), 0u);
    // A4 in points, and the page too long for one sheet on two.
    EXPECT_NE(pdf_text.find("/MediaBox [ 0 0 595.2756 841.8898 ]"), std::string::npos);
    EXPECT_NE(pdf_text.find("/Count 2"), std::string::npos);

    std::tie(status, out) = run_with({"--format", "png", plt.string()});
    ASSERT_EQ(status, 0) << out;
    const fs::path png = fs::path(plt).replace_extension(".png");
    EXPECT_EQ(out, png.string() + "\n");
    const std::string image = Read_Text(png);
    ASSERT_GT(image.size(), 24u);
    EXPECT_EQ(image.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    const auto big_endian = [&](std::size_t at) {
        return (unsigned(static_cast<unsigned char>(image[at])) << 24) |
               (unsigned(static_cast<unsigned char>(image[at + 1])) << 16) |
               (unsigned(static_cast<unsigned char>(image[at + 2])) << 8) | unsigned(static_cast<unsigned char>(image[at + 3]));
    };
    EXPECT_EQ(big_endian(16), 1600u);  // the page's 1000 units across
    EXPECT_GT(big_endian(20), 1600u);

    std::tie(status, out) = run_with({plt.string(), (dir.path() / "page.txt").string()});
    EXPECT_EQ(status, 2);
    EXPECT_NE(out.find("names no format"), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(dir.path() / "page.txt"));
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

// The printed p-y curves share one deflection axis. In the drilled shaft
// example the clay's curves at 5 and 15 ft reach 9 in and the sand's at 25
// and 40 ft 1.89 in, less than a quarter: the page says that two curves are
// drawn small. Printed at the clay's depths alone, the curves are alike and
// the page says nothing.
TEST(QuarnPlot, APyPanelWhoseCurvesDifferSaysTheyShareOneAxis) {
    const std::string example = Read_Text(fs::path(QUARN_EXAMPLES_DIR) / "drilled_shaft_clay_sand.qin");
    const std::string depths = "DEPTHS OF PRINTED P-Y CURVES\n4\n1 5.0\n2 15.0\n3 25.0\n4 40.0\n";
    ASSERT_NE(example.find(depths), std::string::npos);
    std::string clay_only = example;
    clay_only.replace(clay_only.find(depths), depths.size(), "DEPTHS OF PRINTED P-Y CURVES\n2\n1 5.0\n2 15.0\n");
    const struct {
        std::string deck;
        const char* note;  // nullptr: no note
    } cases[] = {
        {example, "One deflection axis for all curves, set by the longest (z = 5 ft, to y = 9 in): 2 curves end "
                  "within a quarter of it; the report's p-y tables give each in full."},
        {clay_only, nullptr},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const fs::path input = dir.path() / "shaft.qin";
        std::ofstream(input) << c.deck;
        Run_Host(input, dir.path() / "host.out");
        const PlotRun run = Run_Plot((dir.path() / "shaft.plt").string(), dir.path());
        ASSERT_EQ(run.status, 0) << run.err;
        std::vector<XmlElement> elements;
        std::string error;
        ASSERT_TRUE(Read_Xml(Read_Text(dir.path() / "shaft.svg"), elements, error)) << error;
        int notes = 0, found = 0;
        for (const XmlElement& e : elements) {
            if (e.name != "text" || e.text.rfind("One deflection axis", 0) != 0) continue;
            ++notes;
            found += c.note != nullptr && e.text == c.note;
        }
        EXPECT_EQ(notes, c.note ? 1 : 0);
        EXPECT_EQ(found, c.note ? 1 : 0);
    }
}

// ---- long pages, many curves, files cut short -------------------------------

fs::path Fixture(const char* name) { return fs::path(QUARN_FIXTURES_DIR) / "plot" / name; }

// Draws `plt` (copied into dir) as SVG: its elements.
std::vector<XmlElement> Drawn_Fixture(const TempDir& dir, const fs::path& plt) {
    const fs::path copy = dir.path() / plt.filename();
    if (!fs::exists(copy)) fs::copy_file(plt, copy);
    const PlotRun run = Run_Plot(copy.string(), dir.path());
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<XmlElement> elements;
    std::string error;
    EXPECT_TRUE(Read_Xml(Read_Text(fs::path(copy).replace_extension(".svg")), elements, error)) << error;
    return elements;
}

std::vector<Frame> Frames_Of(const std::vector<XmlElement>& elements) {
    std::vector<Frame> frames;
    for (const XmlElement& r : elements)
        if (r.name == "rect" && r.attributes.count("class") && r.attributes.at("class") == "frame")
            frames.push_back({std::stod(r.attributes.at("x")), std::stod(r.attributes.at("y")),
                              std::stod(r.attributes.at("width")), std::stod(r.attributes.at("height"))});
    return frames;
}

// A PNG read back by cairo: its size and the grey level (0 black, 255
// white) of a pixel.
class Image {
public:
    explicit Image(const fs::path& png) : s_(cairo_image_surface_create_from_png(png.c_str())) {
        if (cairo_surface_status(s_) != CAIRO_STATUS_SUCCESS) return;
        width = cairo_image_surface_get_width(s_);
        height = cairo_image_surface_get_height(s_);
        stride_ = cairo_image_surface_get_stride(s_);
        data_ = cairo_image_surface_get_data(s_);
    }
    // cairo's static caches are let go as well: the test process uses cairo
    // for nothing else, and a leak check at its end is of the tests' own.
    ~Image() {
        cairo_surface_destroy(s_);
        cairo_debug_reset_static_data();
    }
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    double At(int x, int y) const {
        std::uint32_t px;
        std::memcpy(&px, data_ + std::size_t(y) * std::size_t(stride_) + std::size_t(x) * 4, 4);
        return (((px >> 16) & 255) + ((px >> 8) & 255) + (px & 255)) / 3.0;
    }

    int width = 0, height = 0;

private:
    cairo_surface_t* s_;
    int stride_ = 0;
    const unsigned char* data_ = nullptr;
};

// Where a stroke of the frame lies in the image: along a run of pixels
// (from `from` to `to` along the edge), the row (or column) within 6 pixels
// of `at` that is darkest on average, as its centre (+ 0.5).
double Darkest(const Image& image, bool horizontal, double at, double from, double to) {
    double best = 1e9, where = -1.0;
    for (int k = int(std::floor(at)) - 6; k <= int(std::floor(at)) + 6; ++k) {
        if (k < 0 || k >= (horizontal ? image.height : image.width)) continue;
        double sum = 0.0;
        int n = 0;
        for (int j = int(from); j < int(to); ++j) {
            sum += horizontal ? image.At(j, k) : image.At(k, j);
            ++n;
        }
        if (n > 0 && sum / n < best) {
            best = sum / n;
            where = k + 0.5;
        }
    }
    return where;
}

// Every panel frame of a PNG is where the SVG of the same file puts it,
// scaled to the image, within a pixel: down to the foot of a long page, one
// too tall for the PNG's full scale (sixty sections, 30,000 pixels), and a
// page of twelve cases and an example at full scale.
TEST(QuarnPlot, APngsStrokesSitWhereTheSvgPutsThem) {
    TempDir examples;
    const fs::path elastic_pile = Run_Example(examples, "elastic_pile.qin");
    for (const fs::path& plt : {Fixture("sixty_sections.plt"), Fixture("twelve_cases.plt"), elastic_pile}) {
        TempDir dir;
        const std::string file = plt.filename().string();
        const std::vector<Frame> frames = Frames_Of(Drawn_Fixture(dir, plt));
        ASSERT_GT(frames.size(), 10u) << file;
        const fs::path png = dir.path() / "page.png";
        const PlotRun run = Run_Plot_Args({(dir.path() / file).string(), png.string()}, dir.path());
        ASSERT_EQ(run.status, 0) << run.err;
        const Image image(png);
        ASSERT_GT(image.width, 0) << file;
        const double s = image.width / 1000.0;
        int checked = 0;
        for (const Frame& f : frames) {
            const double x0 = f.x * s, x1 = (f.x + f.w) * s, y0 = f.y * s, y1 = (f.y + f.h) * s;
            const double mx0 = x0 + 0.25 * (x1 - x0), mx1 = x1 - 0.25 * (x1 - x0);
            const double my0 = y0 + 0.25 * (y1 - y0), my1 = y1 - 0.25 * (y1 - y0);
            EXPECT_NEAR(Darkest(image, true, y0, mx0, mx1), y0, 1.0) << file << ": the top of the frame at y " << f.y;
            EXPECT_NEAR(Darkest(image, true, y1, mx0, mx1), y1, 1.0) << file << ": the foot of the frame at y " << f.y;
            EXPECT_NEAR(Darkest(image, false, x0, my0, my1), x0, 1.0) << file << ": the left of the frame at y " << f.y;
            EXPECT_NEAR(Darkest(image, false, x1, my0, my1), x1, 1.0) << file << ": the right of the frame at y " << f.y;
            ++checked;
        }
        EXPECT_EQ(checked, int(frames.size()));
    }
}

// A plot file of 1,000 sections and 1,000 load cases of one node each,
// every value in range: far more than a run writes. As SVG, PDF and PNG it
// is refused with a message, and no page is left.
TEST(QuarnPlot, APageLongerThanAnyRunsIsRefused) {
    TempDir dir;
    std::string text = "    0    1    0 Line 1 : i_Analysis_Type, IUNITS, ib_ComputeKmatrix_1T0F\n"
                       " 1000 Line 2 : Total number of sections\n";
    for (int k = 1; k <= 1000; ++k)
        text += "    1 Line 3a : thrusts\n    1  1.0E+02  5.0E+03 Line 4acd : header\n"
                "  1.0E+03  2.0E+06  5.0E-04 Line 5acd : point\n";
    text += "    0 Line 6 : number of output p-y curves\n 1000    1    1 Line 9:  No. loads, No. nodes, iunits\n";
    for (int k = 1; k <= 1000; ++k)
        text += "   " + std::to_string(k) + "    1 Line 9a: case\n  0.0  1.0E-01  1.0E-03  1.0E+05  1.0E+04  1.0E+02  3.0E+10  0 "
                "Line 10(  1) : node\n    0 Line 11: Num. points\n";
    text += "    0    0    0 Line 16: pushover\n    0  0.0  0.0 Line 18: buckling\n";
    const fs::path plt = dir.path() / "huge.plt";
    Write_File(plt, text);
    for (const char* format : {"svg", "pdf", "png"}) {
        const PlotRun run = Run_Plot_Args({"--format", format, plt.string()}, dir.path());
        EXPECT_EQ(run.status, 2) << format;
        EXPECT_NE(run.err.find("A4 sheets long, more than any run's (1000 sections, 1000 load cases): not drawn"),
                  std::string::npos)
            << format << ": " << run.err;
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) ++files;
        EXPECT_EQ(files, 1u) << format;
    }
}

// Colour distance of two "#rrggbb" colours (0 to 441).
double Colour_Distance(const std::string& a, const std::string& b) {
    const auto rgb = [](std::string c) {
        if (c.size() == 4) c = {'#', c[1], c[1], c[2], c[2], c[3], c[3]};
        const long n = std::strtol(c.c_str() + 1, nullptr, 16);
        return std::array<double, 3>{double((n >> 16) & 255), double((n >> 8) & 255), double(n & 255)};
    };
    const auto p = rgb(a), q = rgb(b);
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

// Within each panel: at most 40 curves, no two of the same colour and
// dashes, and none dashed or dotted in a colour near a reference line's
// (the ground brown #8b5a2b, a mark's red #b00, the asymptote's grey #555),
// each of which is dashed or dotted. The files: twelve cases (the twelfth
// was red dashed like a capacity line), a section of 41 thrusts (the 41st
// was solid blue like the first), 100 cases of soil reaction, which have a
// ground line (the 16th was brown dashed like it), and the examples.
TEST(QuarnPlot, EveryCurveOfAPanelLooksUnlikeAnyOtherAndUnlikeItsReferenceLines) {
    TempDir dir;
    std::string hundred = "    0    1    0 Line 1 : i_Analysis_Type, IUNITS, ib_ComputeKmatrix_1T0F\n"
                          "    1 Line 2 : Total number of sections\n    0 Line 6 : number of output p-y curves\n"
                          "  100    3    1 Line 9:  No. loads, No. nodes, iunits\n";
    for (int k = 1; k <= 100; ++k) {
        const std::string y = std::to_string(0.01 * k);
        hundred += "   " + std::to_string(k) + "    1 Line 9a: case\n" +
                   "  0.0  " + y + "  -1.0E-03  0.0  1.0E+04  0.0  3.0E+10  0 Line 10(  1) : node\n" +
                   "  1.2E+02  " + y + "  -1.0E-03  1.0E+05  5.0E+03  -2.0E+02  3.0E+10  0 Line 10(  2) : node\n" +
                   "  2.4E+02  0.0  0.0  0.0  0.0  1.0E+01  3.0E+10  0 Line 10(  3) : node\n" +
                   "    0 Line 11: Num. points\n";
    }
    hundred += "    0    0    0 Line 16: pushover\n    0  0.0  0.0 Line 18: buckling\n";
    Write_File(dir.path() / "hundred.plt", hundred);
    std::vector<std::pair<std::string, std::vector<XmlElement>>> pages;
    for (const char* file : {"twelve_cases.plt", "forty_one_thrusts.plt"})
        pages.emplace_back(file, Drawn_Fixture(dir, Fixture(file)));
    pages.emplace_back("hundred.plt", Drawn_Fixture(dir, dir.path() / "hundred.plt"));
    for (const char* example : {"lrfd_drilled_shaft.qin", "steel_pipe_pushover_buckling.qin", "elastic_pile.qin"}) {
        std::vector<std::string> plot;
        pages.emplace_back(example, Drawn_Example(dir, example, plot));
    }
    const std::map<std::string, std::string> references = {
        {"ground", "#8b5a2b"}, {"mark", "#b00"}, {"capacity", "#b00"}, {"mark asymptote", "#555"}};
    for (const auto& [file, elements] : pages) {
        const std::vector<Frame> frames = Frames_Of(elements);
        std::map<const Frame*, std::vector<std::pair<std::string, std::string>>> curves;  // stroke, class
        std::map<const Frame*, std::vector<std::string>> marks;  // their colours
        for (const XmlElement& e : elements) {
            if (!e.attributes.count("class")) continue;
            const std::string css = e.attributes.at("class");
            if (e.name == "polyline") {
                const Frame* f = Frame_Of(frames, Points_Of(e.attributes.at("points")).at(0));
                ASSERT_NE(f, nullptr) << file;
                curves[f].emplace_back(e.attributes.at("stroke"), css);
            } else if (e.name == "line" && references.count(css)) {
                const Frame* f = Frame_Of(frames, {std::stod(e.attributes.at("x1")), std::stod(e.attributes.at("y1"))});
                if (f != nullptr) marks[f].push_back(references.at(css));
            }
        }
        std::size_t most = 0;
        for (const auto& [frame, list] : curves) {
            most = std::max(most, list.size());
            EXPECT_LE(list.size(), 40u) << file << ": a panel at y " << frame->y;
            std::set<std::pair<std::string, std::string>> seen;
            for (const auto& style : list) {
                EXPECT_TRUE(seen.insert(style).second)
                    << file << ": two curves " << style.first << " " << style.second << " at y " << frame->y;
                if (style.second == "curve") continue;  // solid: unlike every reference line
                for (const std::string& colour : marks[frame])
                    EXPECT_GT(Colour_Distance(style.first, colour), 100.0)
                        << file << ": a curve " << style.first << " " << style.second << " like a line of "
                        << colour << " at y " << frame->y;
            }
        }
        EXPECT_GT(most, 0u) << file;
    }
    // Past 40 curves a panel is split: the section of 41 thrusts in two
    // panels of each kind, the 100 cases together in three rows.
    const auto titles = [&](std::size_t page, const char* css) { return Texts_Of(pages[page].second, css); };
    const std::vector<std::string> panels = titles(1, "panel-title");
    EXPECT_NE(std::find(panels.begin(), panels.end(), "Moment against curvature (curves 41 to 41 of 41)"),
              panels.end());
    const std::vector<std::string> rows = titles(2, "row-title");
    EXPECT_EQ(rows.at(0), "The load cases on common axes (1 to 40 of 100)");
    EXPECT_EQ(rows.at(2), "The load cases on common axes (81 to 100 of 100)");
}

// The capacity line of a moment panel would be at one thrust's capacity,
// and the plot file does not say which thrust a case carries: the section
// of 200 and 1,500 kips (13,474 and 3,695 in-kips) draws none on its case,
// and gives both capacities with their thrusts in its own panels.
TEST(QuarnPlot, NoCapacityLineAtAnotherThrustThanTheCases) {
    TempDir dir;
    const std::vector<XmlElement> elements = Drawn_Fixture(dir, Fixture("two_thrusts_capacity.plt"));
    for (const XmlElement& e : elements)
        EXPECT_FALSE(e.name == "line" && e.attributes.count("class") && e.attributes.at("class") == "capacity");
    const std::vector<std::string> legends = Texts_Of(elements, "legend");
    for (const char* text : {"P = 200 kips, capacity 13470 in-kips", "P = 1500 kips, capacity 3695 in-kips"})
        EXPECT_NE(std::find(legends.begin(), legends.end(), text), legends.end()) << text;
    for (const std::string& t : legends) EXPECT_EQ(t.find("nominal moment capacity"), std::string::npos) << t;
}

// An LRFD run of elastic sections (no Line 3c) is told by its Line 11; a
// run that is no LRFD run keeps its load cases.
TEST(QuarnPlot, AnLrfdRunOfElasticSectionsNamesItsCombinations) {
    TempDir dir;
    const std::vector<std::string> rows = Texts_Of(Drawn_Fixture(dir, Fixture("lrfd_elastic_sections.plt")), "row-title");
    EXPECT_EQ(rows.at(0), "The LRFD combinations on common axes");
    EXPECT_EQ(rows.at(1).rfind("LRFD combination 1 - ", 0), 0u) << rows.at(1);
    for (const std::string& r : rows) EXPECT_EQ(r.find("oad case"), std::string::npos) << r;
    std::vector<std::string> plot;
    const std::vector<std::string> plain = Texts_Of(Drawn_Example(dir, "elastic_pile.qin", plot), "row-title");
    EXPECT_EQ(plain.at(0), "The load cases on common axes");
    EXPECT_EQ(plain.at(1).rfind("Load case 1 - ", 0), 0u) << plain.at(1);
}

// A file cut short is refused at the line where it ends: a
// bending-stiffness-only file that holds one curve of the two sections and
// two thrusts it promises, and the plot file of a run stopped by an input
// error after Line 2. A whole bending-stiffness-only run is drawn.
TEST(QuarnPlot, AFileCutShortIsRefusedWhereItEnds) {
    TempDir dir;
    fs::copy_file(Fixture("eionly_cut_short.plt"), dir.path() / "cut.plt");
    PlotRun run = Run_Plot((dir.path() / "cut.plt").string(), dir.path());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.rfind("quarn-plot: " + (dir.path() / "cut.plt").string() +
                                ", line 7: the file ends here, cut short: expected Line 4acd (the curve of axial "
                                "thrust 2 of 2 of section 1)",
                            0),
              0u)
        << run.err;
    EXPECT_FALSE(fs::exists(dir.path() / "cut.svg"));

    for (const char* deck : {"stopped_by_input_error.qin", "eionly_two_sections.qin"}) {
        const fs::path input = dir.path() / deck;
        fs::copy_file(Fixture(deck), input);
        Run_Host(input, dir.path() / "host.out");
        const fs::path plt = fs::path(input).replace_extension(".plt");
        ASSERT_TRUE(fs::exists(plt)) << deck;
        run = Run_Plot(plt.string(), dir.path());
        if (std::string(deck) == "eionly_two_sections.qin") {
            EXPECT_EQ(run.status, 0) << run.err;
            continue;
        }
        EXPECT_EQ(Read_Lines(plt).size(), 2u);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(plt.string() + ", line 3: the file ends here, cut short: expected Line 3a"),
                  std::string::npos)
            << run.err;
    }
}

// Runs quarn-plot in `dir` with the size of a file it writes limited to 8
// KB (16 blocks of 512 bytes) and the signal of that limit ignored: each
// write past it fails (EFBIG), as on a disk that is full past 8 KB.
PlotRun Run_Plot_On_Full_Disk(const std::vector<std::string>& args, const fs::path& dir) {
    return Run_Plot_Args(args, dir, "ulimit -f 16; trap '' XFSZ; ");
}

// A page that cannot be written whole (a PDF, a PNG or an SVG longer than
// the disk's room) is refused: exit 2, the earlier page byte for byte as it
// was, and no other file left.
TEST(QuarnPlot, APageThatCannotBeWrittenWholeKeepsTheEarlierPage) {
    TempDir dir;
    const fs::path plt = Run_Example(dir, "steel_pipe_pushover_buckling.qin");
    const fs::path pages = dir.path() / "pages";
    fs::create_directory(pages);
    for (const char* name : {"page.pdf", "page.png", "page.svg"}) {
        const fs::path page = pages / name;
        Write_File(page, "the earlier page\n");
        const PlotRun run = Run_Plot_On_Full_Disk({plt.string(), page.string()}, dir.path());
        EXPECT_EQ(run.status, 2) << name << ": " << run.out;
        EXPECT_NE(run.err.find("cannot write"), std::string::npos) << name << ": " << run.err;
        EXPECT_EQ(Read_Text(page), "the earlier page\n") << name;
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(pages)) ++files;
        EXPECT_EQ(files, 1u) << name;
        fs::remove(page);
    }
}

// The page is written through a file of its own: an output that is a
// symbolic link is replaced by the page, and the file it led to stays as it
// was; links planted beside it under the names a temporary file of a
// process id would take lead nowhere the page goes.
TEST(QuarnPlot, APageIsNeverWrittenThroughALink) {
    TempDir dir;
    const fs::path plt = dir.path() / "twelve.plt";
    fs::copy_file(Fixture("twelve_cases.plt"), plt);
    const fs::path victim = dir.path() / "victim.txt";
    Write_File(victim, "the user's file\n");
    const fs::path pages = dir.path() / "pages";
    fs::create_directory(pages);
    // The process ids that come next, as a name made of one would be guessed.
    int last = 0;
    std::ifstream("/proc/sys/kernel/ns_last_pid") >> last;
    for (const char* name : {"page.svg", "page.pdf", "page.png"}) {
        const fs::path page = pages / name;
        fs::create_symlink(victim, page);
        for (int pid = last + 1; last > 0 && pid <= last + 300; ++pid) {
            std::string planted(1, '.');  // appended: GCC 12 warns of "." + a string
            planted.append(name).append(".").append(std::to_string(pid)).append(".tmp");
            fs::create_symlink(victim, pages / planted);
        }
        const PlotRun run = Run_Plot_Args({plt.string(), page.string()}, dir.path());
        EXPECT_EQ(run.status, 0) << name << ": " << run.err;
        EXPECT_EQ(Read_Text(victim), "the user's file\n") << name;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(page))) << name;
        EXPECT_GT(fs::file_size(page), 1000u) << name;
        for (const auto& entry : fs::directory_iterator(pages))
            EXPECT_TRUE(entry.path() == page || fs::is_symlink(entry.symlink_status())) << entry.path();
        fs::remove_all(pages);
        fs::create_directory(pages);
    }
}

// ---- the command -------------------------------------------------------

TEST(QuarnPlot, ABadPlotFileIsRefusedWithItsLineAndNoPageIsLeft) {
    TempDir dir;
    const fs::path plt = dir.path() / "bad.plt";
    const fs::path svg = dir.path() / "bad.svg";
    // An earlier page stays as it was.
    Write_File(svg, "earlier");
    const std::string first = std::string(119, ' ') + "Line 1 : i_Analysis_Type, IUNITS, ib_ComputeKmatrix_1T0F\n";
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"", plt.string() + ", line 1: the file is empty"},
        {"Quarn report\n", plt.string() + ", line 1: no record label"},
        {"    3    1    0" + first.substr(15), plt.string() + ", line 2: the file ends here, cut short"},
    };
    for (const auto& c : cases) {
        Write_File(plt, c.text);
        const PlotRun run = Run_Plot(plt.string(), dir.path());
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind("quarn-plot: " + c.message, 0), 0u) << run.err;
        EXPECT_EQ(Read_Text(svg), "earlier");
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) ++files;
        EXPECT_EQ(files, 2u) << "a temporary page left behind";
    }
}

TEST(QuarnPlot, HelpSaysWhatItDrawsAndWhere) {
    TempDir dir;
    const PlotRun help = Run_Plot("--help", dir.path());
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: quarn-plot [--format svg|pdf|png] PLOTFILE [OUTPUT]"), std::string::npos);
    EXPECT_NE(help.out.find("problem.svg"), std::string::npos);
    // The host's help leads to the drawing.
    const fs::path host_out = dir.path() / "host-help.out";
    const std::string command = std::string("'") + QUARN_HOST + "' --help >'" + host_out.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_NE(Read_Text(host_out).find("quarn-plot"), std::string::npos);
    const PlotRun missing = Run_Plot((dir.path() / "none.plt").string(), dir.path());
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("cannot read"), std::string::npos);
}

} // namespace
} // namespace quarn::test
