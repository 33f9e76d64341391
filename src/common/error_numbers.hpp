// Every input and runtime error number the engine raises, by cause. A run
// ended by input error n returns 100 + n, by runtime error n 200 + n
// (Input_Result, Runtime_Result). docs/errors.md explains every number
// (tests/docs/errors_doc_test.cpp holds it to this list both ways) and marks
// those of this implementation beyond the engine's catalogue;
// tests/fuzz/result_codes.hpp checks its ranges against this list both ways.
#pragma once

namespace quarn {

// Input errors.
constexpr int kInputErrorAPISandFriction = 1;        // API sand: friction angle not above zero
constexpr int kInputErrorAPISandSlope = 2;           // API sand: ground slope and batter steeper than the friction angle
constexpr int kInputErrorCohesionDepth = 3;          // a pile station below the strength data (average cohesion)
constexpr int kInputErrorFrictionDepth = 4;          // a pile station below the strength data (friction angle)
constexpr int kInputErrorStrengthDepth = 5;          // a pile station below the strength data (cohesion, rock strength)
constexpr int kInputErrorBadValue = 6;               // a token that is not a value of its kind
constexpr int kInputErrorEndOfFile = 7;              // the file ended inside a statement or before END
constexpr int kInputErrorSandFriction = 8;           // sand: friction angle of zero
constexpr int kInputErrorSandSlope = 9;              // sand: ground slope steeper than the friction angle
constexpr int kInputErrorSiltFriction = 10;          // cemented c-phi soil: friction angle not above zero
constexpr int kInputErrorSiltSlope = 11;             // cemented c-phi soil: slope at the friction angle without cohesion
constexpr int kInputErrorSoftClayCohesion = 12;      // soft clay: zero cohesion
constexpr int kInputErrorStiffClayCohesion = 13;     // stiff clay without free water: zero cohesion
constexpr int kInputErrorStiffClayWaterCohesion = 14; // stiff clay with free water: zero cohesion
constexpr int kInputErrorUnitWeightDepth = 15;       // a pile station below the unit-weight data
constexpr int kInputErrorWeakRockStrength = 16;      // weak rock: compressive strength not above zero
constexpr int kInputErrorPropertyRows = 17;          // pile property points outside 2..40
constexpr int kInputErrorProfileAboveTip = 18;       // soil profile ending above the pile tip
constexpr int kInputErrorWeightBelowGround = 19;     // first unit-weight depth below the ground surface
constexpr int kInputErrorWeightNotAtGround = 20;     // first unit-weight depth not at the ground surface
constexpr int kInputErrorPMultiplierDepth = 21;      // first p-multiplier depth not at the ground surface
constexpr int kInputErrorCycleCount = 22;            // cycles of cyclic loading outside 2..5000 (cross checks)
constexpr int kInputErrorPrintedDepthAboveGround = 23; // a printed p-y depth above the ground (non-fatal)
constexpr int kInputErrorStrandType = 24;            // a prestressing strand type outside 0..6
constexpr int kInputErrorEmptyInput = 25;            // input data file of 0 bytes
constexpr int kInputErrorPileDiameter = 27;          // a pile diameter not above zero
constexpr int kInputErrorCycleRange = 28;            // cycles of cyclic loading outside 2..5000 (sections echo)
constexpr int kInputErrorDepthAboveGround = 29;      // a printed p-y depth above the ground surface
constexpr int kInputErrorDepthBelowTip = 30;         // a printed p-y depth below the pile tip
constexpr int kInputErrorRQDDepth = 31;              // a pile station below the RQD data
constexpr int kInputErrorVuggyStrength = 32;         // vuggy limestone with a compressive strength <= 0
constexpr int kInputErrorPiedmontTest = 33;          // Piedmont residual soil with a test type outside 1..4
constexpr int kInputErrorRockType = 35;              // massive-rock type code outside 1..71
constexpr int kInputErrorRockStrength = 36;          // massive-rock compressive strength not above zero
constexpr int kInputErrorCurveStiffness = 38;        // a moment-EI curve point with EI not above zero
constexpr int kInputErrorCurveCurvature = 39;        // a moment-curvature point at zero curvature past the origin
constexpr int kInputErrorLayerContact = 42;          // a gap or an overlap between two soil layers
constexpr int kInputErrorSoilValue = 43;             // a soil value outside its model's range, a negative layer thickness
constexpr int kInputErrorSectionValue = 44;          // a section value outside its range, an impossible aggregate size
constexpr int kInputErrorNotFinite = 45;             // a depth, length or angle too large for the units of computation
constexpr int kInputErrorAngleRange = 46;            // a ground slope or pile batter of 90 degrees or more
constexpr int kInputErrorModeCode = 47;              // a control code of an analysis mode outside its codes
constexpr int kInputErrorSiltCohesion = 48;          // cemented c-phi soil: cohesion not above zero below the top
constexpr int kInputErrorWeakRockRQD = 49;           // weak rock: RQD out of range
constexpr int kInputErrorTipCurveOrder = 50;         // tip resistance curve points out of order
constexpr int kInputErrorStiffnessNeedsMPhi = 51;    // a section's EI only from a pass the run does not make
constexpr int kInputErrorMovementLines = 53;         // soil movement lines below 2 or above 100
constexpr int kInputErrorFewIncrements = 55;         // NumberPileIncrements below 40
constexpr int kInputErrorManyIncrements = 56;        // NumberPileIncrements above 500
constexpr int kInputErrorDegenerateSection = 57;     // a section input that would divide by zero
constexpr int kInputErrorMicropile = 58;             // section type 14 has no analysis
// Where the sloping-ground factor of the clay criteria divides by zero or
// turns negative.
constexpr int kInputErrorClaySlope = 59;             // clay under an effective slope of 45 degrees or more
constexpr int kInputErrorSoilDepthIncrement = 60;    // soil data depth increment not above zero
constexpr int kInputErrorPYSecondPoint = 61;         // user p-y curve with zero second deflection
constexpr int kInputErrorWeakRockStrengthInput = 62; // weak rock: input compressive strength not above zero
constexpr int kInputErrorWeakRockKrm = 63;           // weak rock: k_rm not above zero
constexpr int kInputErrorIntactModulus = 64;         // intact rock modulus asked outside its layer
constexpr int kInputErrorToleranceLowUS = 65;        // ConvergenceTolerance too small, USCS units
constexpr int kInputErrorToleranceHighUS = 66;       // ConvergenceTolerance too large, USCS units
constexpr int kInputErrorToleranceLowSI = 67;        // ConvergenceTolerance too small, SI units
constexpr int kInputErrorToleranceHighSI = 68;       // ConvergenceTolerance too large, SI units
constexpr int kInputErrorLRFDCategory = 69;          // an LRFD load category outside 1 to 13
constexpr int kInputErrorLoessCycles = 70;           // loess with more than 10 cycles of loading
constexpr int kInputErrorAPISoftClayCohesion = 71;   // API soft clay: zero cohesion
constexpr int kInputErrorLRFDFactorsZero = 72;       // every load factor of an LRFD combination zero
constexpr int kInputErrorThrustRoom = 73;            // axial thrusts beyond the 100 places of the list
constexpr int kInputErrorStepCount = 74;             // stiffness points, pushover and buckling steps
constexpr int kInputErrorDeflectionLimit = 75;       // MaxDeflectionLimit not above zero
constexpr int kInputErrorLayerCount = 76;            // soil layers outside 0..40
constexpr int kInputErrorPYPointCount = 77;          // user p-y curve points outside 0..49
constexpr int kInputErrorModelCode = 78;             // soil model code without a model
constexpr int kInputErrorMissingOption = 79;         // a pile analysis without a required option
constexpr int kInputErrorRowCount = 80;              // points and rows of profiles, curves and tables
constexpr int kInputErrorIterationsLimit = 81;       // IterationsLimit outside 30..1000
constexpr int kInputErrorNoRockModulus = 82;         // massive rock: intact and rock-mass moduli both zero
constexpr int kInputErrorPoissonOutside = 83;        // massive rock: Poisson's ratio asked outside its layer
constexpr int kInputErrorPoissonNoRange = 84;        // massive rock: Poisson's ratio line without depth range
constexpr int kInputErrorPoissonNotPositive = 85;    // massive rock: Poisson's ratio not above zero
constexpr int kInputErrorPoissonTooLarge = 86;       // massive rock: Poisson's ratio 0.5 or more
constexpr int kInputErrorMassModulusOutside = 87;    // massive rock: rock-mass modulus asked outside its layer
constexpr int kInputErrorMassModulusNoRange = 88;    // massive rock: rock-mass modulus line without depth range
constexpr int kInputErrorMassModulusNegative = 89;   // massive rock: rock-mass modulus below zero
constexpr int kInputErrorSectionCount = 90;          // pile sections outside 0..20
constexpr int kInputErrorBarCount = 91;              // bars, bundles and strands without room or sense
constexpr int kInputErrorCurveCount = 92;            // concrete-curve points, user-curve thrusts and points
constexpr int kInputErrorCaseCount = 93;             // load cases, axial thrusts, soil-movement profiles
constexpr int kInputErrorLRFDComboCount = 94;        // LRFD load combinations outside 1..100
constexpr int kInputErrorUnrecognizedOption = 95;    // LRFD load points out of range, a section option unrecognized
constexpr int kInputErrorLRFDPointOrder = 96;        // LRFD distributed load points out of order
constexpr int kInputErrorLRFDLoadOrder = 97;         // LRFD loads out of order
constexpr int kInputErrorLRFDLoadCount = 98;         // LRFD loads outside 1..100
constexpr int kInputErrorUnrecognizedLine = 99;      // input line unrecognized

// Runtime errors.
constexpr int kRuntimeErrorNamesFile = 2;            // NAMES.DAT missing
constexpr int kRuntimeErrorInputNameLine = 3;        // NAMES.DAT line of the input name unreadable (4, 5, 6: the next lines)
constexpr int kRuntimeErrorReportNameLine = 4;       // NAMES.DAT line of the report name unreadable
constexpr int kRuntimeErrorPlotNameLine = 5;         // NAMES.DAT line of the plot name unreadable
constexpr int kRuntimeErrorMessageNameLine = 6;      // NAMES.DAT line of the message-file name unreadable
constexpr int kRuntimeErrorInputOpen = 7;            // input data file missing or unreadable
constexpr int kRuntimeErrorOutputOpen = 8;           // an output file cannot be created or names collide
constexpr int kRuntimeErrorExcessiveDeflection = 9;  // a load case's head deflection beyond the limit
constexpr int kRuntimeErrorNoConvergence = 10;       // a load case without convergence in its iterations
constexpr int kRuntimeErrorSmallPivot = 11;          // a pivot of the head system zero to rounding
constexpr int kRuntimeErrorZeroPivot = 12;           // the last pivot of the head system zero to rounding
constexpr int kRuntimeErrorTooManyBars = 13;         // more bars than the bar table holds
constexpr int kRuntimeErrorNoConcreteArea = 14;      // no concrete area to prestress
constexpr int kRuntimeErrorNoStrandArea = 15;        // no strand area to prestress
constexpr int kRuntimeErrorNeutralAxis = 16;         // neutral axis not found in 1000 iterations
constexpr int kRuntimeErrorBlankName = 17;           // a blank name in NAMES.DAT
constexpr int kRuntimeErrorNoThrusts = 18;           // nonlinear pile analysis without thrusts
constexpr int kRuntimeErrorWeakRockThickness = 20;   // weak rock layer of zero thickness
constexpr int kRuntimeErrorWeakRockKrm = 22;         // weak rock: k_rm not above zero
constexpr int kRuntimeErrorSiltSlope = 23;           // cemented c-phi soil: ground slope steeper than the friction angle
constexpr int kRuntimeErrorThrustAboveCompression = 24; // thrust above the axial capacity in compression
constexpr int kRuntimeErrorThrustBelowTension = 25;  // thrust below the axial capacity in tension
constexpr int kRuntimeErrorLRFDThrustAboveCompression = 26; // LRFD thrust above the capacity in compression
constexpr int kRuntimeErrorLRFDThrustBelowTension = 27; // LRFD thrust below the capacity in tension
constexpr int kRuntimeErrorNotANumber = 28;          // results of a solve not a number
constexpr int kRuntimeErrorSoilLookup = 30;          // a pair of layer classes no lookup rule covers
constexpr int kRuntimeErrorSandModulus = 31;         // sand modulus not a number at a deflection
constexpr int kRuntimeErrorSandModulusAtZero = 32;   // sand modulus not a number at zero deflection
constexpr int kRuntimeErrorSoftClayDefault = 33;     // soft clay: default modulus not a number
constexpr int kRuntimeErrorSoftClayModulus = 34;     // soft clay: modulus not a number
constexpr int kRuntimeErrorAPISoftClayDefault = 35;  // API soft clay: default modulus not a number
constexpr int kRuntimeErrorAPISoftClayModulus = 36;  // API soft clay: modulus not a number
constexpr int kRuntimeErrorSoftClayStrain = 37;      // soft clay: default strain of a cohesion not a number
constexpr int kRuntimeErrorAPISoftClayStrain = 38;   // API soft clay: default strain of a cohesion not a number
constexpr int kRuntimeErrorBarLargerThanPile = 39;   // bar layout: bar larger than the pile
constexpr int kRuntimeErrorNegativePileSize = 40;    // bar layout: negative pile size
constexpr int kRuntimeErrorNegativeCover = 41;       // bar layout: negative cover
constexpr int kRuntimeErrorBundleCount = 42;         // bar layout: bundle count out of range
constexpr int kRuntimeErrorBarsPerBundle = 43;       // bar layout: bars per bundle out of range
constexpr int kRuntimeErrorNoRoomForBars = 44;       // bar layout: no room for the bars
constexpr int kRuntimeErrorStiffnessIterations = 45; // a stiffness run used up its iterations
constexpr int kRuntimeErrorSiltCurveShape = 46;      // cemented c-phi soil: no curve shape
constexpr int kRuntimeErrorNoBucklingPoint = 47;     // no buckling trial stored
constexpr int kRuntimeErrorPushoverLimit = 48;       // iterations or deflection limit of a pushover step
constexpr int kRuntimeErrorBucklingMinAboveCompression = 49; // least buckling thrust above the capacity
constexpr int kRuntimeErrorBucklingMaxAboveCompression = 50; // largest buckling thrust above the capacity
constexpr int kRuntimeErrorNegativeModulus = 51;     // cemented c-phi soil: negative soil modulus
constexpr int kRuntimeErrorNotFinite = 63;           // results of a solve not all finite numbers
constexpr int kRuntimeErrorNonFiniteOutput = 64;     // a value written to the report or plot not finite
// The thrust is past the buckling load of the pile: the converged state's
// stiffness is no longer positive definite.
constexpr int kRuntimeErrorPastBuckling = 66;        // a converged solve past the pile's buckling load
constexpr int kRuntimeErrorStiffnessDeflectionLimit = 67; // a stiffness run reached the deflection limit
// The converged state cannot stand for another reason than the thrust: the
// lateral loads softened the pile below what its thrust needs, or the soil,
// the section or the head's restraint resists with a negative stiffness.
constexpr int kRuntimeErrorSoftenedByLoads = 68;     // thrust carried unloaded, not in the state found
constexpr int kRuntimeErrorNegativeResistance = 69;  // unstable without any thrust
// The deflections a load case converged to are no equilibrium of the pile:
// the balance of its segments is off by a large part of its own moments or
// shears (a head moment beyond the section, a stiffness out of all scale).
constexpr int kRuntimeErrorNoEquilibrium = 70;       // a converged load case that is no equilibrium
// A moment no section of the pile can carry: a head moment given above the
// top of the head section's moment-curvature curve, or a converged state with
// a node's moment above the top of its curve.
constexpr int kRuntimeErrorMomentAboveSection = 71;  // a moment above the top of its section's curve
// A cut-short output outranks every other end of the run, an earlier error
// included (whose message may be what was lost).
constexpr int kRuntimeErrorOutputWrite = 65;         // a write, flush or close of an output file failed

// The result of an internal error (a table the run built disagrees with
// itself): no error number of either catalogue.
constexpr int kInternalErrorResult = 999;
// The other ends of a run, as QGO returns them.
constexpr int kResultWrongKey = 99;           // the interface key was not the engine's: nothing touched
constexpr int kResultSeveralWarnings = -300;  // warnings of more than one number
constexpr int kResultNoSolution = -500;       // one or more load cases without solution
constexpr int kResultNoAnalysis = -502;       // no analysis was performed

constexpr int Input_Result(int n) { return 100 + n; }
constexpr int Runtime_Result(int n) { return 200 + n; }
constexpr bool Is_Input_Result(int r) { return r >= 100 && r <= 199; }
constexpr bool Is_Runtime_Result(int r) { return r >= 200 && r <= 299; }
// The error number n of a result of either kind.
constexpr int Error_Of_Result(int r) { return r % 100; }

// Every number above, for the checks of the result-code list.
inline constexpr int kInputErrors[] = {
    kInputErrorAPISandFriction,
    kInputErrorAPISandSlope,
    kInputErrorCohesionDepth,
    kInputErrorFrictionDepth,
    kInputErrorStrengthDepth,
    kInputErrorBadValue,
    kInputErrorEndOfFile,
    kInputErrorSandFriction,
    kInputErrorSandSlope,
    kInputErrorSiltFriction,
    kInputErrorSiltSlope,
    kInputErrorSoftClayCohesion,
    kInputErrorStiffClayCohesion,
    kInputErrorStiffClayWaterCohesion,
    kInputErrorUnitWeightDepth,
    kInputErrorWeakRockStrength,
    kInputErrorPropertyRows,
    kInputErrorProfileAboveTip,
    kInputErrorWeightBelowGround,
    kInputErrorWeightNotAtGround,
    kInputErrorPMultiplierDepth,
    kInputErrorCycleCount,
    kInputErrorPrintedDepthAboveGround,
    kInputErrorStrandType,
    kInputErrorEmptyInput,
    kInputErrorPileDiameter,
    kInputErrorCycleRange,
    kInputErrorDepthAboveGround,
    kInputErrorDepthBelowTip,
    kInputErrorRQDDepth,
    kInputErrorVuggyStrength,
    kInputErrorPiedmontTest,
    kInputErrorRockType,
    kInputErrorRockStrength,
    kInputErrorCurveStiffness,
    kInputErrorCurveCurvature,
    kInputErrorLayerContact,
    kInputErrorSoilValue,
    kInputErrorSectionValue,
    kInputErrorNotFinite,
    kInputErrorAngleRange,
    kInputErrorModeCode,
    kInputErrorSiltCohesion,
    kInputErrorWeakRockRQD,
    kInputErrorTipCurveOrder,
    kInputErrorStiffnessNeedsMPhi,
    kInputErrorMovementLines,
    kInputErrorFewIncrements,
    kInputErrorManyIncrements,
    kInputErrorDegenerateSection,
    kInputErrorMicropile,
    kInputErrorClaySlope,
    kInputErrorSoilDepthIncrement,
    kInputErrorPYSecondPoint,
    kInputErrorWeakRockStrengthInput,
    kInputErrorWeakRockKrm,
    kInputErrorIntactModulus,
    kInputErrorToleranceLowUS,
    kInputErrorToleranceHighUS,
    kInputErrorToleranceLowSI,
    kInputErrorToleranceHighSI,
    kInputErrorLRFDCategory,
    kInputErrorLoessCycles,
    kInputErrorAPISoftClayCohesion,
    kInputErrorLRFDFactorsZero,
    kInputErrorThrustRoom,
    kInputErrorStepCount,
    kInputErrorDeflectionLimit,
    kInputErrorLayerCount,
    kInputErrorPYPointCount,
    kInputErrorModelCode,
    kInputErrorMissingOption,
    kInputErrorRowCount,
    kInputErrorIterationsLimit,
    kInputErrorNoRockModulus,
    kInputErrorPoissonOutside,
    kInputErrorPoissonNoRange,
    kInputErrorPoissonNotPositive,
    kInputErrorPoissonTooLarge,
    kInputErrorMassModulusOutside,
    kInputErrorMassModulusNoRange,
    kInputErrorMassModulusNegative,
    kInputErrorSectionCount,
    kInputErrorBarCount,
    kInputErrorCurveCount,
    kInputErrorCaseCount,
    kInputErrorLRFDComboCount,
    kInputErrorUnrecognizedOption,
    kInputErrorLRFDPointOrder,
    kInputErrorLRFDLoadOrder,
    kInputErrorLRFDLoadCount,
    kInputErrorUnrecognizedLine};
inline constexpr int kRuntimeErrors[] = {
    kRuntimeErrorNamesFile,
    kRuntimeErrorInputNameLine,
    kRuntimeErrorReportNameLine,
    kRuntimeErrorPlotNameLine,
    kRuntimeErrorMessageNameLine,
    kRuntimeErrorInputOpen,
    kRuntimeErrorOutputOpen,
    kRuntimeErrorExcessiveDeflection,
    kRuntimeErrorNoConvergence,
    kRuntimeErrorSmallPivot,
    kRuntimeErrorZeroPivot,
    kRuntimeErrorTooManyBars,
    kRuntimeErrorNoConcreteArea,
    kRuntimeErrorNoStrandArea,
    kRuntimeErrorNeutralAxis,
    kRuntimeErrorBlankName,
    kRuntimeErrorNoThrusts,
    kRuntimeErrorWeakRockThickness,
    kRuntimeErrorWeakRockKrm,
    kRuntimeErrorSiltSlope,
    kRuntimeErrorThrustAboveCompression,
    kRuntimeErrorThrustBelowTension,
    kRuntimeErrorLRFDThrustAboveCompression,
    kRuntimeErrorLRFDThrustBelowTension,
    kRuntimeErrorNotANumber,
    kRuntimeErrorSoilLookup,
    kRuntimeErrorSandModulus,
    kRuntimeErrorSandModulusAtZero,
    kRuntimeErrorSoftClayDefault,
    kRuntimeErrorSoftClayModulus,
    kRuntimeErrorAPISoftClayDefault,
    kRuntimeErrorAPISoftClayModulus,
    kRuntimeErrorSoftClayStrain,
    kRuntimeErrorAPISoftClayStrain,
    kRuntimeErrorBarLargerThanPile,
    kRuntimeErrorNegativePileSize,
    kRuntimeErrorNegativeCover,
    kRuntimeErrorBundleCount,
    kRuntimeErrorBarsPerBundle,
    kRuntimeErrorNoRoomForBars,
    kRuntimeErrorStiffnessIterations,
    kRuntimeErrorSiltCurveShape,
    kRuntimeErrorNoBucklingPoint,
    kRuntimeErrorPushoverLimit,
    kRuntimeErrorBucklingMinAboveCompression,
    kRuntimeErrorBucklingMaxAboveCompression,
    kRuntimeErrorNegativeModulus,
    kRuntimeErrorNotFinite,
    kRuntimeErrorNonFiniteOutput,
    kRuntimeErrorOutputWrite,
    kRuntimeErrorPastBuckling,
    kRuntimeErrorStiffnessDeflectionLimit,
    kRuntimeErrorSoftenedByLoads,
    kRuntimeErrorNegativeResistance,
    kRuntimeErrorNoEquilibrium,
    kRuntimeErrorMomentAboveSection};

} // namespace quarn
