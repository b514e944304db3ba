/*
    ForgeZDomainRail: the strip under the Forge page's XY pad that sets the
    range of the procedural Z domain baked into the wavetable. Two bracket
    handles set its ends (Shift for a fifth of the speed), an Alt-drag moves
    the whole window, a diamond scrubs a preview position inside the range,
    and LINK WT makes that scrub also move the target oscillators' wavetable
    position. A double-click resets the range to 0..1.

    The rail holds view state only: every change goes out through its three
    callbacks with the gesture it belongs to, and the page pushes stored
    values back with setRange and setPreviewPosition, which call nothing.
    Message thread only.
*/
#pragma once

#include "ui/lookandfeel/SkinPalette.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace OMBRIX::UI
{
class ForgeZDomainRail : public juce::Component,
                         public juce::TooltipClient
{
public:
    /** What a callback belongs to: a preview scrub's press, move and release, a range drag's moves,
        and the end of a range drag that changed the range (or a double-click reset). */
    enum class ChangeGesture
    {
        begin = 0,
        drag = 1,
        end = 2,
        rangeDrag = 3,
        commit = 4
    };

    enum class RailPart
    {
        none = 0,
        startBracket = 1,
        endBracket = 2,
        window = 3,
        preview = 4,
        linkButton = 5
    };

    ForgeZDomainRail();

    std::function<void (float start, float end, ChangeGesture)> onRangeChanged;
    std::function<void (float position, ChangeGesture)> onPreviewChanged;
    std::function<void (bool enabled)> onLinkChanged;

    void setPalette (const ForgePagePalette& palette);
    /** Clamps both to 0..1 and stores them in order; calls nothing. */
    void setRange (float start, float end);
    /** Clamps to 0..1; calls onPreviewChanged (drag) only with sendNotification and a change over 1e-6. */
    void setPreviewPosition (float position, juce::NotificationType notification);

    float getRangeStart() const noexcept { return zStart; }
    float getRangeEnd() const noexcept { return zEnd; }
    /** The preview position relative to the range: 0 at its start, 1 at its end. */
    float getPreviewPosition() const noexcept { return previewPosition; }
    bool isLinkEnabled() const noexcept { return linkEnabled; }

    /** The part under a point, given the modifiers held. */
    RailPart hitTestPart (juce::Point<float> point, const juce::ModifierKeys& mods) const;
    /** The x of a Z value on the rail. */
    float xForValue (float value) const noexcept;

    juce::Rectangle<float> getLabelArea() const noexcept { return labelArea; }
    juce::Rectangle<float> getRailArea() const noexcept { return railArea; }
    juce::Rectangle<float> getLinkButtonArea() const noexcept { return linkButtonArea; }

    /** A Z value as a whole per cent, "0%" to "100%". */
    static juce::String formatZPercent (float value);

    //==============================================================================
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    juce::String getTooltip() override;

private:
    float fractionForX (float x) const noexcept;
    float previewValue() const noexcept;
    void movePreviewTo (float fraction);
    void updateCursor();
    bool isHot (RailPart part) const noexcept { return activePart == part || hoverPart == part; }

    ForgePagePalette palette;
    juce::Rectangle<float> labelArea, startReadoutArea, endReadoutArea, linkButtonArea, railArea;
    float zStart = 0.0f, zEnd = 1.0f, previewPosition = 0.5f;
    bool linkEnabled = true;
    RailPart hoverPart = RailPart::none, activePart = RailPart::none;
    float pressFraction = 0.0f, pressValue = 0.0f, pressStart = 0.0f, pressEnd = 1.0f;
    bool rangeChangedInDrag = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ForgeZDomainRail)
};
} // namespace OMBRIX::UI
