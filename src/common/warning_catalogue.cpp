// The texts of the warnings the engine raises, printed once each in the
// summary of warnings. An empty string is an empty report line.
#include "common/warning_register.hpp"

namespace quarn {

namespace {
// Sand friction angle outside 20 to 48 degrees. The block opens and closes with an empty string,
// so it stands apart by one blank report line above and below.
const char* const kW302[] = {
    "",
    "**** Warning ****",
    "",
    "An unreasonable value was input for friction angle has been specified",
    "for a soil layer defined using the sand criteria. The input value is",
    "either smaller than 20 degrees or higher than 48 degrees. The input",
    "data should be checked for correctness.",
    "",
};
// API sand version of the sand friction warning, with the same 20 to 48 degree bounds. It starts
// directly at its heading, with no blank line above.
const char* const kW303[] = {
    "**** Warning ****",
    "",
    "An unreasonable value was input for friction angle has been specified for a",
    "soil layer defined using the API sand criteria. The input value is either",
    "smaller than 20 degrees or higher than 48 degrees. The input data should",
    "be checked for correctness.",
    "",
};
// Ends on its last sentence with no trailing empty string, so the next printed block follows with
// no gap. The trailing spaces inside lines are printed as written.
const char* const kW305[] = {
    "***** Warning *****",
    "",
    "Too many values were calculated for moment-curvature.",
    "This may indicate that the pile is too weak or is under-reinforced, ",
    "where all reinforcing steel has yielded. Please examine your input ",
    "data and increase the amount of steel reinforcement if necessary.",
};
// Gives its 1,000 to 2,500 psi range and the kPa equivalent in one text, so a single entry serves
// both unit systems, unlike the clay and weak rock pairs below.
const char* const kW308[] = {
    "",
    "**** Warning ****",
    "",
    "This warning is for an input value for uniaxial compressive strength that ",
    "has been specified for a soil defined using the vuggy limestone criteria.",
    "The input value is outside of the range of 1,000 to 2,500 psi ",
    "(6,895 to 17,237 kPa) which were used in actual field tests",
    "on which this theory is based. Higher or lower values may be applicable",
    "but the user is warned about the theoretical and testing limitations.",
    "",
};
// Low side of the k_rm range 0.00005 to 0.0005. Its high-side partner carries a different heading,
// marking that case as a possible input error.
const char* const kW316[] = {
    "***** Warning *****",
    "",
    "The input value for k_rm used by the weak rock criteria is smaller than ",
    "0.00005. This value is outside the recommended range of 0.00005 to 0.0005.",
    "Please check your input data for accuracy.",
    "",
};
// High side of the same k_rm range. The value has no units, so there are no separate US and SI
// texts.
const char* const kW317[] = {
    "**** Warning - Possible Input Data Error ****",
    "",
    "The input value for k_rm used by the weak rock criteria is greater than ",
    "0.0005. This value is outside the recommended range of 0.00005 to 0.0005.",
    "Please check your input data for accuracy.",
    "",
};
// Uses the short WARNING: layout, with continuation lines indented ten spaces so they sit under
// the text after the label. It states no numeric range for the ratio.
const char* const kW330[] = {
    "WARNING:  The ratio of rock mass modulus to uniaxial compressive strength ",
    "          for massive rock appears to be outside the usual range of values. ",
    "",
};
// Companion of kW330 for intact modulus, with the same layout.
const char* const kW331[] = {
    "WARNING:  The ratio of intact rock modulus to uniaxial compressive strength ",
    "          for massive rock appears to be outside the usual range of values. ",
    "",
};
// Gives the depth limit as 6 meters for both unit systems and refers the reader to the input guide
// for the other limits of liquefied sand.
const char* const kW354[] = {
    "**** Warning - Possible Modelling Error ****",
    "",
    "The depth of this liquefied sand layer is deeper than the recommended depth ",
    "limit of 6 meters for using the p-y criteria for liquefied sand.",
    "See \"Limits and derived values of liquefied sand\" in the input guide ",
    "(docs/input-format.md) for the limitations on the use of the liquefied sand criteria.",
    "",
};
// Links under-reinforcement to peak moment reached at a compressive strain below 0.003. Like
// kW302, it opens with a blank line.
const char* const kW355[] = {
    "",
    "**** Warning - Possible Design Error ****",
    "",
    "Maximum moment capacity was reached at maximum compressive strains that are",
    "smaller than 0.003. This usually indicates that the pile section is under-",
    "reinforced. The user should carefully examine the moment-curve results to",
    "determine if additional reinforcement or higher prestressing force is needed",
    "to achieve the necessary moment capacity.",
    "",
};
// Its text tells the user that the buckling compression load was reduced to the pile's axial
// capacity.
const char* const kW356[] = {
    "WARNING:  The maximum compression loading specified for the pile buckling ",
    "          analysis exceeds the structural capacity of the pile. The maximum ",
    "          compression loading has been reduced to the axial compression ",
    "          capacity of the pile.",
    "",
};
// Covers layers holding fewer than two pile nodes, the condition the layer table records per layer
// in i_LayerNodes and i_LayerIncrementsNeeded.
const char* const kW357[] = {
    "**** Warning - Possible Modelling Error ****",
    "",
    "A soil layer holds fewer than two nodes of the pile, so its soil is felt",
    "at one depth or not at all, and the answer can jump as the number of",
    "increments changes. The layering information names each such layer and",
    "the increments it needs.",
    "",
};
// Like kW305, it has no trailing empty string.
const char* const kW400[] = {
    "",
    "**** Warning - Failure for One or More LRFD Load Cases ****",
    "",
    "This warning message is provided to alert the user that one or more of ",
    "LRFD load cases has overloaded the moment capacity of the pile.",
};
// Sand with friction angle outside 29 to 41 degrees and no k given, where k of 0 means the
// default. This range is narrower than the 20 to 48 of kW302, so an angle of 25 falls only under
// this text.
const char* const kW3020[] = {
    "**** Warning ****",
    "",
    "The input value for friction angle is either smaller than 29 degrees or",
    "higher than 41 degrees and no value of k has been specified for a soil layer ",
    "defined using the sand criteria. Program will assume an internal default value, ",
    "for k, but the friction angle is outside the range of data available. ",
    "Please check your input data for correctness.",
    "",
};
// API sand version of kW3020, with the same 29 to 41 degree bounds.
const char* const kW3030[] = {
    "**** Warning ****",
    "",
    "The input value for friction angle is either smaller than 29 degrees or",
    "higher than 41 degrees and no value of k has been specified for a soil layer ",
    "defined using the API sand criteria. Program will assume an internal default value, ",
    "for k, but the friction angle is outside the range of data available. ",
    "Please check your input data for correctness.",
    "",
};
// Soft clay upper bound in US units, 1250 psf. Dividing by 20.885 psf per kPa gives the 59.85 kPa
// of its SI partner.
const char* const kW3041[] = {
    "",
    "**** Warning ****",
    "",
    "An unreasonable input value for shear strength has been specified for a soil",
    "defined using the soft clay criteria. The input value is greater than 1250 psf. ",
    "Please check your input data for correctness.",
    "",
};
// SI text of the soft clay bound. Each clay and weak rock bound after it also comes as a US and SI
// pair.
const char* const kW3042[] = {
    "",
    "**** Warning ****",
    "",
    "An unreasonable input value for shear strength has been specified for a soil",
    "defined using the soft clay criteria. The input value is greater than 59.85 kPa. ",
    "Please check your input data for correctness.",
    "",
};
// Stiff clay with free water, lower bound 500 psf. Entries 3051 to 3054 give the low and high
// bounds in US units, then in SI.
const char* const kW3051[] = {
    "",
    "**** Warning ****",
    "",
    "An unreasonable input value for shear strength has been specified for a layer.",
    "defined using the stiff clay with free water criteria. The input value is ",
    "less than 500 psf. Please check your input data for correctness.",
    "",
};
// Upper bound of 8000 psf. Its last sentence wraps onto an extra line, so this block prints one
// line more than its siblings.
const char* const kW3052[] = {
    "",
    "**** Warning ****",
    "",
    "An unreasonable input value for shear strength has been specified for a layer.",
    "defined using the stiff clay with free water criteria. The input value is ",
    "greater than 8000 psf. Please check your input data for",
    "correctness.",
    "",
};
// 500 psf divided by 20.885 gives 23.94 kPa. This text has no space before kPa.
const char* const kW3053[] = {
    "",
    "**** Warning ****",
    "",
    "An unreasonable input value for shear strength has been specified for a layer.",
    "defined using the stiff clay with free water criteria. The input value is ",
    "less than 23.94kPa. Please check your input data for correctness.",
    "",
};
// 8000 psf divided by 20.885 gives this 383.04 kPa upper bound.
const char* const kW3054[] = {
    "",
    "**** Warning ****",
    "",
    "An unreasonable input value for shear strength has been specified for a layer. ",
    "defined using the stiff clay with free water criteria. The input value is ",
    "greater than 383.04 kPa. Please check your input data for correctness.",
    "",
};
// Stiff clay without free water, with the same 500 psf lower bound as the free-water set.
const char* const kW3061[] = {
    "",
    "**** Warning ****",
    "",
    "An unreasonable input value for shear strength has been specified for a layer. ",
    "defined using the stiff clay without free water criteria. The input value is ",
    "less than 500 psf. Please check your input data for correctness.",
    "",
};
// Upper bound of 8000 psf for the set without free water.
const char* const kW3062[] = {
    "",
    "**** Warning ****",
    "",
    "An unreasonable input value for shear strength has been specified for a layer.",
    "defined using the stiff clay without free water criteria. The input value is ",
    "greater than 8000 psf. Please check your input data for correctness.",
    "",
};
// SI lower bound, 23.94 kPa.
const char* const kW3063[] = {
    "",
    "**** Warning ****",
    "",
    "An unreasonable input value for shear strength has been specified for a layer.",
    "defined using the stiff clay without free water criteria. The input value is ",
    "less than 23.94 kPa. Please check your input data for correctness.",
    "",
};
// SI upper bound, 383.04 kPa.
const char* const kW3064[] = {
    "",
    "**** Warning ****",
    "",
    "An unreasonable input value for shear strength has been specified for a layer.",
    "defined using the stiff clay without free water criteria. The input value is ",
    "greater than 383.04 kPa. Please check your input data for correctness.",
    "",
};
// Weak rock compressive strength below 100 psi, the low end of a 100 to 500 psi range.
const char* const kW3071[] = {
    "",
    "**** Warning ****",
    "",
    "An unreasonable input value for compressive strength has been specified",
    "for a soil defined using the weak rock criteria. The input value is less ",
    "than 100 psi. Please check your input data for correctness.",
    "",
};
// Weak rock strength above 500 psi, the high end of the same range.
const char* const kW3072[] = {
    "",
    "**** Warning ****",
    "",
    "An unreasonable input value for unconfined compressive strength has been ",
    "specified for a soil defined using the weak rock criteria. The input value",
    "is greater than 500 psi. Please check your input data for correctness.",
    "",
};
// 100 psi times 6.895 kPa per psi gives this 689.5 kPa.
const char* const kW3073[] = {
    "",
    "**** Warning ****",
    "",
    "An unreasonable input value for unconfined compressive strength has been ",
    "specified for a soil defined using the weak rock criteria. The input value",
    "is less than 689.5 kPa. Please check your input data for correctness.",
    "",
};
// 500 psi times 6.895 gives this 3447.5 kPa.
const char* const kW3074[] = {
    "",
    "**** Warning ****",
    "",
    "An unreasonable input value for unconfined compressive strength has been",
    "specified for a soil defined using the weak rock criteria. The input value",
    "is greater than 3447.5 kPa. Please check your input data for correctness.",
    "",
};
// Stiff clay without free water when k is given. The bounds match 3061 to 3064; the text differs
// in naming k and in its line breaks.
const char* const kW3261[] = {
    "",
    "**** Warning ****",
    "",
    "An unreasonable input value for shear strength has been specified for a layer.",
    "defined using the stiff clay without free water criteria using k.",
    "The input value is less than 500 psf.",
    "Please check your input data for correctness.",
    "",
};
// Upper bound of 8,000 psf for the set using k, written with a thousands comma.
const char* const kW3262[] = {
    "",
    "**** Warning ****",
    "",
    "An unreasonable input value for shear strength has been specified for a layer.",
    "defined using the stiff clay without free water criteria using k.",
    "The input value is greater than 8,000 psf.",
    "Please check your input data for correctness.",
    "",
};
// SI lower bound for the set using k, 23.94 kPa.
const char* const kW3263[] = {
    "",
    "**** Warning ****",
    "",
    "An unreasonable input value for shear strength has been specified for a layer.",
    "defined using the stiff clay without free water criteria using k.",
    "The input value is less than 23.94 kPa.",
    "Please check your input data for correctness.",
    "",
};
// SI upper bound for the set using k, 383.04 kPa.
const char* const kW3264[] = {
    "",
    "**** Warning ****",
    "",
    "An unreasonable input value for shear strength has been specified for a layer.",
    "defined using the stiff clay without free water criteria using k.",
    "The input value is greater than 383.04 kPa.",
    "Please check your input data for correctness.",
    "",
};
// The only text whose heading carries its own number. It tells the user to check shear force and,
// if needed, raise the increment count.
const char* const kW5501[] = {
    "",
    "**** Warning - Possible Solution Error 5501 ****",
    "",
    "The force and moment imbalances of one or more load cases may be too large",
    "for a good solution. The results of each such case show the largest",
    "imbalances. Please examine the deflection, moment and shear force of those",
    "cases; if the shear force shows large changes, increase the number of pile",
    "increments and repeat the analysis.",
    "",
};

// Pastes the number onto kW to pick the array and takes its line count from sizeof, so kW330 gives
// 3. Lines can be added or removed without editing a count, as long as each text stays an array
// and not a pointer. The brace order must match the field order of WarningText.
#define QUARN_ENTRY(name, n) {name, kW##n, sizeof(kW##n) / sizeof(kW##n[0])}
// Pairs each warning identifier with its text and line count. An identifier missing here has no
// text to print.
const WarningText kCatalogue[] = {
    QUARN_ENTRY(kWarningSandFriction, 302),
    QUARN_ENTRY(kWarningAPISandFriction, 303),
    QUARN_ENTRY(kWarningMPhiPoints, 305),
    QUARN_ENTRY(kWarningVuggyStrength, 308),
    QUARN_ENTRY(kWarningWeakRockKrmLow, 316),
    QUARN_ENTRY(kWarningWeakRockKrmHigh, 317),
    QUARN_ENTRY(kWarningRockMassRatio, 330),
    QUARN_ENTRY(kWarningIntactRockRatio, 331),
    QUARN_ENTRY(kWarningLiquefiedDepth, 354),
    QUARN_ENTRY(kWarningUnderReinforced, 355),
    QUARN_ENTRY(kWarningBucklingAboveCapacity, 356),
    QUARN_ENTRY(kWarningThinLayer, 357),
    QUARN_ENTRY(kWarningLRFDFailure, 400),
    QUARN_ENTRY(kWarningSandDefaultK, 3020),
    QUARN_ENTRY(kWarningAPISandDefaultK, 3030),
    QUARN_ENTRY(kWarningSoftClayCohesionUS, 3041),
    QUARN_ENTRY(kWarningSoftClayCohesionSI, 3042),
    QUARN_ENTRY(kWarningStiffClayWaterLowUS, 3051),
    QUARN_ENTRY(kWarningStiffClayWaterHighUS, 3052),
    QUARN_ENTRY(kWarningStiffClayWaterLowSI, 3053),
    QUARN_ENTRY(kWarningStiffClayWaterHighSI, 3054),
    QUARN_ENTRY(kWarningStiffClayLowUS, 3061),
    QUARN_ENTRY(kWarningStiffClayHighUS, 3062),
    QUARN_ENTRY(kWarningStiffClayLowSI, 3063),
    QUARN_ENTRY(kWarningStiffClayHighSI, 3064),
    QUARN_ENTRY(kWarningWeakRockStrengthLowUS, 3071),
    QUARN_ENTRY(kWarningWeakRockStrengthHighUS, 3072),
    QUARN_ENTRY(kWarningWeakRockStrengthLowSI, 3073),
    QUARN_ENTRY(kWarningWeakRockStrengthHighSI, 3074),
    QUARN_ENTRY(kWarningStiffClayKLowUS, 3261),
    QUARN_ENTRY(kWarningStiffClayKHighUS, 3262),
    QUARN_ENTRY(kWarningStiffClayKLowSI, 3263),
    QUARN_ENTRY(kWarningStiffClayKHighSI, 3264),
    QUARN_ENTRY(kWarningImbalance, 5501),
};
#undef QUARN_ENTRY
} // namespace

// The span views an array with static storage, so it stays valid for the whole program and callers
// may keep it.
std::span<const WarningText> Warning_Catalogue() { return kCatalogue; }

} // namespace quarn
