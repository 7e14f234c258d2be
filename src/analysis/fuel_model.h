// The fuel consumption model: one leg in, its fuel in pounds out.
#pragma once

#include <cstdint>

constexpr int kInternalFuel = 6950;
constexpr int kCenterlineTank = 2160;
constexpr int kWingTank = 2664;  // each; they come as a pair
constexpr int kInternalCenterline = 9110;
constexpr int kInternalWings = 12278;
constexpr int kFullFuel = 14438;
constexpr int kEmptyWeight = 15162;

struct LegState {
    int32_t weight = 0;    // pounds at the start of the leg; raised to the empty-weight floor
    int16_t speed = 0;     // miles per hour
    int32_t altitude = 0;  // feet, average of the leg
    int16_t distance = 0;  // miles
    int16_t drag = 0;      // drag index
    int32_t legFuel = 0;   // out: pounds burnt on the leg
};

// model: a flight model code (kModerate, kHiFiComplex, kSimplified; any other leaves the fuel
// as HiFi/Complex does); efficiency: the efficiency correction factor, 1 to 10.
void ComputeLeg(LegState& leg, int model, int efficiency);

enum class FuelBand { Plenty, Enough, EnoughUnlessNeglected, QuiteClose, DangerouslyClose, NotEnough };
FuelBand BandOf(int64_t margin);

enum class TankCombination { Internal, Centerline, Wings, Full, OutOfRange };
TankCombination MinimumTanks(int64_t requiredFuel);
int FuelProvided(TankCombination c);  // 6950, 9110, 12278, 14438, or 0 when out of range
