// The internal kind of a pile section, the shape that every routine of the
// section mechanics dispatches on. It is not the section type of the input:
// the input's types 12 and 13 are the elastic-plastic and the user-curve
// sections, while the kinds 12 and 13 here are the confined rectangular and
// round sections. Elastic, elastic-plastic, user-curve and micropile sections
// keep the kind None; the numbers 4 and 8 are never produced.
#pragma once

namespace quarn {

enum class SectionKind : int {
    None = 0,
    Rectangle = 1,            // solid rectangular or square concrete
    RectangleVoid = 2,        // square concrete with a round void
    Round = 3,                // solid round concrete
    RoundVoid = 5,            // round concrete with a round void
    Cased = 6,                // concrete in a steel casing
    CasedPipeCore = 7,        // cased shaft with a steel pipe core
    Pipe = 9,                 // steel pipe
    Polygon = 10,             // chamfered square or octagonal concrete
    PolygonVoid = 11,         // the same with a round void
    RectangleConfined = 12,   // rectangular concrete with confined core
    RoundConfined = 13,       // round concrete with confined core
    CasedHCoreStrong = 14,    // cased shaft with an H core, strong axis
    CasedHCoreWeak = 15,      // cased shaft with an H core, weak axis
    HStrong = 16,             // steel H or AISC shape, strong axis
    HWeak = 17,               // steel H or AISC shape, weak axis
};

// The kinds whose confined core follows its own stress-strain law.
constexpr bool Is_Confined_Kind(SectionKind k) {
    return k == SectionKind::RectangleConfined || k == SectionKind::RoundConfined;
}

// The all-steel kinds: a pipe or an H shape, with no concrete.
constexpr bool Is_Steel_Kind(SectionKind k) {
    return k == SectionKind::Pipe || k == SectionKind::HStrong || k == SectionKind::HWeak;
}

} // namespace quarn
