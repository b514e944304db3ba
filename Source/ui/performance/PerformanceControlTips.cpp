/*
 * Looks up the tip text for a control code in a single switch, without state. Controls that form a
 * group of levels, such as quality, brightness and glow strength, are numbered upwards from their
 * first code and share one text, while the camera stages count up the same way but have a text
 * each.
 */
#include "ui/performance/PerformanceControlTips.h"

#include "ui/performance/PerformancePageLayout.h"

namespace OMBRIX::UI::Performance
{
juce::String controlTip (int code)
{
    switch (code)
    {
        case previousPreset: return "Previous preset";
        case nextPreset: return "Next preset";
        case starBadge: return "The preset's star";
        case browse: return "Open the preset browser";
        case genesis: return "Open Zovodev, which makes sounds from a description";
        case openSettings: return "Settings of the Genome page";
        case exitPage: return "Leave the Genome page";
        case surfaceSwitch: return "Show or hide the semantic surface: the coloured regions over the helix";
        case orbitSwitch: return "Let the camera orbit the helix";
        // A further quality level needs its own label here, or its code falls through to the
        // default and gets no tip.
        case qualityLow:
        case qualityLow + 1:
        case qualityLow + 2:
        case qualityLow + 3: return "Render quality of the 3D view: higher looks finer and costs more of the graphics card";
        case brightnessDim:
        case brightnessDim + 1:
        case brightnessDim + 2: return "Brightness of the 3D view";
        case bloomSwitch: return "Glow around the bright parts of the 3D view";
        case bloomLess:
        case bloomLess + 1:
        case bloomLess + 2: return "How strong the glow is";
        case inspectorSwitch: return "Show the function inspector";
        case debugSwitch: return "Show the debug overlay";
        case regenerate: return "Draw the helix from a new seed";
        case startupOverview:
        case startupFree: return "The camera the page opens with: the overview, or the free camera where you left it";
        case autoOrbitSwitch: return "Orbit the helix by itself while you do nothing";
        case stageOverview: return "Overview: the whole helix";
        case stageOverview + 1: return "Region: the region of the focused rung";
        case stageOverview + 2: return "Detail: the focused rung and its neighbours";
        case stageOverview + 3: return "Inspection: the focused rung up close";
        // The offset matches CameraStage only up to Inspection (3): Free is 4 here but 5 in that
        // enum, where 4 is the snipe, so the two numberings can't be exchanged.
        case stageOverview + 4: return "Free camera: drag to fly round the helix";
        case regionChip: return "The region of the sound the focused rung belongs to";
        // A code without a text gives an empty string, not a placeholder.
        default: return {};
    }
}
} // namespace OMBRIX::UI::Performance
