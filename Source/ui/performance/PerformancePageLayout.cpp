#include "ui/performance/PerformancePageLayout.h"

#include <array>
#include <cmath>

namespace OMBRIX::UI::Performance
{
namespace
{
struct SettingsRow
{
    float top, height;
};

constexpr std::array<SettingsRow, 12> kSettingsRows { { { 121, 22 },
                                                        { 143, 32 },
                                                        { 175, 32 },
                                                        { 207, 32 },
                                                        { 239, 32 },
                                                        { 281, 22 },
                                                        { 303, 32 },
                                                        { 335, 32 },
                                                        { 377, 22 },
                                                        { 399, 32 },
                                                        { 431, 32 },
                                                        { 463, 32 } } };

constexpr float kSegmentAreaWidth = 168.0f;
constexpr float kSwitchWidth = 100.0f;
} // namespace

float presetStripWidth (float width) noexcept
{
    return juce::jlimit (560.0f, 720.0f, 0.46f * width);
}

Rect presetStripCard (float width) noexcept
{
    const auto w = presetStripWidth (width);
    return { width / 2 - w / 2, 22.0f, w, 158.0f };
}

Rect topControlBounds (int code, float width) noexcept
{
    const auto stripWidth = presetStripWidth (width);
    const auto left = width / 2 - stripWidth / 2;
    switch (code)
    {
        case previousPreset: return { left + 30, 82, 42, 42 };
        case nextPreset: return { left + stripWidth - 72, 82, 42, 42 };
        case starBadge: return { width / 2 - 7, 59, 14, 14 };
        case browse: return { width / 2 - 82, 142, 164, 28 };
        case genesis: return { width - 306, 31, 88, 34 };
        case openSettings: return { width - 204, 31, 78, 34 };
        case exitPage: return { width - 112, 31, 72, 34 };
        default: return {};
    }
}

Rect stageControlBounds (int code, float width) noexcept
{
    if (code == surfaceSwitch)
        return { width - 104, 97, 22, 18 };
    if (code == orbitSwitch)
        return { width - 78, 97, 22, 18 };
    if (code >= stageOverview && code <= stageOverview + 4)
        return { width - 224 + 34.8f * (float) (code - stageOverview), 158, 30.8f, 22 };
    return {};
}

Rect stageCard (float width, float height) noexcept
{
    if (width < 520 || height < 320)
        return {};
    return { width - 238, 88, 198, 104 };
}

Rect regionChipBounds (float width, float height) noexcept
{
    if (width < 220 || height < 180)
        return {};
    return { 44, std::min (height - 74, 118.0f), juce::jlimit (180.0f, 286.0f, width - 88), 38 };
}

Rect genomeMapBounds (float width, float height, bool collapsed) noexcept
{
    if (width < 360 || height < 240)
        return {};
    const auto x = juce::jlimit (44.0f, 150.0f, 0.06f * width);
    const auto h = collapsed ? 16.0f : 66.0f;
    return { x, height - 18 - h, std::max (width - 2 * x, 160.0f), h };
}

Rect genomeMapToggle (const Rect& map) noexcept
{
    if (map.isEmpty())
        return {};
    return { map.getRight() - 22, map.getY() + 2, 20, 16 };
}

Rect headerCard() noexcept
{
    return { 44, 28, 274, 78 };
}

float macroRingSize (float height) noexcept
{
    return juce::jlimit (92.0f, 120.0f, 0.118f * height);
}

juce::Point<float> macroRingCentre (int lane, float width, float height) noexcept
{
    const auto c = juce::jlimit (108.0f, 142.0f, 0.078f * width);
    const auto x = lane < 4 ? c : width - c;
    const auto y = juce::jlimit (246.0f, 300.0f, 0.305f * height) + (float) (lane % 4) * juce::jlimit (118.0f, 146.0f, 0.152f * height);
    return { x, y };
}

int macroLaneAt (juce::Point<float> point, float width, float height) noexcept
{
    const auto reach = std::max (0.64f * macroRingSize (height), 56.0f);
    for (int lane = 0; lane < 8; ++lane)
        if (point.getDistanceFrom (macroRingCentre (lane, width, height)) <= reach)
            return lane;
    return -1;
}

Rect inspectorBounds (float width) noexcept
{
    return { std::max (0.0f, width - 48) + 24 - 380, 24, 380, 600 };
}

Rect settingsPanel (float width, bool developerRows) noexcept
{
    // 20 px below the last row shown.
    const auto& last = kSettingsRows[(size_t) (developerRows ? kSettingsRows.size() - 1 : kFirstDeveloperSettingsRow - 1)];
    return { std::max (12.0f, width - 446), 79, 320, last.top + last.height + 20 - 79 };
}

Rect settingsRowBounds (int row, float width) noexcept
{
    if (row < 0 || row >= (int) kSettingsRows.size())
        return {};
    return { settingsPanel (width, true).getX() + 16, kSettingsRows[(size_t) row].top, 288, kSettingsRows[(size_t) row].height };
}

Rect settingsSegment (const Rect& row, int k, int n) noexcept
{
    const auto segmentWidth = (kSegmentAreaWidth - 4.0f * (float) (n - 1)) / (float) n;
    return { row.getRight() - kSegmentAreaWidth + (float) k * (segmentWidth + 4), row.getY() + 6, segmentWidth,
             std::max (row.getHeight() - 12, 0.0f) };
}

Rect settingsSwitch (const Rect& row) noexcept
{
    return { row.getRight() - kSwitchWidth, row.getY() + 6, kSwitchWidth, std::max (row.getHeight() - 12, 0.0f) };
}

Rect settingsButton (const Rect& row) noexcept
{
    return { row.getRight() - kSegmentAreaWidth, row.getY() + 6, kSegmentAreaWidth, std::max (row.getHeight() - 12, 0.0f) };
}

int settingsCodeAt (juce::Point<float> point, float width, bool developerRows) noexcept
{
    if (! settingsPanel (width, developerRows).contains (point))
        return noControl;

    struct Segments
    {
        int row, firstCode, count;
    };
    struct Single
    {
        int row, code;
        bool button;
    };
    // The order the rows are tested in; the first hit wins.
    const auto segmentsHit = [&] (Segments s)
    {
        const auto row = settingsRowBounds (s.row, width);
        for (int k = 0; k < s.count; ++k)
            if (settingsSegment (row, k, s.count).contains (point))
                return s.firstCode + k;
        return (int) noControl;
    };
    const auto singleHit = [&] (Single s)
    {
        const auto row = settingsRowBounds (s.row, width);
        return (s.button ? settingsButton (row) : settingsSwitch (row)).contains (point) ? s.code : (int) noControl;
    };
    for (const auto code : { segmentsHit ({ 1, qualityLow, 4 }), segmentsHit ({ 2, brightnessDim, 3 }), singleHit ({ 3, bloomSwitch, false }),
                             segmentsHit ({ 4, bloomLess, 3 }), segmentsHit ({ 6, startupOverview, 2 }), singleHit ({ 7, autoOrbitSwitch, false }) })
        if (code != noControl)
            return code;
    if (developerRows)
        for (const auto code : { singleHit ({ 9, inspectorSwitch, false }), singleHit ({ 10, debugSwitch, false }), singleHit ({ 11, regenerate, true }) })
            if (code != noControl)
                return code;
    return settingsPanelBody;
}

Rect backdropOuterFrame (float width, float height) noexcept
{
    return { 42, 34, std::max (0.0f, width - 84), std::max (0.0f, height - 68) };
}

Rect backdropInnerFrame (float width, float height) noexcept
{
    return { 45, 37, std::max (0.0f, width - 90), std::max (0.0f, height - 74) };
}
} // namespace OMBRIX::UI::Performance
