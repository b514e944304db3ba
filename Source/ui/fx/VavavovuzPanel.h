/*
    Vavavovuz::VavavovuzPanel: the FX bay page, hosted by the FX page host.
    It reaches the processor's FX chain through the FX rack's ModularFXEngine
    interface (none without a processor). For now it shows its frame and
    title and its help hotspot in help mode; the FX cards and module panels
    grow here.
*/
#pragma once

#include "ui/controls/PanelBase.h"

#include <memory>

class ModularFXEngine;
class TarnwickAudioProcessorEditor;

namespace OMBRIX::UI
{
class FeatureHelpHotspot;
struct ThemeEntry;
} // namespace OMBRIX::UI

namespace Vavavovuz
{
class VavavovuzPanel : public OMBRIX::UI::PanelBase
{
public:
    VavavovuzPanel (TarnwickAudioProcessorEditor& editor, juce::AudioProcessorValueTreeState& parameterState, ModularFXEngine* engine,
                    OMBRIX::UI::SliderAttachmentList& sliderAttachments, OMBRIX::UI::ComboBoxAttachmentList& comboBoxAttachments,
                    OMBRIX::UI::ButtonAttachmentList& buttonAttachments);
    ~VavavovuzPanel() override;

    /** Takes the theme's skin, restyles the cards and repaints. */
    void applyTheme (const OMBRIX::UI::ThemeEntry& entry);

    ModularFXEngine* getEngine() const noexcept { return engine; }

    /** The bay's help hotspot (may be null) and whether help mode shows it. */
    std::unique_ptr<OMBRIX::UI::FeatureHelpHotspot> helpHotspot;
    bool helpHotspotVisible = false;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    ModularFXEngine* engine;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VavavovuzPanel)
};
} // namespace Vavavovuz
