/*
    ForgeLiveAtlasView: the ATLAS view of a Diver Uror source section. It
    shows the engine's rendered material, 32 frames of 256 samples, in the
    wavetable atlas, seen isometrically in a plain rectangle, with the frame
    of the slot's position lit. The section hands it each newer preview
    while the view shows and says when it may animate (shown and chosen);
    the atlas then runs at 30 Hz on the editor's activity clock, so it
    stands still at rest and costs nothing hidden. A preview without a
    rendered table leaves what the atlas shows; a slot without an engine
    empties it. Message thread only.
*/
#pragma once

#include "engine/forge/RdnaPreviewService.h"
#include "ui/atlas/WavetableAtlasVisualizer.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
class ActivityClock;

class ForgeLiveAtlasView : public juce::Component
{
public:
    /** The atlas animates on the editor's clock; it takes no clicks. */
    explicit ForgeLiveAtlasView (ActivityClock& clock);

    /** Shows the result's table at its position; nothing when the result has none. */
    void showPreview (const obfl::RdnaPreviewResult& result);
    /** Empties the atlas, for a slot whose engine is gone. */
    void clear();
    /** Lets the atlas animate, which it does while it shows, or stops it. */
    void allowAnimation (bool allowed);
    bool isAnimationAllowed() const noexcept { return animationAllowed; }

    ombrix::ui::WavetableAtlasVisualizer& getAtlas() noexcept { return atlas; }

    void resized() override;

private:
    ombrix::ui::WavetableAtlasVisualizer atlas;
    bool animationAllowed = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ForgeLiveAtlasView)
};
} // namespace OMBRIX::UI
