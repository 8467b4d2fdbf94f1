// clDrawingSetup: the drawing scale and drawing unit of the working drawing,
// read afresh at every call from the dictionary "ZRN_DRAWING_COMMON_SETUP"
// (or, when the drawing has none, "ZRN_DRAWING_SETUP") of its named-object
// dictionary: the first group-40 value of the entries "SCALE" and "UNIT"
// (names without regard to case). Nothing here writes the drawing.
#pragma once

constexpr const wchar_t* kCommonSetupDictionary = L"ZRN_DRAWING_COMMON_SETUP";
constexpr const wchar_t* kSetupDictionary = L"ZRN_DRAWING_SETUP";
constexpr const wchar_t* kSetupScaleEntry = L"SCALE";
constexpr const wchar_t* kSetupUnitEntry = L"UNIT";
constexpr double kDefaultDrawingScale = 50.0;
constexpr int kDefaultDrawingUnit = 1;

class clDrawingSetup {
public:
    clDrawingSetup() = default;
    // 50 unless the drawing gives a finite scale above zero.
    double getDrawingScale() const;
    // Millimetres per drawing unit: 1, 10, 100, 1000 or 1000000 when the
    // drawing's value lies within 0.1 of one of them, else 1.
    int getDrawingUnit() const;
    double getDrawingUnitMetres() const;
    // 10 gives 1, 100 gives 2, 1000 gives 3, 1000000 gives 4, 1 gives 0.
    int getDrawingUnitCode() const;
    // One millimetre in drawing units.
    double getUnitTolerance() const;
};

// "lunits" is 3 (engineering) or 4 (architectural).
bool isImperialLinearUnits();
// Millimetres as drawn: divided by 25.4 under imperial linear units.
double toDrawingLength(double millimetres);
