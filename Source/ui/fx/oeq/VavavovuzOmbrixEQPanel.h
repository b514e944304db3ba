/*
    Vavavovuz::VavavovuzOmbrixEQPanel: the panel of the six-band dynamic EQ
    in the FX bay, compact in its rack slot (about 220 x 320) and expanded
    in the focused view (839..1040 x 520). A rail of six band buttons picks
    the band whose controls show below the response graph (type, on switch,
    FREQ, GAIN and Q knobs; expanded also slope, dynamics switch, THRESHOLD
    and AMOUNT, the STEREO / MID / SIDE mode, OUTPUT, the analyser plate and
    the legend). Every control binds to the lane parameters of the module's
    FX lane; the attachments go into the rack slot's lists. The panel's own
    look styles its children through component properties.

    The link to the running EQ: a 33 ms feed on the editor's activity clock
    finds the EQ instance of the lane (its oeqInstanceId), keeps the band
    knobs addressed to it for modulation, drives the instance's analyser
    slot (on only while the panel shows and its switch is on; a panel that
    goes out of sight switches it off at once) and feeds the graph the
    module's published settings, the base settings built from the lane
    parameters and the analyser's latest frame. While the module does not
    run (asleep in silence, bypassed, no audio) its last publication stands
    still and may predate the latest edit, so the graph is fed the lane's
    settings, which the module plays when it runs again. The graph redraws
    only when what it is fed changed; at rest the feed runs no more.

    Files: ...Panel.cpp (construction, band rules, layouts, theme),
    ...PanelLink.cpp (instance, analyser, timer), ...PanelPaint.cpp (the
    shell, titles, readouts and legend). Message thread only.
*/
#pragma once

#include "ui/controls/PanelBase.h"
#include "ui/fx/ModuleFrameWatch.h"
#include "ui/fx/PanelShowingWatch.h"
#include "ui/fx/VavavovuzFXModuleBase.h"
#include "ui/fx/oeq/OmbrixEQGraph.h"
#include "ui/fx/oeq/OmbrixEQLookAndFeel.h"
#include "ui/modulation/ModulatableKnob.h"
#include "ui/rendering/ActivityClock.h"

#include <array>
#include <functional>
#include <memory>

namespace Vavavovuz
{
class FxRack;
}

namespace Vavavovuz
{
struct OmbrixEQPanelLayout;

/** What the band rules read of one band's parameters. */
struct OeqBandCaps
{
    int type = 4;
    bool on = false;
    bool gainApplies = false;     ///< LowShelf, HighShelf, Peak
    bool slopeApplies = false;    ///< LowPass, HighPass
    bool dynamicsApplies = false; ///< as gainApplies
    bool dynamicsActive = false;  ///< gain applies and the band's dynamics switch is on
};

/** The header key of a band's state and the mode: mode * 64 + dynamicsActive * 32 + on * 16 + type. */
int makeOeqHeaderKey (const OeqBandCaps& caps, int mode) noexcept;

class VavavovuzOmbrixEQPanel : public VavavovuzFXModuleBase
{
public:
    /** rack may be null (no link to a running EQ); the link runs by the activity clock; the attachments go
        into the three lists. */
    VavavovuzOmbrixEQPanel (OMBRIX::UI::EditorServices& editor, OMBRIX::UI::ActivityClock& activity, Vavavovuz::FxRack* rack,
                            juce::AudioProcessorValueTreeState& state, int lane, OMBRIX::UI::SliderAttachmentList& sliderAttachments,
                            OMBRIX::UI::ComboBoxAttachmentList& comboAttachments, OMBRIX::UI::ButtonAttachmentList& buttonAttachments);
    ~VavavovuzOmbrixEQPanel() override;

    /** Makes band 0..5 (clamped) the edited one. */
    void selectBand (int band);
    /** The analyser switch; the engine hears of it on the next tick. */
    void setAnalyzerEnabled (bool on);
    int getSelectedBand() const noexcept { return selectedBand; }
    /** Called with the band and the analyser switch whenever either changes, for the bay's UI state. */
    std::function<void (int band, bool analyzerOn)> onChoiceChanged;
    bool isAnalyzerEnabled() const noexcept { return analyzerEnabled; }
    /** The EQ instance the panel is bound to, empty when none. */
    const juce::String& getInstanceId() const noexcept { return instanceId; }

    void setExpanded (bool shouldBeExpanded) override;
    void applyTheme (const OMBRIX::UI::ThemeEntry& entry) override;
    void layoutContent() override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** One tick of the link, as the clock runs it. */
    void tick();

    //==============================================================================
    /** The controls of one band. */
    struct BandControls
    {
        juce::ComboBox typeBox;
        std::unique_ptr<OMBRIX::UI::ModulatableKnob> freqKnob, qKnob, gainKnob;
        juce::TextButton onSwitch { "ON" };
        juce::ComboBox slopeBox;
        juce::TextButton dynSwitch { "DYN" };
        std::unique_ptr<OMBRIX::UI::ModulatableKnob> dynThresholdKnob, dynAmountKnob;

        /** The five knobs addressed to the instance, in destination order. */
        std::array<OMBRIX::UI::ModulatableKnob*, 5> knobs() const
        {
            return { freqKnob.get(), qKnob.get(), gainKnob.get(), dynThresholdKnob.get(), dynAmountKnob.get() };
        }
    };

    OmbrixEQGraph& getGraph() noexcept { return graph; }
    BandControls& getBand (int band) noexcept { return bands[(size_t) band]; }
    juce::TextButton& getBandButton (int band) noexcept { return bandButtons[(size_t) band]; }
    juce::TextButton& getPrevBandButton() noexcept { return prevBandButton; }
    juce::TextButton& getNextBandButton() noexcept { return nextBandButton; }
    juce::TextButton& getModeButton (int mode) noexcept { return modeButtons[(size_t) mode]; }
    juce::TextButton& getAnalyzerOnButton() noexcept { return analyzerOnButton; }
    juce::TextButton& getAnalyzerOffButton() noexcept { return analyzerOffButton; }
    juce::TextButton& getAnalyzerStatus() noexcept { return analyzerStatus; }
    OmbrixEQVisuals::LookAndFeel& getOeqLookAndFeel() noexcept { return lookAndFeel; }

    /** The caps of a band as the parameters read now. */
    OeqBandCaps readBandCaps (int band) const;

private:
    // Construction and rules (...Panel.cpp)
    juce::String laneId (const juce::String& suffix) const;
    float readParameter (const juce::String& suffix, float fallback) const;
    std::unique_ptr<OMBRIX::UI::ModulatableKnob> createKnob (const juce::String& suffix, const juce::String& label);
    void createBandControls (int band);
    void updateBandControlStates();
    void updateBandVisibility();
    void updateCompactFlags();
    void layoutCompact();
    void layoutExpanded();
    void layoutHeaderButtons();
    void applyPaletteToControls();

    // Link (...PanelLink.cpp)
    juce::String resolveInstanceId() const;
    void refreshInstanceBinding();
    OMBRIX::OeqSettings captureLaneSettings() const;
    int readMode() const;
    bool isShowingAndEnabled() const;
    /** Out of sight, the instance's analyser neither runs nor counts the panel as its viewer. */
    void showingChanged (bool nowShowing);
    bool readEffectiveSettings (OMBRIX::DSP::OeqAnalyzerSettings& out) const;
    /** Whether the module that published these settings still runs: its publication moved lately. A module
        publishes at every control step while it runs. */
    bool isPublicationLive (const OMBRIX::DSP::OeqAnalyzerSettings& published);

    // Painting (...PanelPaint.cpp)
    void paintOeqCompact (juce::Graphics& g, const OMBRIX::UI::OeqColourSet& k);
    void paintOeqExpanded (juce::Graphics& g, const OMBRIX::UI::OeqColourSet& k);
    void drawOeqSectionHeader (juce::Graphics& g, const OmbrixEQPanelLayout& L, const OMBRIX::UI::OeqColourSet& k, int index,
                               const juce::String& title, juce::Colour accent, bool dimmed) const;
    void drawOeqLegend (juce::Graphics& g, const OmbrixEQPanelLayout& L, const OMBRIX::UI::OeqColourSet& k);
    float layoutOeqLegendRow (juce::Graphics& g, const OMBRIX::UI::OeqColourSet& k, float gap, bool draw);
    float knobValue (const OMBRIX::UI::ModulatableKnob* knob, float fallback) const;

    OMBRIX::UI::ActivityClock& activity;
    Vavavovuz::FxRack* rack;
    juce::AudioProcessorValueTreeState& state;
    OMBRIX::UI::SliderAttachmentList& sliderAttachments;
    OMBRIX::UI::ComboBoxAttachmentList& comboAttachments;
    OMBRIX::UI::ButtonAttachmentList& buttonAttachments;

    OmbrixEQVisuals::LookAndFeel lookAndFeel;
    OmbrixEQGraph graph;
    std::array<juce::TextButton, 6> bandButtons;
    juce::TextButton prevBandButton { "<" }, nextBandButton { ">" };
    std::array<BandControls, 6> bands;
    std::array<juce::TextButton, 3> modeButtons;
    std::unique_ptr<juce::ParameterAttachment> modeAttachment;
    std::unique_ptr<OMBRIX::UI::ModulatableKnob> outputKnob;
    juce::TextButton analyzerStatus { "ON" }, analyzerOnButton { "ON" }, analyzerOffButton { "OFF" };

    int selectedBand = 0;
    int lastHeaderKey = -1;
    bool analyzerEnabled = false;
    juce::String instanceId;
    std::uint64_t publishedSequence = 0; ///< the module's last publication seen, 0 for none
    ModuleFrameWatch publication;        ///< when it last moved
    PanelShowingWatch showing;
    OMBRIX::UI::ActivityClock::Subscription link;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VavavovuzOmbrixEQPanel)
};
} // namespace Vavavovuz
