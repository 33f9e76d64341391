// The strict XML reader of the plot tests (see the header).
#include "plot/xml_elements.hpp"

#include <cctype>
#include <cstdlib>

namespace quarn::test {

namespace {

bool Name_Char(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':' || c == '.' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// Appends the UTF-8 of code point `cp`.
void Append_Utf8(std::string& out, unsigned long cp) {
    // Encodes `cp` in one to four UTF-8 bytes by size. For example, 0xE9 takes the two-byte
    // branch: 0xC0 | (0xE9 >> 6) gives 0xC3, and 0x80 | (0xE9 & 0x3F) gives 0xA9.
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        // Four bytes cover code points up to 0x10FFFF; Resolve rejects anything larger before
        // calling here.
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Text with its references resolved; false on a bare "&" or "<" or an
// unknown entity.
bool Resolve(const std::string& raw, std::string& out) {
    // `out` is cleared first, so a failed call can leave a partly resolved string in it.
    out.clear();
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '<') return false;
        if (raw[i] != '&') {
            out += raw[i];
            continue;
        }
        // The reference runs from after the "&" to the next ";". For "&#x41;", `ref` is "#x41",
        // which is read in base 16 as 65 and appended as "A".
        const auto semi = raw.find(';', i);
        if (semi == std::string::npos) return false;
        const std::string ref = raw.substr(i + 1, semi - i - 1);
        if (ref == "amp") out += '&';
        else if (ref == "lt") out += '<';
        else if (ref == "gt") out += '>';
        else if (ref == "quot") out += '"';
        else if (ref == "apos") out += '\'';
        else if (ref.size() > 1 && ref[0] == '#') {
            char* end = nullptr;
            const bool hex = ref[1] == 'x';
            const unsigned long cp = std::strtoul(ref.c_str() + (hex ? 2 : 1), &end, hex ? 16 : 10);
            // A leftover character or an empty number (for example "&#x;", which parses to 0) is
            // refused here.
            if (*end != '\0' || cp == 0 || cp > 0x10FFFF) return false;
            Append_Utf8(out, cp);
        } else {
            return false;
        }
        // Jumping to the ";" lets the loop's ++i step past it.
        i = semi;
    }
    return true;
}

} // namespace

bool Read_Xml(const std::string& doc, std::vector<XmlElement>& elements, std::string& error) {
    elements.clear();
    std::vector<std::size_t> open;  // indices of the open elements
    bool root_seen = false;
    std::size_t i = 0;
    // The error gives the byte offset of the construct being read, the start of its tag or text,
    // rather than the exact byte that failed.
    auto fail = [&](const std::string& why) {
        error = why + " at byte " + std::to_string(i);
        return false;
    };
    // The declaration is skipped only when the document starts with it; anywhere else it is read
    // as a start tag named "?xml".
    if (doc.rfind("<?xml", 0) == 0) {
        const auto end = doc.find("?>");
        if (end == std::string::npos) return fail("unclosed declaration");
        i = end + 2;
    }
    while (i < doc.size()) {
        if (doc[i] != '<') {
            const auto next = doc.find('<', i);
            const std::string raw = doc.substr(i, next == std::string::npos ? std::string::npos : next - i);
            std::string text;
            if (!Resolve(raw, text)) return fail("bad text");
            // Text outside every element must be blank, though it has already been resolved, so a
            // bad entity there still fails as "bad text".
            if (open.empty()) {
                if (raw.find_first_not_of(" \t\r\n") != std::string::npos) return fail("text outside the root");
            } else {
                // Text goes to the innermost open element, so text split by child elements is
                // joined into one string.
                elements[open.back()].text += text;
            }
            i = next == std::string::npos ? doc.size() : next;
            continue;
        }
        if (doc.compare(i, 4, "<!--") == 0) {
            const auto end = doc.find("-->", i);
            if (end == std::string::npos) return fail("unclosed comment");
            i = end + 3;
            continue;
        }
        if (doc.compare(i, 2, "</") == 0) {
            std::size_t j = i + 2;
            while (j < doc.size() && Name_Char(doc[j])) ++j;
            const std::string name = doc.substr(i + 2, j - i - 2);
            while (j < doc.size() && std::isspace(static_cast<unsigned char>(doc[j]))) ++j;
            if (j >= doc.size() || doc[j] != '>') return fail("bad end tag");
            // An end tag must name the innermost open element, which keeps nesting in order.
            if (open.empty() || elements[open.back()].name != name) return fail("end tag </" + name + "> out of order");
            open.pop_back();
            i = j + 1;
            continue;
        }
        // A start tag.
        std::size_t j = i + 1;
        while (j < doc.size() && Name_Char(doc[j])) ++j;
        XmlElement e;
        e.name = doc.substr(i + 1, j - i - 1);
        if (e.name.empty()) return fail("bad start tag");
        // With nothing open, this element is at top level, and only one is allowed.
        if (open.empty()) {
            if (root_seen) return fail("a second root element");
            root_seen = true;
        }
        bool empty = false;
        for (;;) {
            // `before` shows whether any blank came before this attribute; `a="1"b="2"` fails on
            // `b`.
            const std::size_t before = j;
            while (j < doc.size() && std::isspace(static_cast<unsigned char>(doc[j]))) ++j;
            if (j >= doc.size()) return fail("unclosed start tag");
            if (doc[j] == '>') {
                ++j;
                break;
            }
            if (doc.compare(j, 2, "/>") == 0) {
                empty = true;
                j += 2;
                break;
            }
            if (j == before) return fail("attributes not separated by blanks");
            std::size_t k = j;
            while (k < doc.size() && Name_Char(doc[k])) ++k;
            const std::string name = doc.substr(j, k - j);
            // There may be no blanks around "=", and the value must be quoted.
            if (name.empty() || k + 1 >= doc.size() || doc[k] != '=' || (doc[k + 1] != '"' && doc[k + 1] != '\''))
                return fail("bad attribute");
            const char quote = doc[k + 1];
            // The value ends at the next quote of the same kind, so the other quote character may
            // appear inside it.
            const auto end = doc.find(quote, k + 2);
            if (end == std::string::npos) return fail("unclosed attribute value");
            std::string value;
            if (!Resolve(doc.substr(k + 2, end - k - 2), value)) return fail("bad attribute value");
            // `emplace` returns false for a name already present, which rejects duplicates.
            if (!e.attributes.emplace(name, value).second) return fail("attribute " + name + " twice");
            j = end + 1;
        }
        // Elements are stored when their start tag is read, so a parent always comes before its
        // children. `open` keeps indices because later push_backs may move the elements.
        elements.push_back(std::move(e));
        // A self-closing element is never opened, so no end tag is expected for it.
        if (!empty) open.push_back(elements.size() - 1);
        i = j;
    }
    if (!open.empty()) return fail("element <" + elements[open.back()].name + "> not closed");
    if (!root_seen) return fail("no root element");
    return true;
}

} // namespace quarn::test
