/*
 * Checks the fuel calculation for a single flight leg and the two lookups that turn pounds into a
 * band or a tank load. The leg tests write the global Settings, then go through ReadFuelSettings
 * and ComputeLeg, which fills legFuel in the record it is given and may raise its weight. Settings
 * is shared state, so the fixture resets it before each leg test. The two lookups work from their
 * argument alone and are tested without the fixture.
 */
#include <gtest/gtest.h>

#include "analysis/fuel_model.h"
#include "shell/reset_all.h"
#include "state/state.h"

namespace {

struct LegCase {
    const char* what;
    int32_t weight;
    int16_t drag, speed;
    int32_t altitude;
    int16_t distance;
    const char* model;
    int efficiency;
    int32_t fuel;
};

// Many rows change one input of the reference leg, so a failure points at that input. Rows that
// repeat a figure pin a fallback: the lower-case model text burns the same 1708 as HiFi/Complex,
// and efficiency 12 burns the 1623 of efficiency 10.
const LegCase kLegCases[] = {
    {"reference leg", 22113, 22, 450, 8000, 100, "HiFi/Complex", 5, 1708},
    {"moderate", 22113, 22, 450, 8000, 100, "Moderate", 5, 1485},
    {"simplified", 22113, 22, 450, 8000, 100, "Simplified", 5, 1366},
    {"efficiency 10", 22113, 22, 450, 8000, 100, "HiFi/Complex", 10, 1623},
    {"efficiency 1", 22113, 22, 450, 8000, 100, "HiFi/Complex", 1, 1776},
    {"heavy, draggy, high", 26000, 120, 500, 20000, 150, "HiFi/Complex", 5, 1913},
    {"heaviest piece", 30000, 200, 600, 30000, 200, "HiFi/Complex", 5, 2210},
    {"below the empty weight", 15000, 22, 300, 0, 50, "HiFi/Complex", 5, 635},
    {"no distance", 22113, 22, 450, 8000, 0, "HiFi/Complex", 5, 0},
    {"unknown model text is HiFi", 22113, 22, 450, 8000, 100, "hifi/complex", 5, 1708},
    {"efficiency 12 acts as 10", 22113, 22, 450, 8000, 100, "HiFi/Complex", 12, 1623},
    {"efficiency 0 acts as 1", 22113, 22, 450, 8000, 100, "HiFi/Complex", 0, 1776},
    {"efficiency -3 acts as 1", 22113, 22, 450, 8000, 100, "HiFi/Complex", -3, 1776},
};

// The leg computed with the settings as a report reads them.
void ComputeWithSettings(LegState& leg) {
    const FuelSettings s = ReadFuelSettings();
    ComputeLeg(leg, s.model, s.efficiency);
}

LegState Leg(int32_t weight, int16_t drag, int16_t speed, int32_t altitude, int16_t distance) {
    LegState leg;
    leg.weight = weight;
    leg.drag = drag;
    leg.speed = speed;
    leg.altitude = altitude;
    leg.distance = distance;
    return leg;
}

// Works on its own record, so a weight raised to the floor is lost on return. A test that needs
// the weight afterwards has to call ComputeWithSettings on a leg it holds.
int32_t FuelOf(int32_t weight, int16_t drag, int16_t speed, int32_t altitude, int16_t distance) {
    LegState leg = Leg(weight, drag, speed, altitude, distance);
    ComputeWithSettings(leg);
    return leg.legFuel;
}

class FuelModel : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }
};

}  // namespace

TEST_F(FuelModel, LegCasesGiveTheirFuel) {
    for (const LegCase& c : kLegCases) {
        Settings.FlightModel.name = c.model;
        Settings.EfficiencyFactor = c.efficiency;
        LegState leg = Leg(c.weight, c.drag, c.speed, c.altitude, c.distance);
        ComputeWithSettings(leg);
        EXPECT_EQ(leg.legFuel, c.fuel) << c.what;
    }
}

TEST_F(FuelModel, WeightBelowTheFloorIsRaisedInTheRecord) {
    LegState leg = Leg(15000, 22, 300, 0, 50);
    ComputeWithSettings(leg);
    EXPECT_EQ(leg.weight, 15162);
    LegState heavy = Leg(22113, 22, 450, 8000, 100);
    ComputeWithSettings(heavy);
    EXPECT_EQ(heavy.weight, 22113);
}

TEST_F(FuelModel, EfficiencyFactorIsClampedWhereItIsReadAndStoredBack) {
    // Each pair is the value set and the value Settings must hold afterwards: 12 becomes 10, -3
    // becomes 1, and 7 lies inside 1 to 10 and stays.
    const int cases[][2] = {{12, 10}, {11, 10}, {10, 10}, {1, 1}, {0, 1}, {-3, 1}, {7, 7}};
    for (const auto& c : cases) {
        Settings.EfficiencyFactor = c[0];
        LegState leg = Leg(22113, 22, 450, 8000, 100);
        ComputeWithSettings(leg);
        EXPECT_EQ(Settings.EfficiencyFactor, c[1]) << c[0];
    }
}

TEST_F(FuelModel, NeighbouringPiecesJoinClosely) {
    // Either side of each piece boundary the fuel differs by the step itself, not by a jump.
    const int32_t speeds[][2] = {{449, 450}, {549, 550}};
    for (const auto& s : speeds) {
        int32_t a = FuelOf(22113, 22, static_cast<int16_t>(s[0]), 8000, 100);
        int32_t b = FuelOf(22113, 22, static_cast<int16_t>(s[1]), 8000, 100);
        EXPECT_LE(a, b) << s[0];
        EXPECT_LE(b - a, 3) << s[0];
    }
    const int32_t weights[][2] = {{23499, 23500}, {25999, 26000}};
    // One pound more may move the fuel either way across a weight boundary, so only the size of
    // the difference is limited; the speed pairs above must also not fall.
    for (const auto& w : weights) {
        int32_t a = FuelOf(w[0], 22, 450, 8000, 100);
        int32_t b = FuelOf(w[1], 22, 450, 8000, 100);
        EXPECT_LE(std::abs(b - a), 3) << w[0];
    }
}

TEST_F(FuelModel, AltitudeFactorIsCapped) {
    // Above about 46,680 ft the factor stays at 3.886: 60000 and 50000 ft burn the same.
    EXPECT_EQ(FuelOf(22113, 22, 450, 60000, 100), FuelOf(22113, 22, 450, 50000, 100));
    // Below the cap altitude still matters: 40000 ft must burn less than 30000 ft. A factor that
    // was constant everywhere would pass the equality check but fail here.
    EXPECT_LT(FuelOf(22113, 22, 450, 40000, 100), FuelOf(22113, 22, 450, 30000, 100));
}

TEST_F(FuelModel, ResultsOutsideTheFittedRangeStayFiniteAndPositive) {
    const LegState odd[] = {
        Leg(22113, 22, 1510, 8000, 100),    Leg(22113, 22, 1511, 8000, 100),
        Leg(22113, 22, 32767, 8000, 100),   Leg(22113, 22, -500, 8000, 100),
        Leg(200000, 22, 450, 8000, 100),    Leg(22113, -32768, 450, 8000, 100),
        Leg(22113, 22, 450, -50000, 100),   Leg(2000000000, 32767, 32767, -2000000000, 32767),
    };
    // Copied from the const array because ComputeWithSettings writes into the leg.
    for (LegState leg : odd) {
        ComputeWithSettings(leg);
        EXPECT_GE(leg.legFuel, 0) << leg.speed << " " << leg.weight << " " << leg.drag;
    }
    // Faster than the fitted range can only cost more, never less.
    EXPECT_GT(FuelOf(22113, 22, 1511, 8000, 100), FuelOf(22113, 22, 1200, 8000, 100));
    EXPECT_EQ(FuelOf(22113, 22, 450, 8000, -10), 0);
}

TEST(FuelBands, MarginsFallInTheirBands) {
    // The upper limit belongs to the lower band: a margin of 2500 is Enough and 2501 is Plenty.
    // Zero still counts as DangerouslyClose; NotEnough starts at -1.
    const struct {
        int64_t margin;
        FuelBand band;
    } cases[] = {
        {2501, FuelBand::Plenty},
        {2500, FuelBand::Enough},
        {1001, FuelBand::Enough},
        {1000, FuelBand::EnoughUnlessNeglected},
        {501, FuelBand::EnoughUnlessNeglected},
        {500, FuelBand::QuiteClose},
        {201, FuelBand::QuiteClose},
        {200, FuelBand::DangerouslyClose},
        {1, FuelBand::DangerouslyClose},
        {0, FuelBand::DangerouslyClose},
        {-1, FuelBand::NotEnough},
        {-100000, FuelBand::NotEnough},
    };
    for (const auto& c : cases) EXPECT_EQ(BandOf(c.margin), c.band) << c.margin;
}

TEST(FuelBands, SmallestTankCombinationCoversTheTotal) {
    // A load covers a total equal to its capacity, so one pound more moves to the next: 9110 fits
    // Centerline, 9111 needs Wings. Full adds both extras to the internal 6950: 2160 + 5328 + 6950
    // = 14438. Beyond that the result is OutOfRange, which provides 0.
    const struct {
        int64_t total;
        TankCombination tanks;
        int provided;
    } cases[] = {
        {0, TankCombination::Internal, 6950},      {6950, TankCombination::Internal, 6950},
        {6951, TankCombination::Centerline, 9110}, {9110, TankCombination::Centerline, 9110},
        {9111, TankCombination::Wings, 12278},     {12278, TankCombination::Wings, 12278},
        {12279, TankCombination::Full, 14438},     {14438, TankCombination::Full, 14438},
        {14439, TankCombination::OutOfRange, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MinimumTanks(c.total), c.tanks) << c.total;
        EXPECT_EQ(FuelProvided(MinimumTanks(c.total)), c.provided) << c.total;
    }
}
