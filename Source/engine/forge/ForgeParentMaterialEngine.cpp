#include "engine/forge/ForgeParentMaterialEngine.h"

#include "engine/forge/ForgeBuilder.h"
#include "engine/generators/RecipeFactory.h"

#include <cmath>
#include <xmmintrin.h>

namespace obdna::forge
{
namespace
{
using OMBRIX::Generators::forgeParentChoiceTable;
using OMBRIX::Generators::ForgeParentChoiceParam;
using OMBRIX::Generators::ParamInfo;

constexpr int kReservedControls = 2; // position and levelComp
constexpr double kGoldenRatioFraction = 0.6180339887498949;
constexpr float kHalfOctaveSpan = 0.41421357f; // √2 − 1

const ForgeParentChoiceParam* findChoiceRow (const juce::String& donorName, const juce::String& stableId) noexcept
{
    for (const auto& row : forgeParentChoiceTable())
        if (row.donorId == donorName && row.parameterName == stableId)
            return &row;

    return nullptr;
}

bool isAsciiWordCharacter (juce::juce_wchar c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// std::fmax (x, bound) for a bound that is a positive number, as a compare instead of a library call:
// the bound for an x that is smaller or not a number.
float atLeast (float x, float bound) noexcept
{
    return x > bound ? x : bound;
}

// floor as an integer; a read phase is almost always 0..1, where truncation gives it without a call.
int floorToInt (float x) noexcept
{
    return x >= 0.0f ? (int) x : (int) std::floor (x);
}

// Where a level's table is read at a phase: the first of its four points and the fraction.
struct LevelRead
{
    int first;
    float t;
};

LevelRead levelRead (int level, float phase) noexcept
{
    const auto n = forgeLevelLength (level);
    const auto scaled = (float) n * phase;
    const auto i = juce::jmin (n - 1, floorToInt (scaled));
    return { i, scaled - (float) i };
}

// The Catmull-Rom reads of four level tables at once, each times its level's gain, in the order of
// operations of the one-at-a-time read:
// p1 + 0.5 t ((p2 - p0) + t ((((2 p0 - 5 p1) + 4 p2) - p3) + t ((3 (p1 - p2) + p3) - p0))).
__m128 readFourLevels (const float* const* points, __m128 t, __m128 gains) noexcept
{
    auto p0 = _mm_loadu_ps (points[0]), p1 = _mm_loadu_ps (points[1]);
    auto p2 = _mm_loadu_ps (points[2]), p3 = _mm_loadu_ps (points[3]);
    _MM_TRANSPOSE4_PS (p0, p1, p2, p3);
    const auto inner = _mm_sub_ps (_mm_add_ps (_mm_mul_ps (_mm_set1_ps (3.0f), _mm_sub_ps (p1, p2)), p3), p0);
    const auto middle = _mm_sub_ps (_mm_add_ps (_mm_sub_ps (_mm_mul_ps (_mm_set1_ps (2.0f), p0), _mm_mul_ps (_mm_set1_ps (5.0f), p1)),
                                                _mm_mul_ps (_mm_set1_ps (4.0f), p2)),
                                    p3);
    const auto outer = _mm_add_ps (_mm_sub_ps (p2, p0), _mm_mul_ps (t, _mm_add_ps (middle, _mm_mul_ps (t, inner))));
    const auto value = _mm_add_ps (p1, _mm_mul_ps (_mm_mul_ps (_mm_set1_ps (0.5f), t), outer));
    return _mm_mul_ps (value, gains);
}

float fraction (float value) noexcept
{
    // Below 2^23 a float may have a fraction, and truncation floors a positive one without a call.
    if (value > 0.0f && value < 8388608.0f)
        return value - (float) (int) value;

    return value - std::floor (value);
}
} // namespace

//==============================================================================
const ForgeDonorRecord* findForgeDonor (const juce::String& donorName) noexcept
{
    return OMBRIX::Generators::findForgeParentById (donorName);
}

int forgeLevelOffset (int level) noexcept
{
    static constexpr auto offsets = []
    {
        std::array<int, kForgeMaterialLevels> table {};

        for (int j = 1; j < kForgeMaterialLevels; ++j)
            table[(size_t) j] = table[(size_t) j - 1] + forgeLevelLength (j - 1) + 4;

        return table;
    }();

    return offsets[(size_t) juce::jlimit (0, kForgeMaterialLevels - 1, level)];
}

juce::String makeStableIdentity (const juce::String& label)
{
    juce::String identity;
    juce::String word;
    auto words = 0;

    const auto flush = [&]
    {
        if (word.isEmpty())
            return;

        identity += words == 0 ? word.toLowerCase() : word.substring (0, 1).toUpperCase() + word.substring (1).toLowerCase();
        ++words;
        word.clear();
    };

    for (auto p = label.getCharPointer(); ! p.isEmpty(); ++p)
    {
        if (isAsciiWordCharacter (*p))
            word += juce::String::charToString (*p);
        else
            flush();
    }

    flush();
    return identity;
}

bool buildForgeAdapterControls (const juce::String& donorName, const std::vector<ParamInfo>& parameters,
                                std::vector<ForgeAdapterControl>& adapters, juce::String& error)
{
    adapters.clear();
    const auto count = (int) parameters.size();

    if (count + kReservedControls > kMaxEngineParams)
    {
        error = "parameter count " + juce::String (count) + " + " + juce::String (kReservedControls)
                + " adapter controls exceeds kMaxEngineParams=" + juce::String (kMaxEngineParams) + " (rejected, not truncated)";
        return false;
    }

    juce::StringArray used { "position", "levelComp" };
    juce::Array<int> legacy;

    for (const auto& parameter : parameters)
    {
        const auto stableId = parameter.key.isNotEmpty() ? parameter.key : makeStableIdentity (parameter.label);

        if (stableId.isEmpty())
        {
            error = "empty stable identity for donor parameter id " + juce::String (parameter.id);
            return false;
        }

        auto minValue = parameter.min;
        auto maxValue = parameter.max;
        const auto defaultValue = parameter.defaultValue;

        if (! std::isfinite (minValue) || ! std::isfinite (maxValue) || ! std::isfinite (defaultValue) || ! (minValue < maxValue))
        {
            error = "invalid range for " + stableId;
            return false;
        }

        minValue = juce::jmin (minValue, defaultValue);
        maxValue = juce::jmax (maxValue, defaultValue);

        if (used.contains (stableId))
        {
            error = "duplicate stable identity '" + stableId + "' (rejected)";
            return false;
        }

        used.add (stableId);

        if (parameter.key.isEmpty())
        {
            if (parameter.id < 0 || legacy.contains (parameter.id))
            {
                error = "ambiguous legacy id " + juce::String (parameter.id) + " on legacy-only parameter '" + parameter.label + "'";
                return false;
            }

            legacy.add (parameter.id);
        }

        adapters.push_back ({ parameter.id, parameter.key, stableId, "forge." + donorName + "." + stableId, parameter.label,
                              minValue, maxValue, defaultValue });
    }

    return true;
}

std::unique_ptr<Engine> createForgeParentEngine (const juce::String& donorName, juce::String& error)
{
    const auto* donor = findForgeDonor (donorName);

    if (donor == nullptr)
    {
        error = "unknown Forge parent '" + donorName + "' (rejected before donor registry; no Sine fallback)";
        return nullptr;
    }

    const auto& name = donor->displayName;

    if (isExcludedDonor (*donor))
    {
        error = name + ": EXCLUDED_FROM_GENERIC_MATERIAL - NATIVE_VOICE_PROVEN";
        return nullptr;
    }

    std::vector<ParamInfo> parameters;
    {
        const auto graph = OMBRIX::Generators::makeGeneratorForRecipe (name);

        if (graph->getName() == "Sine")
        {
            error = name + ": donor registry returned the Sine fallback (identity failure)";
            return nullptr;
        }

        parameters = graph->getParameters();
    }

    std::vector<ForgeAdapterControl> adapters;
    juce::String adapterError;

    if (! buildForgeAdapterControls (donor->id, parameters, adapters, adapterError))
    {
        error = name + ": " + adapterError;
        return nullptr;
    }

    for (const auto& adapter : adapters)
    {
        const auto* row = findChoiceRow (donor->id, adapter.stableId);

        if (row != nullptr && ! row->choiceLabels.isEmpty()
            && (adapter.minValue != 0.0f || adapter.maxValue != (float) (row->choiceLabels.size() - 1)))
        {
            error = name + ": choice labels for " + adapter.stableId + " do not match the donor range";
            return nullptr;
        }
    }

    return std::make_unique<ForgeParentMaterialEngine> (*donor, std::move (adapters));
}

//==============================================================================
ForgeRangeMaterial::ForgeRangeMaterial()
    : levels ((size_t) (kForgeMaterialFrames * kForgeFrameFloats), 0.0f),
      gains ((size_t) (kForgeMaterialFrames * kForgeMaterialLevels), 0.0f)
{
}

float* ForgeRangeMaterial::levelTable (int frame, int level) noexcept
{
    return levels.data() + frame * kForgeFrameFloats + forgeLevelOffset (level);
}

const float* ForgeRangeMaterial::levelTable (int frame, int level) const noexcept
{
    return levels.data() + frame * kForgeFrameFloats + forgeLevelOffset (level);
}

ForgeLevelChoice chooseForgeLevels (float nyquist, float readFrequency) noexcept
{
    ForgeLevelChoice choice;
    const auto harmonics = atLeast (nyquist / readFrequency, 1.0f);
    choice.level = juce::jlimit (0, kForgeMaterialLevels - 1, (int) std::ceil (std::log2 (1024.0f / harmonics)));
    choice.level2 = juce::jmin (choice.level + 1, kForgeMaterialLevels - 1);

    if (choice.level2 != choice.level)
    {
        // Between m and √2 × m harmonics the level with half the harmonics is blended in.
        const auto m = (float) (1024 >> choice.level);
        choice.weight = juce::jlimit (0.0f, 1.0f, (harmonics - m) / (m * kHalfOctaveSpan));
    }

    return choice;
}

float forgeMaterialValue (const ForgeRangeMaterial& material, float position, int level, int level2, float weight, float phase) noexcept
{
    const auto x = juce::jlimit (0.0f, 1.0f, position) * (float) (kForgeMaterialFrames - 1);
    const auto frame = juce::jmin (floorToInt (x), kForgeMaterialFrames - 2);
    const auto u = x - (float) frame;

    // Both levels of both frames are read side by side; a blend that does not need a read drops it.
    const auto a = levelRead (level, phase), b = levelRead (level2, phase);
    const float* const points[] = { material.levelTable (frame, level) + a.first, material.levelTable (frame, level2) + b.first,
                                    material.levelTable (frame + 1, level) + a.first, material.levelTable (frame + 1, level2) + b.first };
    const auto gains = _mm_setr_ps (material.gain (frame, level), material.gain (frame, level2), material.gain (frame + 1, level),
                                    material.gain (frame + 1, level2));
    alignas (16) float read[4];
    _mm_store_ps (read, readFourLevels (points, _mm_setr_ps (a.t, b.t, a.t, b.t), gains));

    const auto blend = [weight] (float main, float narrower)
    { return weight >= 1.0f ? main : narrower + (main - narrower) * weight; };
    const auto v = blend (read[0], read[1]);

    if (u <= 0.0f)
        return v;

    return v + (blend (read[2], read[3]) - v) * u;
}

//==============================================================================
ForgeParentMaterialEngine::ForgeParentMaterialEngine (const ForgeDonorRecord& donorRow, std::vector<ForgeAdapterControl> donorAdapters)
    : donor (donorRow), adapters (std::move (donorAdapters))
{
    const auto prefix = "forge." + donor.id + ".";
    const auto parameterKind = donorHasStructuralParameters (donor) ? kRdnaStructuralControl : 2;

    engineDescriptor.id = "forge." + donor.id;
    engineDescriptor.name = donor.displayName;
    engineDescriptor.kind = kRdnaMaterialEngine;
    engineDescriptor.controls.push_back (makeRdnaControlSpec (prefix + "position", "Material Position", 0.0f, 1.0f, donor.defaultPosition, kRdnaRenderTimeControl));
    engineDescriptor.controls.push_back (makeRdnaControlSpec (prefix + "levelComp", "Key Level Comp", 0.0f, 1.0f, 1.0f, 2));

    for (const auto& adapter : adapters)
    {
        auto spec = makeRdnaControlSpec (adapter.controlId, adapter.label, adapter.minValue, adapter.maxValue, adapter.defaultValue, parameterKind);

        if (const auto* row = findChoiceRow (donor.id, adapter.stableId))
        {
            spec.integer = true;
            spec.choices = row->choiceLabels;
        }

        engineDescriptor.controls.push_back (spec);
    }

    engineDescriptor.voiceStateBytes = sizeof (ForgeVoiceState);
    engineDescriptor.voiceStateAlign = alignof (ForgeVoiceState);
    engineDescriptor.perVoiceModulation = true;
    engineDescriptor.supportsMutation = true;
}

std::unique_ptr<Material> ForgeParentMaterialEngine::createMaterial()
{
    return std::make_unique<ForgeRangeMaterial>();
}

std::unique_ptr<MaterialBuilder> ForgeParentMaterialEngine::createBuilder()
{
    return std::make_unique<ForgeBuilder> (*this);
}

void ForgeParentMaterialEngine::initVoice (void* voiceState, const RdnaNoteInfo& note) noexcept
{
    auto& s = *static_cast<ForgeVoiceState*> (voiceState);
    const auto spread = (double) note.voiceSeed * kGoldenRatioFraction;
    s.phase = spread - std::floor (spread);
    s.positionValid = 0;
    s.lastPhaseOffsetValid = 0;
}

void ForgeParentMaterialEngine::renderVoice (const RdnaRenderContext& ctx, void* voiceState, float* out, int count) noexcept
{
    auto& s = *static_cast<ForgeVoiceState*> (voiceState);
    const auto* current = dynamic_cast<const ForgeRangeMaterial*> (ctx.material);

    if (current == nullptr)
    {
        std::fill (out, out + juce::jmax (0, count), 0.0f);
        return;
    }

    const auto* fading = dynamic_cast<const ForgeRangeMaterial*> (ctx.fadingMaterial);
    const auto target = ctx.controls != nullptr && ctx.controls->count >= 1 ? juce::jlimit (0.0f, 1.0f, ctx.controls->values[0])
                                                                            : donor.defaultPosition;

    if (s.positionValid == 0)
    {
        s.position = target;
        s.positionValid = 1;
    }

    const auto start = s.position;
    const auto step = count >= 1 ? (target - start) / (float) count : 0.0f;
    const auto rate = ctx.sampleRate;
    const auto nyquist = (float) (rate * 0.5);
    const auto warping = ctx.warpPhase != nullptr && ctx.warpMode != 0 && ctx.warpAmount != nullptr;
    const auto* flux = ctx.fluxMix != nullptr ? dynamic_cast<const ForgeRangeMaterial*> (ctx.fluxMaterial) : nullptr;
    const auto* fluxFading = flux != nullptr ? dynamic_cast<const ForgeRangeMaterial*> (ctx.fluxFadingMaterial) : nullptr;
    auto phi = s.phase;
    auto levelsFrequency = atLeast (ctx.frequency[0], 0.001f);
    auto levels = chooseForgeLevels (nyquist, levelsFrequency);

    for (int n = 0; n < count; ++n)
    {
        const auto f = atLeast (ctx.frequency[n], 0.001f);
        auto r = (float) phi;
        auto g = f;

        if (ctx.phaseModulation != nullptr)
        {
            const auto p = ctx.phaseModulation[n];
            const auto d = s.lastPhaseOffsetValid != 0 ? p - s.lastPhaseOffset : 0.0f;
            s.lastPhaseOffset = p;
            s.lastPhaseOffsetValid = 1;
            g = atLeast (std::abs ((float) rate * d + f), f);
            r = fraction ((float) phi + p);
        }

        if (warping)
        {
            const auto a = ctx.warpAmount[n];

            if (ctx.warpBandwidth != nullptr)
                g *= atLeast (ctx.warpBandwidth ((int) ctx.warpMode, a), 1.0f);

            r = ctx.warpPhase (r, (int) ctx.warpMode, a);
        }

        // A non-finite or out-of-range read phase would index outside the level tables.
        if (! (r >= 0.0f && r < 1.0f))
            r = std::isfinite (r) ? fraction (r) : 0.0f;

        // The level pair changes only with the read frequency, which is mostly steady.
        if (g != levelsFrequency)
        {
            levels = chooseForgeLevels (nyquist, g);
            levelsFrequency = g;
        }
        const auto p = start + (float) (n + 1) * step;
        auto v = forgeMaterialValue (*current, p, levels.level, levels.level2, levels.weight, r);

        if (fading != nullptr)
        {
            const auto c = std::fmin ((float) (ctx.fadePosition + n + 1) / (float) juce::jmax (1, ctx.fadeLength), 1.0f);
            const auto old = forgeMaterialValue (*fading, p, levels.level, levels.level2, levels.weight, r);
            v = old + (v - old) * c;
        }

        if (flux != nullptr)
        {
            const auto k = juce::jlimit (0.0f, 1.0f, ctx.fluxMix[n]);

            if (k > 0.0f)
            {
                auto x = forgeMaterialValue (*flux, p, levels.level, levels.level2, levels.weight, r);

                if (fluxFading != nullptr)
                {
                    const auto c = std::fmin ((float) (ctx.fluxFadePosition + n + 1) / (float) juce::jmax (1, ctx.fluxFadeLength), 1.0f);
                    const auto old = forgeMaterialValue (*fluxFading, p, levels.level, levels.level2, levels.weight, r);
                    x = old + (x - old) * c;
                }

                v = v + (x - v) * k;
            }
        }

        out[n] = nyquist > f ? v : 0.0f;

        // The phase advances by the unmodulated frequency; modulation and warp only move the read phase.
        phi += (double) f / rate;

        if (phi >= 1.0)
            phi -= std::floor (phi);
    }

    s.position = target;
    s.phase = phi;
}
} // namespace obdna::forge
