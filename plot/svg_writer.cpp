// The SVG writer: every element the page draws goes through here, so that
// escaping and the form of coordinates are done once.
#include "svg_writer.hpp"

#include <charconv>
#include <cmath>

namespace quarn_plot {

namespace {

// The length of the UTF-8 sequence at the start of `t` of a character that
// XML allows, or 0: control characters other than tab, overlong forms,
// surrogates, U+FFFE and U+FFFF and bytes of no sequence are not.
std::size_t Xml_Character(std::string_view t) {
    // b reads a byte as unsigned, so the range tests below hold whatever the sign of char;
    // Clean_Text only calls this with a non-empty view.
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(t[k]); };
    const unsigned char c = b(0);
    // ASCII: printable bytes and tab count as one character, while DEL and the other controls
    // below 0x20 (newline included) give 0.
    if (c < 0x80) return c >= 0x20 || c == '\t' ? (c == 0x7f ? 0 : 1) : 0;
    std::size_t n = 0;
    unsigned long code = 0, least = 0;
    // The lead byte fixes the sequence length, its payload bits and the smallest code that length
    // may carry. 0xc0 and 0xc1 can only start overlong forms, leads above 0xf4 pass U+10FFFF, and
    // lone continuation bytes fall through to 0.
    if (c >= 0xc2 && c <= 0xdf) n = 2, code = c & 0x1fu, least = 0x80;
    else if (c >= 0xe0 && c <= 0xef) n = 3, code = c & 0x0fu, least = 0x800;
    else if (c >= 0xf0 && c <= 0xf4) n = 4, code = c & 0x07u, least = 0x10000;
    else return 0;
    // A sequence cut off by the end of the text is refused rather than read past.
    if (t.size() < n) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        // Each following byte must have the form 10xxxxxx and adds six bits. For example, E2 82 AC
        // builds 0x2, then 0x82, then 0x20AC, which is at least 0x800, so 3 is returned.
        if ((b(k) & 0xc0u) != 0x80u) return 0;
        code = code << 6 | (b(k) & 0x3fu);
    }
    // The test against least catches overlong forms: E0 80 80 decodes to 0, below 0x800. C1
    // controls U+0080 to U+009F are refused as well.
    const bool allowed = code >= least && code <= 0x10ffff && !(code >= 0xd800 && code <= 0xdfff) &&
                         code != 0xfffe && code != 0xffff && !(code >= 0x80 && code <= 0x9f);
    return allowed ? n : 0;
}

} // namespace

std::string Clean_Text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = Xml_Character(text.substr(i));
        if (n == 0) {
            // Each refused byte becomes one U+FFFD and the scan advances a single byte, so a
            // broken sequence yields one replacement per byte and the next valid character is
            // still found.
            out += "\uFFFD";
            ++i;
        } else {
            out.append(text, i, n);
            i += n;
        }
    }
    return out;
}

std::string Shown_Text(std::string_view text) {
    // Superscripts in the characters made for them: every font and
    // viewer shows them, where raised spans lose their blanks in some.
    static const char* const kSuperscriptDigits[] = {"\u2070", "\u00b9", "\u00b2", "\u00b3", "\u2074",
                                                     "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};
    std::string shown;
    bool raised = false;
    // A caret is dropped and raises the digits and minus signs after it, until any other
    // character, which is kept plain. For example, "m^-1" becomes m⁻¹, and in "^x" only the caret
    // is lost.
    for (const char c : text) {
        if (c == '^') {
            raised = true;
        } else if (raised && c >= '0' && c <= '9') {
            shown += kSuperscriptDigits[c - '0'];
        } else if (raised && c == '-') {
            shown += "\u207b";
        } else {
            raised = false;
            shown += c;
        }
    }
    // Cleaning runs after the mapping, so stray bytes in the label are replaced too.
    return Clean_Text(shown);
}

std::string Escape(std::string_view text) {
    const std::string clean = Clean_Text(text);
    std::string out;
    out.reserve(clean.size());
    // Multi-byte UTF-8 sequences hold no ASCII bytes, so this byte-wise switch only ever touches
    // the five ASCII specials.
    for (const char c : clean) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string Coordinate(double v) {
    // Hundredths: far below a pixel, and short.
    double r = std::round(v * 100.0) / 100.0;
    // -0.001 rounds to -0.0, which compares equal to 0.0, so this assignment stores plus zero.
    if (r == 0.0) r = 0.0;  // no "-0"
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, r, std::chars_format::fixed, 2).ptr;
    std::string s(buffer, end);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

void SvgWriter::Line(double x1, double y1, double x2, double y2, std::string_view css, std::string_view stroke) {
    body_ += "<line x1=\"" + Coordinate(x1) + "\" y1=\"" + Coordinate(y1) + "\" x2=\"" + Coordinate(x2) +
             "\" y2=\"" + Coordinate(y2) + "\" class=\"" + Escape(css) + "\"";
    // With no stroke given, the class's CSS decides the colour.
    if (!stroke.empty()) body_ += " stroke=\"" + Escape(stroke) + "\"";
    body_ += "/>\n";
}

void SvgWriter::Rect(double x, double y, double w, double h, std::string_view css) {
    body_ += "<rect x=\"" + Coordinate(x) + "\" y=\"" + Coordinate(y) + "\" width=\"" + Coordinate(w) +
             "\" height=\"" + Coordinate(h) + "\" class=\"" + Escape(css) + "\"/>\n";
}

void SvgWriter::Text(double x, double y, std::string_view text, std::string_view css, Anchor anchor,
                     double rotate) {
    body_ += "<text x=\"" + Coordinate(x) + "\" y=\"" + Coordinate(y) + "\" class=\"" + Escape(css) + "\"";
    if (anchor != Anchor::Start) body_ += anchor == Anchor::Middle ? " text-anchor=\"middle\"" : " text-anchor=\"end\"";
    // Rotation is about the text's own anchor point, so the text turns in place.
    if (rotate != 0.0)
        body_ += " transform=\"rotate(" + Coordinate(rotate) + " " + Coordinate(x) + " " + Coordinate(y) + ")\"";
    body_ += ">";
    body_ += Escape(Shown_Text(text));
    body_ += "</text>\n";
}

void SvgWriter::Polyline(const std::vector<std::pair<double, double>>& points, std::string_view stroke,
                         const Attributes& attributes, std::string_view css) {
    body_ += "<polyline class=\"" + Escape(css) + "\" stroke=\"" + Escape(stroke) + "\"";
    for (const auto& [name, value] : attributes) body_ += " " + name + "=\"" + Escape(value) + "\"";
    body_ += " points=\"";
    for (std::size_t k = 0; k < points.size(); ++k) {
        if (k > 0) body_ += ' ';
        body_ += Coordinate(points[k].first) + "," + Coordinate(points[k].second);
    }
    body_ += "\"/>\n";
}

void SvgWriter::Begin_Group(std::string_view css) { body_ += "<g class=\"" + Escape(css) + "\">\n"; }

void SvgWriter::End_Group() { body_ += "</g>\n"; }

std::string SvgWriter::Document(double width, double height, std::string_view title, std::string_view style) const {
    std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // The width is pinned at 210 mm and the height keeps the viewBox's proportion: a viewBox of
    // 1000 by 1414.29 gives 297 mm, an A4 sheet.
    doc += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"210mm\" height=\"" + Coordinate(210.0 * height / width) +
           "mm\" viewBox=\"0 0 " + Coordinate(width) + " " + Coordinate(height) + "\">\n";
    doc += "<title>" + Escape(title) + "</title>\n<style>\n" + std::string(style) + "</style>\n";
    // The white background is written before the body, so every drawn element paints over it.
    doc += "<rect x=\"0\" y=\"0\" width=\"" + Coordinate(width) + "\" height=\"" + Coordinate(height) +
           "\" fill=\"white\"/>\n";
    doc += body_;
    doc += "</svg>\n";
    return doc;
}

} // namespace quarn_plot
