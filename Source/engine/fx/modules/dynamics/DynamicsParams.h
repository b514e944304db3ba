/*
    DynamicsParams: the 24 values of the Dynamics module, in the order of its
    lane parameters vavavovuz_<lane>_dyn_<suffix>, with their defaults, and
    the ranges over which the 13 modulatable ones are moved by modulation
    (skewed ranges put the given centre at the normalised midpoint).
*/
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace OMBRIX::Dynamics
{
enum Mode
{
    clean,
    punch,
    glue,
    upDownMultiband,
    limit
};

enum Detector
{
    peak,
    rms,
    hybrid
};

enum Clip
{
    clipOff,
    clipSoft,
    clipHard
};

enum BandMode
{
    fullBand,
    twoBand,
    threeBand
};

enum Quality
{
    eco,
    high,
    oversampled
};

struct DynamicsParams
{
    int mode = clean;
    int detector = hybrid;
    int clip = clipSoft;
    bool autoMakeup = true;
    float drive = 0.0f;       ///< dB
    float threshold = -18.0f; ///< dB
    float ratio = 4.0f;       ///< 1..20
    float amount = 0.5f;      ///< 0..1
    float attack = 10.0f;     ///< ms
    float release = 120.0f;   ///< ms
    float knee = 6.0f;        ///< dB
    float makeup = 0.0f;      ///< dB
    float output = 0.0f;      ///< dB
    float ceiling = -1.0f;    ///< dB
    float mix = 1.0f;         ///< 0..1
    float scHpf = 80.0f;      ///< Hz
    int bandMode = fullBand;
    float lowCrossover = 120.0f;   ///< Hz
    float highCrossover = 2500.0f; ///< Hz
    float lowTrim = 0.0f;          ///< dB
    float midTrim = 0.0f;          ///< dB
    float highTrim = 0.0f;         ///< dB
    float upDownBalance = 0.0f;    ///< -1 pure downward .. 1 pure upward
    int quality = high;
};

/** The modulation ranges of the modulatable values. */
struct DynamicsRanges
{
    static juce::NormalisableRange<float> centred (float start, float end, float centre)
    {
        juce::NormalisableRange<float> range { start, end };
        range.setSkewForCentre (centre);
        return range;
    }

    juce::NormalisableRange<float> drive { -12.0f, 24.0f };
    juce::NormalisableRange<float> threshold { -60.0f, 0.0f };
    juce::NormalisableRange<float> ratio = centred (1.0f, 20.0f, 4.0f);
    juce::NormalisableRange<float> amount { 0.0f, 1.0f };
    juce::NormalisableRange<float> attack = centred (0.1f, 100.0f, 10.0f);
    juce::NormalisableRange<float> release = centred (10.0f, 1500.0f, 120.0f);
    juce::NormalisableRange<float> knee { 0.0f, 24.0f };
    juce::NormalisableRange<float> makeup { -24.0f, 24.0f };
    juce::NormalisableRange<float> output { -24.0f, 12.0f };
    juce::NormalisableRange<float> ceiling { -24.0f, 0.0f };
    juce::NormalisableRange<float> mix { 0.0f, 1.0f };
    juce::NormalisableRange<float> scHpf = centred (20.0f, 300.0f, 80.0f);
    juce::NormalisableRange<float> upDownBalance { -1.0f, 1.0f };
};
} // namespace OMBRIX::Dynamics
