// Chaos Core frames: fourth-order Runge-Kutta or the logistic map, one step per sample.
#include "engine/generators/ChaosCore.h"

#include "engine/generators/FrameConditioning.h"
#include "engine/generators/GeneratorConstants.h"
#include "engine/generators/GeneratorMath.h"
#include "engine/generators/LeafParameters.h"
#include "platform/NumericHelpers.h"

#include <cmath>

namespace OMBRIX::Generators
{
namespace
{
// Each id equals its row's position and its index in values. The setter, the getter and the final
// clamp in mutate depend on that, so rows cannot be reordered or renumbered alone.
constexpr std::array<LeafParameterSpec, 7> parameterTable { {
    { 0, "Attractor Model", 0.0f, 2.0f, 0.0f },
    { 1, "Chaos / Stability", 0.0f, 1.0f, 0.2f },
    { 2, "Sim Rate (Pitch)", 0.1f, 2.0f, 0.5f },
    { 3, "3D Projection", 0.0f, 1.0f, 0.0f },
    { 4, "Saturator Drive", 0.0f, 1.0f, 0.5f },
    { 5, "Quantum Bits", 0.0f, 1.0f, 0.0f },
    { 6, "Z-Axis Entropy", 0.0f, 1.0f, 0.3f },
} };

/** The values a new instance starts with; three differ from the listed defaults. */
constexpr std::array<float, 7> initialValues { 0.0f, 0.2f, 0.4f, 0.25f, 0.6f, 0.0f, 0.3f };

constexpr int lorenzModel = 0;
constexpr int thomasModel = 1;
constexpr int logisticModel = 2;

// A point or a slope of the three-variable systems. The two operators let the Runge-Kutta step be
// written on whole states.
struct State
{
    float x, y, z;

    State operator+ (const State& other) const noexcept { return { x + other.x, y + other.y, z + other.z }; }
    State operator* (float k) const noexcept { return { x * k, y * k, z * k }; }
};

// Rounds to the nearest model, so 0.6 selects Thomas. The clamp keeps the rounded number within
// int, and a non-finite value falls back to the logistic map.
int modelIndex (float model) noexcept
{
    return std::isfinite (model) ? (int) std::lround (juce::jlimit (-1.0e6f, 1.0e6f, model)) : logisticModel;
}
} // namespace

ChaosCore::ChaosCore()
    : values (initialValues)
{
}

// Every call starts from the same fixed state and keeps nothing afterwards, so equal values and
// morph give an equal frame. Only channel 0 is rendered.
void ChaosCore::renderFrame (float morphPosition, juce::AudioBuffer<float>& buffer)
{
    juce::ScopedNoDenormals noDenormals;

    const auto n = buffer.getNumSamples();
    if (n < 1 || buffer.getNumChannels() < 1)
        return;

    const auto& [model, chaos, rate, projection, drive, bits, entropy] = values;
    const auto M = modelIndex (model);
    // Morph acts through this product on the chaos amount, the step size and the projection angle.
    // With entropy 0, morph only turns the projection.
    const auto e = morphPosition * entropy;
    const auto c = Math::clampUnitSaturating (e + chaos);
    const auto isLorenz = M == lorenzModel;

    // The control parameter of the chosen system. For c = 0.5 it is 94 for Lorenz, 0.13 for Thomas
    // and 3.75 for the logistic map, whose range of 3.5 to 4 keeps q within 0..1 apart from
    // rounding.
    const auto p = isLorenz ? 160.0f - 132.0f * c : (M == thomasModel ? 0.25f - 0.24f * c : 0.5f * c + 3.5f);
    // Lorenz moves much faster than Thomas and gets a step ten times smaller. With rate 0.4 and e
    // = 0.3 it is 0.01 * 0.4 * 1.15 = 0.0046.
    const auto h = (isLorenz ? 0.01f : 0.1f) * rate * (0.5f * e + 1.0f);
    // The angle is counted in full turns, so whole turns can be dropped. Morph 1, projection 0.25
    // and e = 0.3 give 0.65 of a turn.
    const auto turn = std::fmod (0.25f * morphPosition + projection + 0.5f * e, 1.0f);
    const auto turnCos = std::cos (kTwoPi * turn);
    const auto turnSin = std::sin (kTwoPi * turn);
    const auto limit = isLorenz ? 100.0f : 10.0f;
    const auto projectionGain = isLorenz ? 0.05f : 0.25f;
    const auto sigma = lorenzSigma;
    const auto beta = lorenzBeta;

    // Here p is the Lorenz system's driving term or the Thomas system's damping. The logistic map
    // never calls this.
    auto derivative = [isLorenz, p, sigma, beta] (const State& s) noexcept -> State
    {
        if (isLorenz)
            return { sigma * (s.y - s.x), (p - s.z) * s.x - s.y, s.x * s.y - beta * s.z };

        return { std::sin (s.y) - p * s.x, std::sin (s.z) - p * s.y, std::sin (s.x) - p * s.z };
    };

    // The origin is a fixed point of both systems, where all derivatives are zero, so x starts
    // slightly off it; from exactly zero the frame would stay silent.
    const State start { 0.1f, 0.0f, 0.0f };
    State s = start;
    float q = 0.5f;
    auto* out = buffer.getWritePointer (0);

    for (int i = 0; i < n; ++i)
    {
        float u;

        if (M == logisticModel)
        {
            q = q * p * (1.0f - q);

            if (! std::isfinite (q))
            {
                q = 0.5f;
            }
            else
            {
                // Values just outside 0..1 are reflected back inside, for example 1.02 to 0.98,
                // because the map runs away once q leaves that range.
                if (q > 1.0f)
                    q = 1.0f - (q - 1.0f);
                if (q < 0.0f)
                    q = std::abs (q);
            }

            // Centres q on zero before the drive: from q = 0.5 and p = 3.75 the first q is 0.9375,
            // which becomes 0.875, times 2.2 at drive 0.6.
            u = (2.0f * q - 1.0f) * (2.0f * drive + 1.0f);
        }
        else
        {
            // Slopes at the start, twice at the midpoint and at the end of the step are averaged
            // with weights 1, 2, 2, 1.
            const auto k1 = derivative (s);
            const auto k2 = derivative (s + k1 * (0.5f * h));
            const auto k3 = derivative (s + k2 * (0.5f * h));
            const auto k4 = derivative (s + k3 * h);
            s = s + (k1 + k2 * 2.0f + k3 * 2.0f + k4) * (h / 6.0f);
            // The limit catches infinities but lets NaN through, as its comparisons are false. The
            // escape test after it is what restarts the orbit in that case.
            s = { juce::jlimit (-limit, limit, s.x), juce::jlimit (-limit, limit, s.y), juce::jlimit (-limit, limit, s.z) };

            auto escaped = [] (float v)
            { return ! std::isfinite (v) || std::abs (v) >= 1000.0f; };
            if (escaped (s.x) || escaped (s.y) || escaped (s.z))
                s = start;

            // Turning the x-z plane changes the view of the orbit without altering the orbit
            // itself. The projection gain brings the larger Lorenz coordinates down before the
            // drive of 1 to 6.
            u = projectionGain * (0.7f * (s.x * turnCos + s.z * turnSin) + 0.3f * s.y) * (5.0f * drive + 1.0f);
        }

        auto v = std::tanh (u);

        if (bits >= 0.01f)
        {
            // The depth varies along the frame. At bits 0.5 it moves between 9 and 13; at 1 it
            // stays at 2, giving four steps per unit, or a grid of 0.25.
            const auto depth = 16.0f - 14.0f * bits + 8.0f * (1.0f - bits) * std::abs (std::sin (12.566371f * (float) i / (float) n));
            const auto steps = std::pow (2.0f, std::max (depth, 1.0f));
            v = std::round (steps * v) / steps;
        }

        out[i] = v;
    }

    removeMean (out, n);

    // Has to come before the peak is measured, so that no NaN or infinity enters the gain.
    zeroNonFinite (out, n);

    const auto peak = buffer.getMagnitude (0, 0, n);
    // The threshold avoids dividing by zero and keeps a nearly silent frame from being blown up. A
    // peak of 0.47 gets a gain of 2.
    if (peak > 0.001f)
        buffer.applyGain (0, 0, n, 0.94f / peak);
}

juce::String ChaosCore::getName() const
{
    // Uses the same rounding as renderFrame, so the name follows the model parameter.
    switch (modelIndex (values[attractorModelId]))
    {
        case lorenzModel: return "Chaos Core: Lorenz";
        case thomasModel: return "Chaos Core: Thomas";
        default: return "Chaos Core: Logistic";
    }
}

void ChaosCore::mutate (float amount)
{
    juce::Random random;
    const auto r1 = random.nextFloat();
    const auto r2 = random.nextFloat();
    const auto r3 = random.nextFloat();
    const auto r4 = random.nextFloat();
    const auto r5 = random.nextFloat();

    // The random term lies within half of the amount either way, so at amount 0.4 a value moves by
    // at most 0.2.
    values[chaosId] = Math::clampUnitSaturating (values[chaosId] + (r1 - 0.5f) * amount);
    values[simulationRateId] = Math::clampUnitSaturating (values[simulationRateId] + (r2 - 0.5f) * amount);
    values[projectionId] = Math::clampUnitSaturating (values[projectionId] + (r3 - 0.5f) * amount);
    values[zAxisEntropyId] = Math::clampUnitSaturating (values[zAxisEntropyId] + (r4 - 0.5f) * amount);

    // The redraw can pick the current model again, so at amount 1 there is a 20 % chance of a draw
    // but only about 13 % of a different model.
    if (0.2f * amount > r5)
        values[attractorModelId] = (float) random.nextInt (3);

    // The unit clamp above lets the simulation rate fall below its range's 0.1; a stored design keeps
    // what the mutation made, so every value is kept within what its parameter offers.
    for (const auto& spec : parameterTable)
        values[(size_t) spec.id] = juce::jlimit (spec.min, spec.max, values[(size_t) spec.id]);
}

std::vector<ParamInfo> ChaosCore::getParameters() const
{
    return describeLeafParameters (parameterTable);
}

void ChaosCore::setParameter (int id, float value)
{
    // Only the id is checked, as it indexes the array; the value is stored as given.
    if (id >= attractorModelId && id <= zAxisEntropyId)
        values[(size_t) id] = value;
}

float ChaosCore::getParameter (int id) const
{
    return id >= attractorModelId && id <= zAxisEntropyId ? values[(size_t) id] : 0.0f;
}

std::vector<ParameterSnapshot> ChaosCore::getParameterSnapshots() const
{
    return leafSnapshots (parameterTable, values);
}
} // namespace OMBRIX::Generators
