/*
    MasterReactorPanel: the master strip at the editor's right edge. From
    top to bottom: the shield glyph, the centre display (the output meter,
    "Plasma Meter", or the unison visualiser, "Hyper-Flux Core"), the
    MASTER level knob and the MACROS strip that opens the macro column. A
    hexagonal shield closes over the strip to cover mode changes and can be
    toggled by the user. A right click opens REACTOR SETTINGS.

    The panel applies no theme or scale itself: its menu reports choices
    through the callbacks below, and the editor writes uiScale,
    scaleToMonitor and the theme key back for the menu's ticks.

    The meter and the clip lamp come from the processor's published meter
    atomics. A 16 ms frame on the editor's activity clock follows the meter,
    the shield and the readout, and repaints only when what is drawn
    changes: a lit segment, a peak marker, the clip lamp, the shield's
    position or the floating readout. The output above -80 dBFS keeps the
    clock awake, so the meter falls to silence before the clock rests; the
    unison visualiser and the shield's breathing run on the same clock and
    stand still at rest.
    Delayed mode switches and menu actions hold SafePointers, so none runs
    on a destroyed panel. What rests (the backdrop, and the closed shield
    with everything under it) is painted from a cached layer. Drawing is in
    MasterStripDrawing.cpp, the menu in ReactorSettingsMenu.cpp.
*/
#pragma once

#include "ui/controls/PanelBase.h"
#include "ui/lookandfeel/CachedLayer.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/lookandfeel/SkinPaletteNames.h"
#include "ui/rendering/ActivityClock.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace OMBRIX::Processor
{
class DisplayTelemetry;
}
namespace OMBRIX
{
struct EngineSettings;
}

namespace OMBRIX::UI
{
/** What the master strip reads, and how it resets the latched clip flag it shows. */
struct MasterReactorSources
{
    const OMBRIX::EngineSettings& settings;               ///< the published meter, clip flag and unison state
    const OMBRIX::Processor::DisplayTelemetry& telemetry; ///< the oscillators' unison view
    std::function<void()> clearOutputClip;
};

class HyperUnisonViz;

class MasterReactorPanel : public PanelBase
{
public:
    /** The look of the master knob. */
    class ReactorKnobLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        ReactorKnobLookAndFeel();
        void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float startAngle,
                               float endAngle, juce::Slider&) override;

        KnobColours knobColours; ///< copied from the skin at every paint of the panel
        bool lightSkin = false;
    };

    /** Invisible buttons: the panel draws their glyphs itself. */
    class StealthButtonLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override {}
        void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}
    };

    /** The look of REACTOR SETTINGS and its Themes submenu. */
    class ReactorMenuLookAndFeel : public CustomLookAndFeel
    {
    public:
        ReactorMenuLookAndFeel() : CustomLookAndFeel (ThemeID::black) {}
        void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
        void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                                bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                                const juce::String& shortcutKeyText, const juce::Drawable* icon, const juce::Colour* textColour) override;
        void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                        int& idealWidth, int& idealHeight) override;
    };

    enum ReactorVisualMode
    {
        PlasmaMeter = 0,
        HyperFluxCore = 1
    };

    /** The strip's frames run on the clock (the editor's), as does the unison visualiser's. */
    MasterReactorPanel (const MasterReactorSources& sources, ActivityClock& activity, juce::AudioProcessorValueTreeState& parameterState,
                        SliderAttachmentList& sliderAttachments, ComboBoxAttachmentList& comboBoxAttachments,
                        ButtonAttachmentList& buttonAttachments);
    ~MasterReactorPanel() override;

    //==============================================================================
    std::function<void()> onToggleMacroPanel;
    std::function<void (float scale)> onUiScaleChosen;
    std::function<void (bool on)> onScaleToMonitorChanged;
    std::function<void (ThemeID)> onThemeIdChosen;
    std::function<void (const juce::String& key)> onThemeKeyChosen;

    //==============================================================================
    /** Stores the key, re-themes the menu look and repaints. */
    void setThemeKey (const juce::String& key);
    const juce::String& getThemeKey() const noexcept { return themeKey; }

    /** Applies the theme of the stored key (the first registry entry when none matches) to the menu look. */
    void refreshMenuTheme();

    /** Reports a base theme through onThemeKeyChosen, else onThemeIdChosen; unknown and overlay keys do nothing. */
    void selectTheme (const juce::String& key);

    /** Flips the micro-etched skin (the shield glyph moves). */
    void toggleEtchedSkin();

    /** Closes the shield and, 300 ms later, shows the mode behind it; nothing for the mode shown. */
    void requestVisualMode (int mode);

    /** Opens REACTOR SETTINGS (a right click does). */
    void showSettingsMenu();

    /** REACTOR SETTINGS as it would open now; its items carry their own actions. */
    juce::PopupMenu buildSettingsMenu();

    /** The look of the strip's menus. */
    CustomLookAndFeel& getMenuLookAndFeel() noexcept { return menuLook; }

    //==============================================================================
    // State the editor reads and writes
    float uiScale = 1.0f;        ///< the scale the menu ticks
    bool scaleToMonitor = false; ///< the "Scale to Monitor Size" tick
    bool etchedSkin = false;     ///< the micro-etched skin is on
    bool floatingHud = true;     ///< the floating readout near the mouse is enabled

    //==============================================================================
    // State the drawing and the tests read
    int getVisualMode() const noexcept { return visualMode; }
    bool isShieldClosed() const noexcept { return shieldClosed; }
    float getShieldAmount() const noexcept { return shieldAmount; }
    bool isClipLatched() const noexcept { return clipLatched; }
    float getDisplayedLevelDb (int side) const noexcept { return displayedLevelDb[(size_t) side]; }
    juce::Rectangle<int> getMeterArea() const noexcept { return meterArea; }
    juce::Rectangle<int> getKnobArea() const noexcept { return knobArea; }
    juce::Rectangle<int> getBottomStrip() const noexcept { return bottomStrip; }
    juce::Rectangle<int> getShieldButtonArea() const noexcept { return shieldButtonArea; }
    juce::Slider& getMasterKnob() noexcept { return masterKnob; }
    juce::Button& getShieldButton() noexcept { return shieldButton; }
    HyperUnisonViz* getVisualiser() const noexcept { return visualiser.get(); }
    int getRepaintCount() const noexcept { return repaintCount; }
    CachedLayer& getBackdropLayer() noexcept { return backdropLayer; }

    /** The floating readout's text for the last mouse position, empty where it shows none. */
    juce::String floatingHudText (juce::Colour* accent = nullptr) const;

    /** Meter segment g (0 at the bottom, 63 = 0 dB) stands for this level in dB. */
    static float segmentLevelDb (int g) noexcept { return (float) g * 60.0f / 63.0f - 60.0f; }

    /** Whether segment g of a side is lit. */
    bool isSegmentLit (int side, int g) const noexcept;

    /** The meter's colour ramp at t (0..1). */
    static juce::Colour meterColourAt (float t, bool lightSkin, const KnobColours& k);

    //==============================================================================
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;

    /** One frame, as the clock runs it: reads the meter, moves the shield and repaints when what is
        drawn changed. */
    void tick();

protected:
    const MasterReactorSources sources;

private:
    void setVisualMode (int mode);
    void shieldClicked();
    void feedVisualiser();

    /** What the strip shows, compared tick to tick to decide what to repaint. */
    struct DrawnState
    {
        /** Bit g: segment g of a side is lit (by the level, the peak or the clip lamp). */
        std::array<std::uint64_t, 2> litSegments {};
        bool clip = false;
        float shield = 0.0f;
        juce::String hud;
        /** Whether the two differ in more than the meter's segments. */
        bool differsBeyondTheMeter (const DrawnState& o) const { return clip != o.clip || shield != o.shield || hud != o.hud; }
        bool operator== (const DrawnState& o) const { return litSegments == o.litSegments && ! differsBeyondTheMeter (o); }
    };
    DrawnState currentDrawnState() const;
    /** Segment g of a side as the meter draws it, without its glow. */
    juce::Rectangle<float> segmentBounds (int side, int g) const;
    /** What a change of the meter's segments alone repaints: the rows between the lowest and highest
        segment that changed, across both columns and their glow. */
    juce::Rectangle<int> changedSegmentRows (const DrawnState& from, const DrawnState& to) const;

    // Drawing (MasterStripDrawing.cpp)
    /** The background, the light skins' honeycomb and the border. */
    void paintBackdrop (juce::Graphics&);
    /** The shield with the product word, and the visualiser's edge bands. */
    void paintCover (juce::Graphics&) const;
    void drawMeter (juce::Graphics&, bool lightSkin, const KnobColours&) const;
    void drawHoneycomb (juce::Graphics&, float strength, const KnobColours&);
    void drawFloatingHud (juce::Graphics&) const;

    ActivityClock& activity;
    ReactorKnobLookAndFeel knobLook;
    StealthButtonLookAndFeel stealthLook;
    ReactorMenuLookAndFeel menuLook;
    std::array<float, 2> displayedLevelDb { -100.0f, -100.0f };
    std::array<float, 2> peakHoldDb { -100.0f, -100.0f };
    bool clipLatched = false;
    int visualMode = PlasmaMeter;
    std::unique_ptr<HyperUnisonViz> visualiser;
    bool shieldClosed = true;
    float shieldAmount = 1.0f;
    int mouseX = 0, mouseY = 0;
    bool hovering = false;
    juce::Slider masterKnob;
    juce::Label masterLabel;
    juce::TextButton macroButton;
    juce::TextButton shieldButton;
    juce::Rectangle<int> fullArea, meterArea, knobArea, bottomStrip, shieldButtonArea;
    juce::String themeKey { "ombrix.black" };
    DrawnState drawnState;
    int repaintCount = 0;
    juce::Image honeycombCache; ///< the light skin's honeycomb at full strength, for this size and colour
    juce::Colour honeycombColour;
    CachedLayer backdropLayer; ///< the backdrop, and the shield over it while the meter is hidden
    ActivityClock::Subscription frames;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MasterReactorPanel)
};
} // namespace OMBRIX::UI
