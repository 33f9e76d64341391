#include "properties/piles.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace quarn::test {

namespace {

constexpr double kPi = 3.14159265358979323846;

// US customary to SI, from the exact foot, inch and pound-force.
constexpr double kFt = 0.3048;                    // ft -> m
constexpr double kInMm = 25.4;                    // in -> mm
constexpr double kInM = 0.0254;                   // in -> m
constexpr double kLb = 4.4482216152605e-3;        // lb -> kN
constexpr double kPsi = kSIPsi;                   // psi -> kPa
constexpr double kInLb = kLb * kInM;              // in-lb -> kN-m
constexpr double kPcf = kSIPcf;                   // pcf -> kN/m^3
constexpr double kPsf = kSIPsf;                   // psf -> kPa
constexpr double kPci = kSIPci;                   // pci -> kN/m^3
constexpr double kLbIn = kLb / kInM;              // lb/in -> kN/m

std::string Num(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    std::string s = buf;
    // A real is written with a point, so it is never read as a count.
    if (s.find_first_of(".eE") == std::string::npos) s += ".0";
    return s;
}

// Writes values in the pile's unit system, each converted by its factor.
struct Writer {
    bool si;
    std::string text;
    void Line(const std::string& l) { text += l + "\n"; }
    std::string V(double us, double factor) const { return Num(si ? us * factor : us); }
    void Value(double us, double factor) { Line(V(us, factor)); }
    void Pair(double us, double factor) {  // a top and a bottom value
        Value(us, factor);
        Value(us, factor);
    }
};

double Area(double D, double wall) {
    const double d = D - 2.0 * wall;
    return kPi / 4.0 * (D * D - d * d);
}
double Inertia(double D, double wall) {
    const double d = D - 2.0 * wall;
    return kPi / 64.0 * (D * D * D * D - d * d * d * d);
}

void Write_Pipe_Shape(Writer& w, const PileSection& s) {
    w.Pair(s.diameter, kInMm);
    w.Pair(s.wall, kInMm);
    w.Pair(Area(s.diameter, s.wall), kInMm * kInMm);
    w.Pair(Inertia(s.diameter, s.wall), kInMm * kInMm * kInMm * kInMm);
}

void Write_Section(Writer& w, int number, const PileSection& s) {
    w.Line(std::to_string(number));
    switch (s.kind) {
    case SectionKind::Elastic:
        w.Line("11");
        w.Value(s.length, kFt);
        w.Line("3");
        w.Value(s.E, kPsi);
        Write_Pipe_Shape(w, s);
        break;
    case SectionKind::ElasticPlastic:
        w.Line("12");
        w.Value(s.length, kFt);
        w.Pair(0.0, kLb);  // no shear capacity given
        w.Line("3");
        w.Value(s.E, kPsi);
        w.Pair(s.plastic_moment, kInLb);
        Write_Pipe_Shape(w, s);
        break;
    case SectionKind::SteelPipe:
        w.Line("4");
        w.Value(s.length, kFt);
        w.Value(0.0, kLb);
        w.Value(s.diameter, kInMm);
        w.Value(s.wall, kInMm);
        w.Value(s.fy, kPsi);
        w.Value(s.E, kPsi);
        w.Line("Do not Compute ElastoPlastic Moment Curvature");
        break;
    case SectionKind::DrilledShaft:
        w.Line("1");
        w.Value(s.length, kFt);
        w.Value(0.0, kLb);
        w.Value(s.diameter, kInMm);
        w.Value(s.fc, kPsi);
        w.Value(0.75, kInMm);
        w.Line("Use default concrete tensile strength");
        w.Line("Use internal stress-strain curve for concrete");
        w.Line("Rebar Arrangement Not Same As Section Above");
        w.Line("Rebar in circle");
        w.Value(60000.0, kPsi);
        w.Value(29.0e6, kPsi);
        w.Line(std::to_string(s.bars));
        w.Line("1");
        w.Line("0");
        w.Value(1.0, kInMm);           // #8 bars
        w.Value(0.79, kInMm * kInMm);
        w.Value(3.0, kInMm);           // clear cover
        w.Value(0.0, kInMm);
        w.Line("Unconfined Section");
        w.Line("1");
        w.Line("0");
        w.Line("1");
        w.Value(60000.0, kPsi);
        w.Value(0.5, kInMm);
        w.Value(0.2, kInMm * kInMm);
        w.Value(6.0, kInMm);
        w.Line("No strain hardening");
        w.Line("Do not Compute ElastoPlastic Moment Curvature");
        w.Line("Adjust Softening of Moment Curvature");
        break;
    }
}

void Write_Layer(Writer& w, const SoilLayer& L) {
    w.Line(std::to_string(int(L.model)) + " " + w.V(L.top, kFt) + " " + w.V(L.bottom, kFt));
    for (int e = 0; e < 2; ++e) {
        const std::string g = w.V(L.gamma[e], kPcf);
        const std::string eps = Num(L.eps50);
        switch (L.model) {
        case SoilModel::SoftClay:
        case SoilModel::StiffClay:
            w.Line(g + " " + w.V(L.cohesion[e], kPsf) + " " + eps);
            break;
        case SoilModel::Sand:
        case SoilModel::ApiSand:
            w.Line(g + " " + Num(L.phi[e]) + " " + w.V(L.k[e], kPci));
            break;
        case SoilModel::ElasticSubgrade:
            w.Line(g + " " + w.V(L.k[e], kPci));
            break;
        default: {
            std::string line;
            for (const RowValue& v : L.row) {
                if (!line.empty()) line += ' ';
                line += v.whole ? std::to_string(int(v.us)) : w.V(v.us, v.si_factor);
            }
            w.Line(line);
            break;
        }
        }
    }
}

void Write_Curve(Writer& w, const TipCurve& c, double x_factor, double v_factor) {
    w.Line(std::to_string(c.x.size() + 1));
    w.Line("1 0.0 0.0");
    for (std::size_t k = 0; k < c.x.size(); ++k)
        w.Line(std::to_string(k + 2) + " " + w.V(c.x[k], x_factor) + " " + w.V(c.value[k], v_factor));
}

// The SI factor of a head value of condition `cond`: value 1 or 2.
double Head_Factor(int cond, int which) {
    if (which == 1) return cond <= 3 ? kLb : kInM;
    switch (cond) {
    case 1:
    case 4: return kInLb;
    case 3: return kInLb;  // in-lb/rad
    default: return 1.0;   // a slope
    }
}

} // namespace

double Pile::Length() const {
    double L = 0.0;
    for (const PileSection& s : sections) L += s.length;
    return L;
}

std::string Deck(const Pile& p) {
    Writer w{p.si, {}};
    w.Line("QUARNP11");
    w.Line("TITLE");
    w.Line("Random pile of the property tests");
    for (int k = 0; k < 4; ++k) w.Line("");
    w.Line("OPTIONS");
    w.Line(p.si ? "Units SI" : "Units USCS");
    if (p.computed_stiffness) w.Line("ComputeEIOnly NO");
    w.Line("NumberPileIncrements");
    w.Line(std::to_string(p.increments));
    w.Line("IterationsLimit");
    w.Line(std::to_string(p.iterations));
    w.Line("MaxDeflectionLimit");
    w.Value(p.deflection_limit, kInM);
    w.Line("ConvergenceTolerance");
    w.Value(p.tolerance, kInM);
    w.Line("PrintSummaryOnly NO");
    w.Line("1");
    if (!p.tip_shear.x.empty()) w.Line("UseTipShear YES");
    if (!p.tip_moment.x.empty()) w.Line("UseTipMoment YES");
    if (!p.load_depth.empty()) w.Line("UseDistributedLoading ONE");
    if (p.pushover_to > 0.0) w.Line("ComputePushover YES");
    if (p.side_resistance > 0.0) w.Line("UseSideResistanceMoment YES");
    if (p.soil_movement != 0.0) w.Line("UseSoilMovement ONE");
    w.Line("END OPTIONS");
    w.Line("SECTIONS");
    w.Line(std::to_string(p.sections.size()));
    for (std::size_t k = 0; k < p.sections.size(); ++k) Write_Section(w, int(k + 1), p.sections[k]);
    w.Line("SOIL LAYERS");
    w.Line(std::to_string(p.layers.size()));
    for (const SoilLayer& L : p.layers) Write_Layer(w, L);
    if (!p.tip_shear.x.empty()) {
        w.Line("TIP SHEAR");
        Write_Curve(w, p.tip_shear, kInM, kLb);
    }
    if (!p.tip_moment.x.empty()) {
        w.Line("TIP MOMENT");
        Write_Curve(w, p.tip_moment, 1.0, kInLb);
    }
    if (p.side_resistance > 0.0) {
        // From the ground to below the tip, so that every pair in the soil
        // carries it.
        w.Line("SIDE RESISTANCE");
        w.Line("2");
        w.Line("1 " + w.V(p.layers.front().top, kFt) + " " + w.V(p.side_resistance, kPsi));
        w.Line("2 " + w.V(p.Length() + 1.0, kFt) + " " + w.V(p.side_resistance, kPsi));
    }
    w.Line("LOADING");
    w.Line(std::to_string(p.cases.size()));
    for (std::size_t k = 0; k < p.cases.size(); ++k) {
        const PileCase& c = p.cases[k];
        w.Line(std::to_string(k + 1) + " " + std::to_string(c.condition) + " " +
               w.V(c.v1, Head_Factor(c.condition, 1)) + " " + w.V(c.v2, Head_Factor(c.condition, 2)) + " " +
               w.V(c.thrust, kLb) + " 1 1");
    }
    if (!p.load_depth.empty()) {
        w.Line(std::to_string(p.load_depth.size()));
        for (std::size_t k = 0; k < p.load_depth.size(); ++k)
            w.Line(std::to_string(k + 1) + " " + w.V(p.load_depth[k], kFt) + " " + w.V(p.load[k], kLbIn));
    }
    if (p.pushover_to > 0.0) {
        w.Line("PILE PUSHOVER ANALYSIS  DATA");
        w.Line("2");  // pinned and fixed head
        w.Line("1");  // arithmetic steps
        w.Line("3");
        w.Value(p.pushover_to, kInM);
        w.Value(p.pushover_to / 3.0, kInM);
        w.Line("0");
        w.Value(p.cases.front().thrust, kLb);
    }
    if (p.soil_movement != 0.0) {
        // Movements are given in mm in SI.
        w.Line("SOIL MOVEMENTS");
        w.Line("2");
        w.Line("1 " + w.V(0.0, kFt) + " " + w.V(p.soil_movement, kInMm));
        w.Line("2 " + w.V(p.Length() + 5.0, kFt) + " " + w.V(p.soil_movement, kInMm));
    }
    w.Line("END");
    return w.text;
}

void showValue(const Pile& p, std::ostream& os) { os << "\n" << Deck(p); }

rc::Gen<int> Uniform(int lo, int hi) { return rc::gen::resize(100, rc::gen::inRange(lo, hi + 1)); }

Pile On_Nodes(Pile p) {
    const double h = p.Length() / p.increments;
    const double L = p.Length();
    for (std::size_t k = 0; k < p.layers.size(); ++k) {
        SoilLayer& s = p.layers[k];
        s.top = std::round(s.top / h) * h;
        if (k + 1 < p.layers.size()) s.bottom = std::round(s.bottom / h) * h;
        else s.bottom = std::max(s.bottom, L);
    }
    // A layer that shrank to nothing goes.
    std::vector<SoilLayer> kept;
    for (const SoilLayer& s : p.layers)
        if (s.bottom > s.top) kept.push_back(s);
    for (std::size_t k = 1; k < kept.size(); ++k) kept[k].top = kept[k - 1].bottom;
    p.layers = kept;
    return p;
}

namespace {

int Pick(int lo, int hi) { return *Uniform(lo, hi); }
bool Chance(int percent) { return Pick(0, 99) >= 100 - percent; }

// A depth of the pile's nodes or between them: node j of n over length L,
// or a little below it.
double Depth_Near_Node(double L, int n, int j) {
    const double h = L / n;
    return Chance(50) ? L * j / n : L * j / n + h * Pick(1, 9) / 10.0;
}

// Soil layers from the ground down to below the tip.
std::vector<SoilLayer> Layers(double L, int n, double ground, bool linear_only) {
    const int count = Pick(1, 3);
    const int first = int(std::ceil(ground / (L / n) - 1e-9));
    std::vector<double> tops = {ground};
    for (int k = 1; k < count; ++k) {
        const int lo = first + 1 + (n - first) * (k - 1) / count;
        const int hi = std::max(lo, first + (n - first) * k / count - 1);
        const double d = Depth_Near_Node(L, n, Pick(lo, hi));
        if (d > tops.back() && d < L) tops.push_back(d);
    }
    std::vector<SoilLayer> layers;
    for (std::size_t k = 0; k < tops.size(); ++k) {
        SoilLayer s;
        s.top = tops[k];
        s.bottom = k + 1 < tops.size() ? tops[k + 1] : L + Pick(0, 5);
        static const SoilModel models[] = {SoilModel::ElasticSubgrade, SoilModel::SoftClay, SoilModel::StiffClay,
                                           SoilModel::Sand, SoilModel::ApiSand};
        s.model = linear_only ? SoilModel::ElasticSubgrade : models[Pick(0, 4)];
        const double grow = 1.0 + Pick(0, 4) * 0.25;
        const double gamma = 50.0 + 10.0 * Pick(0, 7);
        s.gamma[0] = gamma;
        s.gamma[1] = gamma;
        const double c = s.model == SoilModel::SoftClay ? 200.0 + 100.0 * Pick(0, 10) : 1000.0 + 250.0 * Pick(0, 12);
        s.cohesion[0] = c;
        s.cohesion[1] = c * grow;
        s.phi[0] = 28.0 + Pick(0, 12);
        s.phi[1] = std::min(40.0, s.phi[0] + Pick(0, 3));
        const double modulus = s.model == SoilModel::ElasticSubgrade ? 10.0 * Pick(1, 100)
                                                                     : (Chance(50) ? 0.0 : 20.0 * Pick(1, 10));
        s.k[0] = modulus;
        s.k[1] = modulus * grow;
        layers.push_back(s);
    }
    return layers;
}

PileSection Section(SectionKind kind, double D, double length) {
    PileSection s;
    s.kind = kind;
    s.length = length;
    s.diameter = D;
    s.wall = D * Pick(2, 8) / 64.0;
    s.fy = 36000.0 + 1000.0 * Pick(0, 29);
    const double d = D - 2.0 * s.wall;
    s.plastic_moment = s.fy * (D * D * D - d * d * d) / 6.0;  // the pipe's plastic modulus
    s.fc = 3000.0 + 500.0 * Pick(0, 6);
    s.bars = Pick(6, 20);
    return s;
}

TipCurve Curve(double first_x, double first_value, double stiffening) {
    TipCurve c;
    c.x = {first_x, 100.0 * first_x};
    c.value = {first_value, first_value * stiffening};
    return c;
}

} // namespace

rc::Gen<Pile> Any_Pile() {
    return rc::gen::exec([] {
        Pile p;
        if (const char* t = std::getenv("QUARN_PROPERTY_TOLERANCE"); t != nullptr && *t != '\0') {
            p.tolerance = std::strtod(t, nullptr);
            p.iterations = 1000;
        }
        p.si = *Uniform(0, 1) == 1;
        static const int meshes[] = {40, 50, 60, 80, 100, 120, 160, 200};
        p.increments = meshes[Pick(0, 7)];
        const double D = 24.0 + 6.0 * Pick(0, 4);
        const int count = Pick(1, 2);
        for (int k = 0; k < count; ++k) {
            static const SectionKind kinds[] = {SectionKind::Elastic, SectionKind::SteelPipe,
                                                SectionKind::ElasticPlastic, SectionKind::DrilledShaft};
            p.sections.push_back(Section(kinds[Pick(0, 3)], D, 10.0 + 5.0 * Pick(0, 10)));
        }
        const double L = p.Length();
        const double ground = Chance(70) ? 0.0 : Depth_Near_Node(L, p.increments, Pick(1, p.increments / 8));
        p.layers = Layers(L, p.increments, ground, false);
        const double scale = D * D / 576.0;  // loads grow with the pile's size
        const int cases = Pick(1, 3);
        for (int k = 0; k < cases; ++k) {
            PileCase c;
            c.condition = Pick(1, 5);
            const double V = 1000.0 * Pick(1, 60) * scale;
            const double y = 0.05 * Pick(1, 40);
            c.v1 = c.condition <= 3 ? V : y;
            switch (c.condition) {
            case 1:
            case 4: c.v2 = Chance(50) ? 0.0 : V * 12.0 * Pick(1, 20); break;
            case 2:
            case 5: c.v2 = Chance(60) ? 0.0 : 0.001 * Pick(-10, 10); break;
            default: c.v2 = 1.0e7 * std::pow(10.0, Pick(0, 4)) * scale * scale; break;
            }
            c.thrust = Chance(50) ? 0.0 : 10000.0 * Pick(1, 50) * scale;
            p.cases.push_back(c);
        }
        if (Chance(25)) p.tip_shear = Curve(0.05 * Pick(1, 10), 1000.0 * Pick(1, 50) * scale, 1.0 + 0.5 * Pick(0, 2));
        if (Chance(25)) p.tip_moment = Curve(0.001 * Pick(1, 10), 1.0e5 * Pick(1, 50) * scale, 1.0 + 0.5 * Pick(0, 2));
        if (Chance(20)) p.pushover_to = 0.1 * Pick(1, 20);
        if (Chance(25)) {
            p.load_depth = {0.0, L * Pick(1, 10) / 10.0};
            p.load = {10.0 * Pick(0, 20) * scale, 10.0 * Pick(0, 20) * scale};
        }
        return p;
    });
}

rc::Gen<Pile> Linear_Pile() {
    return rc::gen::exec([] {
        Pile p;
        p.si = *Uniform(0, 1) == 1;
        p.computed_stiffness = Chance(50);
        p.deflection_limit = 1.0e6;  // only the thrust may make it fail
        static const int meshes[] = {40, 50, 60, 80, 100};
        p.increments = meshes[Pick(0, 4)];
        const double D = 12.0 + 6.0 * Pick(0, 4);
        const int count = Pick(1, 2);
        for (int k = 0; k < count; ++k)
            p.sections.push_back(Section(SectionKind::Elastic, D - 6.0 * k, 10.0 + 10.0 * Pick(0, 5)));
        const double L = p.Length();
        const double ground = Chance(60) ? 0.0 : Depth_Near_Node(L, p.increments, Pick(1, p.increments / 3));
        p.layers = Layers(L, p.increments, ground, true);
        PileCase c;
        c.condition = Pick(1, 5);
        c.v1 = c.condition <= 3 ? 1000.0 : 0.1;
        c.v2 = c.condition == 3 ? 1.0e6 * std::pow(10.0, Pick(0, 5)) : 0.0;
        p.cases.push_back(c);
        // Linear springs: straight out to a deflection no case reaches; a
        // negative one pulls the tip away.
        if (Chance(40)) p.tip_shear = {{1.0e4}, {1.0e4 * 10.0 * Pick(-100, 100)}};
        if (Chance(40)) p.tip_moment = {{10.0}, {10.0 * 1.0e6 * Pick(-100, 100)}};
        return p;
    });
}

} // namespace quarn::test
