/*
 * Hosts the FX bay as one child that covers the whole page. The constructor hands the bay all it
 * needs, and help mode and size are then forwarded to it.
 */
#include "ui/editor/pages/RD_Panel2.h"

#include "ui/editor/EditorServices.h"
#include "ui/fx/VavavovuzPanel.h"

using namespace Vavavovuz;

namespace OMBRIX::UI
{
RD_Panel2::RD_Panel2 (EditorServices& e, ModularFXEngine* engine, const Vavavovuz::FxBaySources& sources,
                      ActivityClock& activity, juce::AudioProcessorValueTreeState& state, SliderAttachmentList& sliders,
                      ComboBoxAttachmentList& comboBoxes, ButtonAttachmentList& buttons)
    : PanelBase (state, sliders, comboBoxes, buttons), editor (e)
{
    fxPage = std::make_unique<Vavavovuz::VavavovuzPanel> (editor, state, engine, sources, activity, sliders, comboBoxes, buttons);
    addAndMakeVisible (*fxPage);
}

RD_Panel2::~RD_Panel2()
{
    // The bay goes first, while the page's other members and its base are still whole.
    fxPage.reset();
}

void RD_Panel2::setHelpHotspotVisible (bool visible)
{
    if (fxPage != nullptr)
        fxPage->setHelpHotspotVisible (visible);
}

bool RD_Panel2::isHelpHotspotShown() const noexcept
{
    // The bay holds the flag itself, so the page keeps no copy that could drift; without a bay the
    // answer is false.
    return fxPage != nullptr && fxPage->helpHotspotVisible;
}

void RD_Panel2::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));
}

void RD_Panel2::resized()
{
    if (fxPage != nullptr)
        fxPage->setBounds (getLocalBounds());
}
} // namespace OMBRIX::UI
