/*
    RD_Panel2: the FX page host, page 3 "Vavavovuz FX". It owns the FX bay
    page, fills itself with it, paints black where the bay does not, and
    passes the editor's help mode to it.
*/
#pragma once

#include "ui/controls/PanelBase.h"
#include "ui/editor/EditorServices.h"
#include "ui/fx/FxBaySources.h"

#include <memory>

namespace Vavavovuz
{
class ModularFXEngine;
}

namespace Vavavovuz
{
class VavavovuzPanel;
}

namespace OMBRIX::UI
{
class ActivityClock;

class RD_Panel2 : public PanelBase
{
public:
    /** The FX bay drives fxEngine (null leaves it without an engine), reads the processor's parts and runs its
        views by the editor's activity clock. */
    RD_Panel2 (EditorServices& editor, Vavavovuz::ModularFXEngine* fxEngine, const Vavavovuz::FxBaySources& sources,
               ActivityClock& activity, juce::AudioProcessorValueTreeState& parameterState,
               SliderAttachmentList& sliderAttachments, ComboBoxAttachmentList& comboBoxAttachments,
               ButtonAttachmentList& buttonAttachments);
    ~RD_Panel2() override;

    /** The FX bay's help mode: its hotspot shows in front of its cards. */
    void setHelpHotspotVisible (bool visible);
    bool isHelpHotspotShown() const noexcept;

    Vavavovuz::VavavovuzPanel* getFxPage() const noexcept { return fxPage.get(); }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    EditorServices& editor;
    std::unique_ptr<Vavavovuz::VavavovuzPanel> fxPage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RD_Panel2)
};
} // namespace OMBRIX::UI
