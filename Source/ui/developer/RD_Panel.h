/*
    RD_Panel: the R&D page, the second-to-last page of the editor (request
    1000). It puts the two main oscillators side by side, each in a lane
    card: a live visualiser (the Prism orrery, or the wavetable atlas) and
    the controls of the offline Mutate: mode, amount, wave position, coarse
    and fine pitch, the three mode-specific controls, and the MUTATE, DNA
    and AUTO switches.

    The page ticks every 33 ms on the editor's activity clock, so only while
    it shows and something happens: it copies each oscillator's display
    frame (under the oscillator-table lock, inside the publisher), updates
    its two visual feeds and feeds the views. Hidden or at rest it takes no
    lock and repaints nothing; its views settle with the clock.

    MUTATE and the AUTO re-application only queue a Mutate job; the
    processor's timer installs the table, and the AUTO switch flashes when
    it arrives. DNA Flux and the AUTO switch are kept in step with changes
    made elsewhere through a parameter listener and a state-tree listener.

    Its own controls draw with the shared R&D look. Message thread only,
    except the state-tree listener, which posts its work back.
*/
#pragma once

#include "ui/controls/OmbrixNoteDnaPlainSlider.h"
#include "ui/developer/RDOmbrixLookAndFeel.h"
#include "ui/developer/RdPanelSources.h"
#include "ui/oscillators/AutoMutation.h"
#include "ui/rendering/ActivityClock.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <memory>

namespace ombrix::ui
{
class WavetableAtlasHost;
}

namespace OMBRIX::UI
{
class PrismOrreryHybrid;
class RdVisualFeed;

/** One oscillator's card: its child controls, their bindings, its views and its view and AUTO state. */
struct RdOscillatorLane
{
    explicit RdOscillatorLane (int oscillatorNumber);
    ~RdOscillatorLane();

    const int oscillator;
    juce::TextButton orrery { "ORRERY" }, atlas { "ATLAS" }, mutate { "MUTATE" }, dna { "DNA" }, autoButton { "CLEAR" };
    juce::ComboBox modeBox;
    juce::Slider amount, wave;
    OmbrixNoteDnaPlainSlider semi;
    juce::Slider fine, density, decay, gain;
    juce::Label algoCaption, amountCaption, waveCaption, semiCaption, fineCaption, title { "LaneTitle" },
        secondary { "SecondaryTitle" }, densityCaption, decayCaption, gainCaption;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> modeAttachment;
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>, 7> knobAttachments;

    int atlasView = 1; ///< 1 the ATLAS view, 0 the ORRERY view
    bool isometric = false;
    std::unique_ptr<AutoMutation> autoMutation;
    bool awaitingTable = false; ///< an automatic re-application is queued and its table not yet installed
    double flashStartMs = -1.0; ///< when that table arrived; AUTO flashes for 360 ms from then

    std::unique_ptr<PrismOrreryHybrid> hybrid;
    std::unique_ptr<RdVisualFeed> feed;
    std::unique_ptr<OMBRIX::Processor::WavetableAtlasSource> atlasSource;
    std::unique_ptr<ombrix::ui::WavetableAtlasHost> atlasHost;
    juce::AudioBuffer<float> frame { 1, 256 };

    std::array<juce::Slider*, 7> knobs() { return { &amount, &wave, &semi, &fine, &density, &decay, &gain }; }
    std::array<juce::Label*, 10> labels()
    {
        return { &algoCaption, &amountCaption, &waveCaption, &semiCaption, &fineCaption,
                 &title, &secondary, &densityCaption, &decayCaption, &gainCaption };
    }

    JUCE_DECLARE_NON_COPYABLE (RdOscillatorLane)
};

class RD_Panel : public juce::Component,
                 private juce::ValueTree::Listener,
                 private juce::AudioProcessorValueTreeState::Listener,
                 private juce::AsyncUpdater
{
public:
    /** The page's period on the activity clock, in ms. */
    static constexpr int kTickMs = 33;
    /** How long AUTO shows its flash colour after a re-applied table arrives, in ms. */
    static constexpr double kFlashMs = 360.0;

    /** timing replaces how the AUTO re-applications wait and read the time (tests). */
    RD_Panel (const RdPanelSources& sources, ActivityClock& activity, AutoMutation::Timing timing = {});
    ~RD_Panel() override;

    RdOscillatorLane& getLane (int oscillator) noexcept { return *lanes[oscillator == 2 ? 1 : 0]; }
    PrismOrreryHybrid& getHybrid (int oscillator) noexcept { return *getLane (oscillator).hybrid; }
    /** The page's ticks so far, and the display frames they copied (each under the table lock). */
    std::uint64_t getTickCount() const noexcept { return ticks; }
    std::uint64_t getFrameCopies() const noexcept { return frameCopies; }

    /** One page tick, as the activity clock runs it. */
    void tick();

    void paint (juce::Graphics&) override;
    void resized() override;
    void parentHierarchyChanged() override;

private:
    void buildLane (RdOscillatorLane& lane);
    void bindLane (RdOscillatorLane& lane);
    void applyThemeColours();
    void pushSkinToVisualisers();
    void refreshViewButtons();
    void paintLaneCard (juce::Graphics&, juce::Rectangle<float> card, bool light) const;
    void feedViews (RdOscillatorLane& lane);
    void onOrreryClicked (RdOscillatorLane& lane);
    void onAtlasClicked (RdOscillatorLane& lane, bool alt);
    void toggleIsometric (RdOscillatorLane& lane);

    // Mutate actions (RD_PanelActions.cpp)
    static void fillMutateModeMenu (juce::ComboBox& box, juce::RangedAudioParameter* parameter);
    void updateMutateModeLabels (RdOscillatorLane& lane);
    void onMutateModeChanged (RdOscillatorLane& lane);
    void onMutateClicked (RdOscillatorLane& lane);
    void onDnaClicked (RdOscillatorLane& lane);
    void onAutoClicked (RdOscillatorLane& lane);
    void watchQueuedTable (RdOscillatorLane& lane);
    bool isForgeMode (int oscillator) const;
    bool isDnaFluxEnabled (int oscillator) const;
    void setDnaFluxEnabled (int oscillator, bool on);
    void refreshDnaButton (RdOscillatorLane& lane);
    void refreshAutoButton (RdOscillatorLane& lane);
    void onAutoMutatePropertyChanged (const juce::Identifier& property);

    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;
    void parameterChanged (const juce::String& parameterId, float newValue) override;
    void handleAsyncUpdate() override;

    RdPanelSources sources;
    ActivityClock& activity;
    SharedRdLook look;
    std::array<std::unique_ptr<RdOscillatorLane>, 2> lanes;
    bool skinPushed = false;
    std::uint64_t skinHash = 0;
    std::uint64_t ticks = 0, frameCopies = 0;
    ActivityClock::Subscription clockTicks;
    std::shared_ptr<RD_Panel*> self = std::make_shared<RD_Panel*> (this);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RD_Panel)
};
} // namespace OMBRIX::UI
