// The cairo writer: for a PDF the page is drawn once onto a recording
// surface, then painted onto A4 sheets (a sheet ends above a row that would
// not fit on it); a PNG is drawn straight onto its image, at the image's
// scale, so that every stroke lands where the page puts it (a recording
// painted at another scale let strokes drift from their texts down a long
// page). Colours, line widths, dashes and fonts come from
// the page's own style sheet, read here, so that the PDF and PNG look as
// the SVG does.
#include "cairo_writer.hpp"

#include <cairo-pdf.h>
#include <cairo.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "canvas.hpp"
#include "page.hpp"

namespace quarn_plot {

namespace {

// cairo is loaded when a PDF or PNG is asked for, not at every start: an
// SVG page, the common case, does not pay for loading its libraries.
#define QUARN_CAIRO_FUNCTIONS(X) \
    X(cairo_clip) \
    X(cairo_create) \
    X(cairo_destroy) \
    X(cairo_fill_preserve) \
    X(cairo_image_surface_create) \
    X(cairo_line_to) \
    X(cairo_move_to) \
    X(cairo_new_path) \
    X(cairo_paint) \
    X(cairo_pdf_surface_create_for_stream) \
    X(cairo_recording_surface_create) \
    X(cairo_rectangle) \
    X(cairo_restore) \
    X(cairo_rotate) \
    X(cairo_save) \
    X(cairo_scale) \
    X(cairo_select_font_face) \
    X(cairo_set_dash) \
    X(cairo_set_font_size) \
    X(cairo_set_line_cap) \
    X(cairo_set_line_join) \
    X(cairo_set_line_width) \
    X(cairo_set_source_rgb) \
    X(cairo_set_source_surface) \
    X(cairo_show_page) \
    X(cairo_show_text) \
    X(cairo_status) \
    X(cairo_status_to_string) \
    X(cairo_stroke) \
    X(cairo_surface_destroy) \
    X(cairo_surface_finish) \
    X(cairo_surface_flush) \
    X(cairo_surface_status) \
    X(cairo_surface_write_to_png_stream) \
    X(cairo_text_extents) \
    X(cairo_translate)

struct CairoApi {
#define QUARN_CAIRO_POINTER(f) decltype(&::f) f = nullptr;
    QUARN_CAIRO_FUNCTIONS(QUARN_CAIRO_POINTER)
#undef QUARN_CAIRO_POINTER
};

CairoApi g_api;

const CairoApi& Api() { return g_api; }

// Loads the library once; false and `error` when it or a function is missing.
void* g_library = nullptr;

bool Load_Cairo(std::string& error) {
    if (g_library != nullptr) return true;
    void* handle = dlopen("libcairo.so.2", RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        error = std::string("cannot load cairo (libcairo.so.2) for a PDF or PNG page") + (why ? ": " + std::string(why) : "");
        return false;
    }
#define QUARN_CAIRO_LOAD(f)                                                       \
    g_api.f = reinterpret_cast<decltype(&::f)>(dlsym(handle, #f));               \
    if (g_api.f == nullptr) {                                                     \
        error = "cairo (libcairo.so.2) lacks " #f;                                \
        return false;                                                             \
    }
    QUARN_CAIRO_FUNCTIONS(QUARN_CAIRO_LOAD)
#undef QUARN_CAIRO_LOAD
    g_library = handle;
    return true;
}

struct Colour {
    double r = 0.0, g = 0.0, b = 0.0;
};

// What the style sheet says of an element.
struct Style {
    double font_size = 11.0;
    bool bold = false;
    bool fill = false, stroke = false;
    Colour fill_colour, stroke_colour;
    double width = 1.0;
    std::vector<double> dashes;
    bool round = false;  // stroke-linejoin: round
};

std::string Trim(std::string s) {
    const auto b = s.find_first_not_of(" \n\t");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \n\t") - b + 1);
}

// "#rrggbb", "#rgb", "white" or "none" (false).
bool Parse_Colour(const std::string& v, Colour& c) {
    if (v == "white") {
        c = {1.0, 1.0, 1.0};
        return true;
    }
    if (v.empty() || v[0] != '#') return false;
    std::string hex = v.substr(1);
    if (hex.size() == 3) hex = {hex[0], hex[0], hex[1], hex[1], hex[2], hex[2]};
    if (hex.size() != 6) return false;
    const long n = std::strtol(hex.c_str(), nullptr, 16);
    c = {double((n >> 16) & 255) / 255.0, double((n >> 8) & 255) / 255.0, double(n & 255) / 255.0};
    return true;
}

// The rules of the style sheet: each selector is "text" or a set of
// classes (".curve.dashed"); a later rule overrides an earlier one.
class StyleSheet {
public:
    explicit StyleSheet(std::string_view css) {
        std::string text(css);
        std::size_t at = 0;
        while (true) {
            const auto open = text.find('{', at), close = text.find('}', at);
            if (open == std::string::npos || close == std::string::npos) break;
            Rule rule;
            std::stringstream selectors(text.substr(at, open - at));
            for (std::string sel; std::getline(selectors, sel, ',');) {
                sel = Trim(sel);
                std::vector<std::string> classes;
                std::size_t d = sel.find('.');
                if (d != 0) classes.push_back(sel.substr(0, d));  // an element name
                while (d != std::string::npos) {
                    const std::size_t next = sel.find('.', d + 1);
                    std::string c(1, '.');
                    c.append(sel, d + 1, next == std::string::npos ? std::string::npos : next - d - 1);
                    classes.push_back(std::move(c));
                    d = next;
                }
                rule.selectors.push_back(classes);
            }
            std::stringstream decls(text.substr(open + 1, close - open - 1));
            for (std::string decl; std::getline(decls, decl, ';');) {
                const auto colon = decl.find(':');
                if (colon != std::string::npos)
                    rule.declarations.emplace_back(Trim(decl.substr(0, colon)), Trim(decl.substr(colon + 1)));
            }
            rules_.push_back(std::move(rule));
            at = close + 1;
        }
    }

    // The style of an element named `element` ("text", "line"...) of the
    // blank-separated classes `css`.
    Style Of(std::string_view element, std::string_view css) const {
        std::vector<std::string> has{std::string(element)};
        std::stringstream in{std::string(css)};
        for (std::string c; in >> c;) {
            std::string dotted(1, '.');
            dotted += c;
            has.push_back(std::move(dotted));
        }
        Style s;
        for (const Rule& rule : rules_) {
            bool applies = false;
            for (const auto& selector : rule.selectors)
                applies = applies || std::all_of(selector.begin(), selector.end(), [&](const std::string& c) {
                              return std::find(has.begin(), has.end(), c) != has.end();
                          });
            if (!applies) continue;
            for (const auto& [name, value] : rule.declarations) Apply(name, value, s);
        }
        return s;
    }

private:
    static void Apply(const std::string& name, const std::string& value, Style& s) {
        if (name == "font-size") {
            s.font_size = std::atof(value.c_str());
        } else if (name == "font-weight") {
            s.bold = value == "bold";
        } else if (name == "fill") {
            s.fill = Parse_Colour(value, s.fill_colour);
        } else if (name == "stroke") {
            s.stroke = Parse_Colour(value, s.stroke_colour);
        } else if (name == "stroke-width") {
            s.width = std::atof(value.c_str());
        } else if (name == "stroke-dasharray") {
            s.dashes.clear();
            std::stringstream in(value);
            for (double d; in >> d;) s.dashes.push_back(d);
        } else if (name == "stroke-linejoin") {
            s.round = value == "round";
        }
    }

    struct Rule {
        std::vector<std::vector<std::string>> selectors;
        std::vector<std::pair<std::string, std::string>> declarations;
    };
    std::vector<Rule> rules_;
};

// Draws on `cr`, which its owner keeps.
class CairoCanvas : public Canvas {
public:
    explicit CairoCanvas(cairo_t* cr) : sheet_(Page_Style()), cr_(cr) {
        // SVG text (the style's "fill") defaults to black; lines to none.
        Api().cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
    }
    CairoCanvas(const CairoCanvas&) = delete;
    CairoCanvas& operator=(const CairoCanvas&) = delete;

    void Line(double x1, double y1, double x2, double y2, std::string_view css, std::string_view stroke) override {
        Api().cairo_move_to(cr_, x1, y1);
        Api().cairo_line_to(cr_, x2, y2);
        Stroke(sheet_.Of("line", css), stroke);
    }
    void Rect(double x, double y, double w, double h, std::string_view css) override {
        const Style s = sheet_.Of("rect", css);
        Api().cairo_rectangle(cr_, x, y, w, h);
        if (s.fill) {
            Set(s.fill_colour);
            Api().cairo_fill_preserve(cr_);
        }
        Stroke(s, {});
    }
    void Text(double x, double y, std::string_view text, std::string_view css, Anchor anchor,
              double rotate) override {
        const Style s = sheet_.Of("text", css);
        const std::string shown = Shown_Text(text);
        Api().cairo_select_font_face(cr_, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                               s.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        Api().cairo_set_font_size(cr_, s.font_size);
        cairo_text_extents_t e;
        Api().cairo_text_extents(cr_, shown.c_str(), &e);
        const double shift = anchor == Anchor::Start ? 0.0 : anchor == Anchor::Middle ? -e.x_advance / 2 : -e.x_advance;
        Api().cairo_save(cr_);
        Api().cairo_translate(cr_, x, y);
        Api().cairo_rotate(cr_, rotate * M_PI / 180.0);
        Api().cairo_move_to(cr_, shift, 0.0);
        Set(s.fill ? s.fill_colour : Colour{});
        Api().cairo_show_text(cr_, shown.c_str());
        Api().cairo_new_path(cr_);
        Api().cairo_restore(cr_);
    }
    void Polyline(const std::vector<std::pair<double, double>>& points, std::string_view stroke, const Attributes&,
                  std::string_view css) override {
        if (points.empty()) return;
        Api().cairo_move_to(cr_, points[0].first, points[0].second);
        for (std::size_t k = 1; k < points.size(); ++k) Api().cairo_line_to(cr_, points[k].first, points[k].second);
        Stroke(sheet_.Of("polyline", css), stroke);
    }
    void Begin_Group(std::string_view) override {}
    void End_Group() override {}
    void Row(double y) override { rows_.push_back(y); }

    const std::vector<double>& Rows() const { return rows_; }

private:
    void Set(const Colour& c) { Api().cairo_set_source_rgb(cr_, c.r, c.g, c.b); }
    void Stroke(const Style& s, std::string_view stroke) {
        Colour c = s.stroke_colour;
        const bool drawn = Parse_Colour(std::string(stroke), c) || s.stroke;
        if (!drawn) {
            Api().cairo_new_path(cr_);
            return;
        }
        Set(c);
        Api().cairo_set_line_width(cr_, s.width);
        Api().cairo_set_dash(cr_, s.dashes.empty() ? nullptr : s.dashes.data(), int(s.dashes.size()), 0.0);
        Api().cairo_set_line_join(cr_, s.round ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
        Api().cairo_stroke(cr_);
    }

    StyleSheet sheet_;
    cairo_t* cr_;
    std::vector<double> rows_;
};

bool Failed(cairo_status_t status, std::string& error) {
    if (status == CAIRO_STATUS_SUCCESS) return false;
    error = Api().cairo_status_to_string(status);
    return true;
}

// The tops of the A4 sheets of a page `height` units high: each sheet ends
// above the last row that starts on it and fits; a row taller than a sheet
// is cut where the sheet ends.
std::vector<double> Sheet_Tops(const std::vector<double>& rows, double height, double sheet) {
    std::vector<double> tops{0.0};
    while (height - tops.back() > sheet) {
        const double top = tops.back();
        double next = top + sheet;
        bool found = false;
        for (const double r : rows)
            if (r > top + 1.0 && r <= top + sheet && (!found || r > next)) {
                next = r;
                found = true;
            }
        tops.push_back(next);
    }
    return tops;
}

// cairo's writer of a stream: every byte to the sink, or a write error.
cairo_status_t Write_To(void* closure, const unsigned char* data, unsigned int length) {
    const ByteSink& sink = *static_cast<const ByteSink*>(closure);
    return sink(reinterpret_cast<const char*>(data), length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

// A surface or context that is destroyed when it goes out of scope.
struct SurfaceHeld {
    cairo_surface_t* s;
    ~SurfaceHeld() { Api().cairo_surface_destroy(s); }
};
struct ContextHeld {
    cairo_t* cr;
    ~ContextHeld() { Api().cairo_destroy(cr); }
};

// The tallest image made: a long page is drawn smaller. cairo's images end
// at 32767 pixels.
constexpr double kMaxImageHeight = 30000.0;

bool Draw_Png(const PlotFile& plot, std::string_view name, double height, const ByteSink& sink, std::string& error) {
    // About 190 dots an inch across an A4 width; a page too long for one
    // image is made smaller. The scale is the image's width in pixels over
    // the page's, so that a reader who scales the page's units by the
    // image's size finds every point where it is drawn.
    const int width = std::max(1, int(std::floor(kPageWidth * std::min(1.6, kMaxImageHeight / height))));
    const double scale = width / kPageWidth;
    const SurfaceHeld image{
        Api().cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, std::max(1, int(std::ceil(height * scale))))};
    if (Failed(Api().cairo_surface_status(image.s), error)) return false;
    const ContextHeld cr{Api().cairo_create(image.s)};
    Api().cairo_set_source_rgb(cr.cr, 1.0, 1.0, 1.0);
    Api().cairo_paint(cr.cr);
    Api().cairo_scale(cr.cr, scale, scale);
    CairoCanvas canvas(cr.cr);
    Draw_Page(plot, name, canvas);
    if (Failed(Api().cairo_status(cr.cr), error) || Failed(Api().cairo_surface_status(image.s), error)) return false;
    Api().cairo_surface_flush(image.s);
    return !Failed(Api().cairo_surface_write_to_png_stream(image.s, Write_To, const_cast<ByteSink*>(&sink)), error);
}

bool Draw_Pdf(const PlotFile& plot, std::string_view name, double height, const ByteSink& sink, std::string& error) {
    const SurfaceHeld recording{Api().cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr)};
    std::vector<double> rows;
    {
        const ContextHeld cr{Api().cairo_create(recording.s)};
        CairoCanvas canvas(cr.cr);
        Draw_Page(plot, name, canvas);
        rows = canvas.Rows();
        if (Failed(Api().cairo_status(cr.cr), error)) return false;
    }
    if (Failed(Api().cairo_surface_status(recording.s), error)) return false;
    constexpr double kA4Width = 595.2756, kA4Height = 841.8898;  // points
    const double scale = kA4Width / kPageWidth;
    const double sheet = kA4Height / scale;
    const SurfaceHeld pdf{Api().cairo_pdf_surface_create_for_stream(Write_To, const_cast<ByteSink*>(&sink), kA4Width,
                                                                    kA4Height)};
    {
        const ContextHeld cr{Api().cairo_create(pdf.s)};
        const std::vector<double> tops = Sheet_Tops(rows, height, sheet);
        for (std::size_t k = 0; k < tops.size(); ++k) {
            const double bottom = k + 1 < tops.size() ? tops[k + 1] : height;
            Api().cairo_save(cr.cr);
            Api().cairo_scale(cr.cr, scale, scale);
            Api().cairo_rectangle(cr.cr, 0.0, 0.0, kPageWidth, bottom - tops[k]);
            Api().cairo_clip(cr.cr);
            Api().cairo_set_source_surface(cr.cr, recording.s, 0.0, -tops[k]);
            Api().cairo_paint(cr.cr);
            Api().cairo_restore(cr.cr);
            Api().cairo_show_page(cr.cr);
        }
        if (Failed(Api().cairo_status(cr.cr), error)) return false;
    }
    // The PDF is written out when the surface is finished: its status then
    // says whether every byte went to the sink.
    Api().cairo_surface_finish(pdf.s);
    return !Failed(Api().cairo_surface_status(pdf.s), error);
}

} // namespace

bool Write_Picture(const PlotFile& plot, std::string_view name, double height, PictureFormat format,
                   const ByteSink& sink, std::string& error) {
    if (!Load_Cairo(error)) return false;
    return format == PictureFormat::Png ? Draw_Png(plot, name, height, sink, error)
                                        : Draw_Pdf(plot, name, height, sink, error);
}

} // namespace quarn_plot
