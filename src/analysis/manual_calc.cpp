// The manual calculator's arithmetic: limits, the chain of row steps and the tank marks.
#include <algorithm>
#include <cmath>

#include "analysis/fuel_model.h"
#include "analysis/manual_calc.h"
#include "platform/text.h"

namespace {

using Form = ManualFieldsState;

constexpr int kLastInputField = 56;
constexpr int kMarkInternal = 58, kMarkCenterline = 59, kMarkWing = 60, kMarkOutOfRange = 61;

double Value(const Form& f, int n) { return text::Val(f.Fields[n]); }
bool Filled(const Form& f, int n) { return !f.Fields[n].empty(); }
bool AllFilled(const Form& f, std::initializer_list<int> fields) {
    for (int n : fields)
        if (!Filled(f, n)) return false;
    return true;
}

int AltitudeField(int k) { return 9 + 6 * (k - 1); }

// Rows at or behind the first empty field lose their results; field 57 follows the last
// complete row. Returns that first empty field (57 when there is none).
int ApplyBlankLimit(Form& f) {
    int limit = kManualTotalField;
    for (int n = 1; n <= kLastInputField; ++n)
        if (!Filled(f, n)) {
            limit = n;
            break;
        }
    std::string total;
    for (int k = 1; k <= 8; ++k) {
        int fuelTotal = AltitudeField(k) + 5;
        if (fuelTotal >= limit) {
            for (int n = fuelTotal - 2; n <= fuelTotal; ++n) f.Fields[n].clear();
        } else {
            total = f.Fields[fuelTotal];
        }
    }
    f.Fields[kManualTotalField] = total;
    return limit;
}

// Rounded down to hundreds in single precision. Bounded first so that no text, however long,
// leaves the range of a float.
int64_t FloorHundreds(double value) {
    double bounded = std::clamp(value, -1.0e9, 1.0e9);
    float hundreds = std::floor(static_cast<float>(bounded) / 100.0f);
    return static_cast<int64_t>(hundreds * 100.0f);
}

int64_t Limit(double value, int64_t low, int64_t high) {
    return std::clamp<int64_t>(text::RoundEven(value), low, high);
}

bool WeightAndDragStep(Form& f, ManualPassState& pass) {
    int limit = ApplyBlankLimit(f);
    if (!(1 < limit)) return false;
    double weight = Value(f, 1), drag = Value(f, 2);
    if (weight < 22113) f.Fields[1] = "22113";
    if (weight > 40000) f.Fields[1] = "40000";
    if (drag < 22) f.Fields[2] = "22";
    if (drag > 600) f.Fields[2] = "600";
    pass.weight = text::RoundEven32(Value(f, 1));
    pass.drag = text::RoundEven16(Value(f, 2));
    return AllFilled(f, {3, 4, 8, 9, 10});
}

bool TakeoffStep(Form& f) {
    int limit = ApplyBlankLimit(f);
    if (!(3 < limit)) return false;
    if (!AllFilled(f, {3, 4, 5})) return false;
    // A take-off below sea level is taken as sea level.
    int64_t altitude = std::clamp<int64_t>(FloorHundreds(Value(f, 3)), 0, 70000);
    f.Fields[3] = text::NumText(altitude);
    f.Fields[4] = text::NumText(Limit(Value(f, 4), 160, 1200));
    return AllFilled(f, {9, 10, 11});
}

// 0 and anything below it (a minus sign) become the lowest waypoint altitude.
int64_t WaypointAltitude(double typed) { return std::clamp<int64_t>(FloorHundreds(typed), 100, 70000); }

bool WaypointStep(Form& f, ManualPassState& pass, int k, const FuelSettings& s) {
    const int a = AltitudeField(k);
    int limit = ApplyBlankLimit(f);
    if (Filled(f, a)) f.Fields[a] = text::NumText(WaypointAltitude(Value(f, a)));
    LegState leg;
    // The previous row's altitude may still hold an unlimited text; keep the average in range.
    leg.altitude = static_cast<int32_t>(
        std::clamp<int64_t>(text::RoundEven((Value(f, a) + Value(f, a - 6)) / 2), 0, 70000));
    int16_t distance = 0;
    if (Filled(f, a + 2)) {
        // A negative distance is flown as no distance at all, so no fuel is ever negative.
        distance = static_cast<int16_t>(Limit(Value(f, a + 2), 0, 225));
        f.Fields[a + 2] = text::NumText(distance);
    }
    leg.speed = static_cast<int16_t>(Limit(Value(f, a + 1), 160, 1200));
    if (Filled(f, a + 1)) f.Fields[a + 1] = text::NumText(leg.speed);
    if (!(a < limit)) return false;
    if (!AllFilled(f, {a, a + 1, a + 2})) return false;

    pass.weight = text::RoundEven32(Value(f, 1) - Value(f, a - 1));
    leg.weight = pass.weight;
    leg.distance = distance;
    leg.drag = pass.drag;
    ComputeLeg(leg, s.model, s.efficiency);
    f.Fields[a + 3] = text::NumText(leg.legFuel);
    f.Fields[a + 4] = text::NumText(text::RoundEven(distance + Value(f, a - 2)));
    f.Fields[a + 5] = text::NumText(text::RoundEven(leg.legFuel + Value(f, a - 1)));
    f.Fields[kManualTotalField] = f.Fields[a + 5];
    if (k == 8) return false;
    return AllFilled(f, {a + 6, a + 7, a + 8});
}

void SetMarks(Form& f, bool internal, bool centerline, bool wing, bool outOfRange) {
    f.Fields[kMarkInternal] = internal ? "X" : "";
    f.Fields[kMarkCenterline] = centerline ? "X" : "";
    f.Fields[kMarkWing] = wing ? "X" : "";
    f.Fields[kMarkOutOfRange] = outOfRange ? "X" : "";
}

// Each true test overwrites the marks of the one before, which leaves the smallest
// combination that holds the total.
void TankStep(Form& f) {
    bool hasTotal = Filled(f, kManualTotalField);
    double total = Value(f, kManualTotalField), landing = Value(f, 56);
    if (hasTotal && total <= kInternalFuel) SetMarks(f, true, false, false, false);
    if (total > kInternalFuel && landing <= kInternalCenterline) SetMarks(f, true, true, false, false);
    if (total > kInternalCenterline && landing <= kInternalWings) SetMarks(f, true, false, true, false);
    if (total > kInternalWings && landing <= kFullFuel) SetMarks(f, true, true, true, false);
    if (total > kFullFuel) SetMarks(f, false, false, false, true);
    if (!hasTotal) SetMarks(f, false, false, false, false);
    int provided = (Filled(f, kMarkInternal) ? kInternalFuel : 0) +
                   (Filled(f, kMarkCenterline) ? kCenterlineTank : 0) +
                   (Filled(f, kMarkWing) ? 2 * kWingTank : 0);
    f.Fields[kManualProvidedField] = provided ? text::NumText(provided) : "";
}

// The first step a pass runs for the field the user left: 1 weight and drag, 2 take-off,
// 3..10 waypoints 1..8, 0 none.
int FirstStep(int leftField) {
    if (leftField >= 1 && leftField <= 2) return 1;
    if (leftField >= 3 && leftField <= 8) return 2;
    if (leftField >= 9 && leftField <= kLastInputField) return 3 + (leftField - 9) / 6;
    return 0;
}

}  // namespace

void ManualDefaults(ManualFieldsState& form) {
    ManualClearAll(form);
    form.Fields[1] = "22113";
    form.Fields[2] = "22";
    for (int k = 1; k <= 8; ++k) {
        int a = AltitudeField(k);
        form.Fields[a] = k < 8 ? "8000" : form.Fields[3];
        form.Fields[a + 1] = k < 8 ? "450" : "300";
    }
}

void ManualClearAll(ManualFieldsState& form) {
    for (std::string& s : form.Fields) s.clear();
    form.Fields[3] = "0";
    form.Fields[4] = "250";
    form.Fields[5] = "XXXX";
    for (int n = 6; n <= 8; ++n) form.Fields[n] = "XXXXXX";
}

bool ManualAnyField(const ManualFieldsState& form) {
    for (int n = 1; n <= kManualFieldCount; ++n)
        if (!form.Fields[n].empty()) return true;
    return false;
}

void ManualStartPass(ManualFieldsState& form, ManualPassState& pass) {
    pass.weight = text::RoundEven32(Value(form, 1));
    pass.drag = text::RoundEven16(Value(form, 2));
}

void ManualRunSteps(ManualFieldsState& form, ManualPassState& pass, int leftField, const FuelSettings& s) {
    // The landing altitude is the take-off altitude: copied after the user's edit, so that a
    // changed take-off altitude lands at once (nothing reads field 51 before this).
    form.Fields[51] = form.Fields[3];
    int step = leftField == 0 ? 1 : FirstStep(leftField);
    bool go = step != 0;
    if (go && step == 1) {
        go = WeightAndDragStep(form, pass);
        step = 2;
    }
    if (go && step == 2) {
        go = TakeoffStep(form);
        step = 3;
    }
    for (; go && step <= 10; ++step) go = WaypointStep(form, pass, step - 2, s);
    TankStep(form);
}

void ManualCompute(ManualFieldsState& form, int leftField, const FuelSettings& s) {
    ManualPassState pass;
    ManualStartPass(form, pass);
    ManualRunSteps(form, pass, leftField, s);
}

std::vector<std::string> ManualReportLines(const ManualFieldsState& form) {
    const std::string* f = form.Fields;
    text::LineBuilder b;
    b.End();
    b.Text("          F-16 WEIGHT AT TAKEOFF:  ").Text(f[1]).Text("         DRAG FACTOR:  ").Text(f[2]).End();
    b.End();
    b.Text("         ALT    SPEED   DISTANCE   FUEL/LEG   DISTANCE TOTAL  FUEL TOTAL").End();
    for (int row = 0; row <= 8; ++row) {
        int first = 3 + 6 * row;
        b.Text(row == 0 ? std::string("TAKEOFF: ") : "WYPT " + std::to_string(row) + ":  ").Text(f[first]);
        b.Col(18).Text(f[first + 1]).Col(27).Text(f[first + 2]).Col(37).Text(f[first + 3]);
        b.Col(50).Text(f[first + 4]).Col(64).Text(f[first + 5]).End();
    }
    b.Text(std::string(35, ' ')).End();
    b.Text("     THE TOTAL FUEL REQUIRED IS ").Text(f[57]).Text(" POUNDS.  THIS AMOUNT OF FUEL").End();
    b.Text("     WILL BE PROVIDED BY THE FOLLOWING MINIMUM TANK/TANK COMBINATION.").End();
    b.Text("     ").Text(f[58]).Text(" INTERNAL    ").Text(f[59]).Text(" CENTERLINE    ").Text(f[60]);
    b.Text(" WING    ").Text(f[61]).Text(" OUT OF RANGE").End();
    b.Text("     THE ABOVE TANK/COMBINATION PROVIDES").Text(f[62]).Text(" POUNDS OF FUEL.").End();
    return b.Lines();
}

std::string ManualLandingAltitudeShown(const ManualFieldsState& form) {
    if (!Filled(form, 3)) return "";
    return text::NumText(WaypointAltitude(Value(form, 3)));
}
