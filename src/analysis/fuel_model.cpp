#include "analysis/fuel_model.h"

#include <algorithm>

#include "platform/text.h"
#include "state/choices.h"

namespace {

// Single-precision constants enter the arithmetic with their float value.
constexpr double F(float v) { return static_cast<double>(v); }

// Beyond the range the factors were fitted for (speeds from about 1510 mph, weights above
// about 135,000 lb, altitudes below about -37,000 ft, drag far below the reference) a factor
// would reach zero or change sign; it is held at this small positive value instead, so the
// fuel stays finite and positive (and very large where the route is impossible).
constexpr double kSmallestFactor = 0.001;

double AtLeastSmallest(double factor) { return factor < kSmallestFactor ? kSmallestFactor : factor; }

int32_t ReferenceDrag(int32_t w) {
    if (w < 22113) return 22;
    if (w <= 23499) return text::RoundEven32(w * 0.0562364 - 1222);
    if (w <= 25999) return text::RoundEven32(w * 0.04 - 840);
    return text::RoundEven32(w * 0.036363636 - 745);
}

double WeightFactor(int32_t w) {
    if (w < 23500) return 1.123861149 - 0.0000056009802947 * w;
    if (w <= 25999) return 1.231960149 - 0.0000102009802947 * w;
    return 1.196859149 - 0.0000088509802947 * w;
}

double SpeedFactor(int32_t s) {
    if (s < 450) return 1.236845349 - 0.000526315 * s;
    if (s <= 549) return 1.4091401 - 0.0009091915 * s;
    return 1.42989101 - 0.0009469095 * s;
}

double AltitudeFactor(int32_t a) {
    double h;
    if (a >= 20000)
        h = a * F(0.666f) / 8000;
    else if (a > 8000)
        h = 1 + (a - 8000) * F(0.666f) / 12000;
    else if (a == 8000)
        h = 1;
    else
        h = 1 - (8000.0 - a) * F(0.1667f) / 7500;
    if (h > F(3.886f)) h = F(3.886f);
    return h;
}

const float kEfficiency[11] = {0, 1.04f, 1.03f, 1.02f, 1.01f, 1.0f, 0.99f, 0.98f, 0.97f, 0.96f, 0.95f};

}  // namespace

void ComputeLeg(LegState& leg, int model, int efficiency) {
    int32_t w = leg.weight;
    int16_t excess = text::Wrap16(static_cast<int64_t>(leg.drag) - ReferenceDrag(w));
    double d = AtLeastSmallest(1 + excess * F(0.0003f));

    if (w < kEmptyWeight) w = leg.weight = kEmptyWeight;

    double f = AtLeastSmallest(WeightFactor(w));
    double v = AtLeastSmallest(SpeedFactor(leg.speed));
    double h = AtLeastSmallest(AltitudeFactor(leg.altitude));

    // A negative distance burns nothing rather than giving fuel back.
    double distance = leg.distance < 0 ? 0.0 : leg.distance;
    double product = distance * w;
    double denominator = v * h * f * 9000000.0;
    int32_t fuel = text::RoundEven32(product / denominator * 6950 * d);

    if (model == kModerate)
        fuel = text::RoundEven32(fuel * F(0.8695652f));
    else if (model == kSimplified)
        fuel = text::RoundEven32(fuel * F(0.8f));

    // The caller has clamped the setting already; the table is never read outside it.
    fuel = text::RoundEven32(fuel * F(kEfficiency[std::clamp(efficiency, 1, 10)]));

    leg.legFuel = fuel;
}

FuelBand BandOf(int64_t margin) {
    if (margin > 2500) return FuelBand::Plenty;
    if (margin > 1000) return FuelBand::Enough;
    if (margin > 500) return FuelBand::EnoughUnlessNeglected;
    if (margin > 200) return FuelBand::QuiteClose;
    // Exactly nothing to spare still gets the strongest warning short of "not enough".
    if (margin >= 0) return FuelBand::DangerouslyClose;
    return FuelBand::NotEnough;
}

TankCombination MinimumTanks(int64_t requiredFuel) {
    if (requiredFuel <= kInternalFuel) return TankCombination::Internal;
    if (requiredFuel <= kInternalCenterline) return TankCombination::Centerline;
    if (requiredFuel <= kInternalWings) return TankCombination::Wings;
    if (requiredFuel <= kFullFuel) return TankCombination::Full;
    return TankCombination::OutOfRange;
}

int FuelProvided(TankCombination c) {
    switch (c) {
        case TankCombination::Internal: return kInternalFuel;
        case TankCombination::Centerline: return kInternalCenterline;
        case TankCombination::Wings: return kInternalWings;
        case TankCombination::Full: return kFullFuel;
        case TankCombination::OutOfRange: break;
    }
    return 0;
}
