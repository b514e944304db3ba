/*
    VisualizerHostPanel: the rack panel the Chorus and the Phaser share. A
    visualiser host fed every 33 ms of the editor's activity clock with the
    output and the modulation values of the module of the panel's own lane,
    a "Mode" button that
    cycles the host's three views, and five knobs bound to the lane's
    parameters: the first, second and fifth in the compact layout, the
    third and fourth added in a second row when expanded. A panel type
    names its knobs, its accents and its opening view, and finds its
    module's feed.

    Each tick drains both rings of the feed and shows only the newest entry,
    so the view is never frames behind the sound; while the panel is not on
    screen, or the editor is at rest, the clock gives it no tick. While the
    module publishes no state (asleep in silence, bypassed, no audio) its
    last one may predate an edit, so the host is handed the lane's own
    settings, once each time they change. Message thread only.
*/
#pragma once

#include "engine/fx/modules/ModulationVisualFeed.h"
#include "ui/fx/FxPanelContext.h"
#include "ui/fx/ModuleFrameWatch.h"
#include "ui/fx/VavavovuzFXModuleBase.h"
#include "ui/rendering/ActivityClock.h"

#include <array>
#include <memory>
#include <optional>

namespace OMBRIX::UI
{
class ModulatableKnob;
}

namespace Vavavovuz
{
class FXVisualizerHost;
class RackSliderAttachment;

class VisualizerHostPanel : public VavavovuzFXModuleBase
{
public:
    static constexpr int kNumKnobs = 5;

    struct KnobEntry
    {
        const char* caption;
        const char* name;
        const char* globalId;
        int destination;
    };

    /** What a panel type brings: its engine type name (also the title), its accents, the view it opens on
        and its knobs in order, the third and fourth shown only when expanded. */
    struct PanelType
    {
        const char* typeName;
        juce::Colour primaryAccent, secondaryAccent;
        int initialMode;
        std::array<KnobEntry, kNumKnobs> knobs;
    };

    VisualizerHostPanel (const FxPanelContext& context, int lane, const PanelType& type);
    ~VisualizerHostPanel() override;

    void layoutContent() override;
    /** Moves the host to its next view (modulo 3). */
    void cycleVisualizerMode();

    FXVisualizerHost& getHost() noexcept { return *host; }
    juce::TextButton& getModeButton() noexcept { return modeButton; }
    OMBRIX::UI::ModulatableKnob& getKnob (int index) noexcept { return *knobs[(size_t) index]; }
    juce::Label& getCaption (int index) noexcept { return captions[(size_t) index]; }

    /** One tick of the 33 ms feed, which the clock runs only while the panel is on screen. */
    void tick();
    /** The ticks the panel has run. */
    int getTicksRun() const noexcept { return ticksRun; }

protected:
    /** The feed of the module on the panel's lane; null when there is none. */
    virtual Vavavovuz::ModulationVisualFeed* findFeed() const = 0;

    const Vavavovuz::VavavovuzEngine* chain;

private:
    /** The rate, depth, feedback and mix the lane's settings give. */
    Vavavovuz::ModulationStateFrame laneState() const;

    std::unique_ptr<FXVisualizerHost> host;
    juce::TextButton modeButton;
    std::array<std::unique_ptr<OMBRIX::UI::ModulatableKnob>, kNumKnobs> knobs;
    std::array<std::unique_ptr<RackSliderAttachment>, kNumKnobs> attachments;
    std::array<juce::Label, kNumKnobs> captions;
    std::array<juce::RangedAudioParameter*, kNumKnobs> laneParameters {};
    ModuleFrameWatch states;
    std::optional<Vavavovuz::ModulationStateFrame> laneStateShown; ///< the lane's settings last handed to the host
    int ticksRun = 0;
    OMBRIX::UI::ActivityClock::Subscription feed;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VisualizerHostPanel)
};
} // namespace Vavavovuz
