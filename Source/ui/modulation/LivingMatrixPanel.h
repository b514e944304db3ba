/*
    LivingMatrixPanel: the Reredo Rivoze page (page 1), where modulation
    routes are drawn as living cables and edited. For now it holds what the
    editor sets and reads: the macro overlay it links routes to, whether its
    cables are painted by the editor above every child, its help-mode flag,
    and the cable painting hook the editor calls from paintOverChildren. The
    route cards and the cables themselves grow here.
*/
#pragma once

#include "ui/controls/PanelBase.h"

namespace OMBRIX::UI
{
class ModSourceProvider;

class LivingMatrixPanel : public PanelBase
{
public:
    LivingMatrixPanel (juce::AudioProcessorValueTreeState& parameterState, SliderAttachmentList& sliderAttachments,
                       ComboBoxAttachmentList& comboBoxAttachments, ButtonAttachmentList& buttonAttachments,
                       ModSourceProvider* sourceProvider);
    ~LivingMatrixPanel() override;

    /** Non-owning: the macro column whose orbs are route sources; set by the editor. */
    juce::Component* macroOverlay = nullptr;

    /** True when the editor paints the living cables above all its children instead of the page. */
    bool cablesPaintedByEditor = false;

    /** Whether the page currently shows its living cables (it has routes to draw). */
    bool isShowingLivingCables() const noexcept { return livingCablesShown; }

    /** Records whether the page's help hotspot is to be shown. */
    void setHelpHotspotVisible (bool on) { helpHotspotShown = on; }
    bool isHelpHotspotShown() const noexcept { return helpHotspotShown; }

    /** Repaints the page and, when the editor paints the cables, the top-level editor too. */
    void repaintCables();

    /** Paints the living cables in the coordinates of the reference component. */
    void paintLivingCables (juce::Graphics& g, juce::Component& reference);

    /** The preview provider handed in at construction (may be null). */
    ModSourceProvider* getSourceProvider() const noexcept { return sourceProvider; }

private:
    ModSourceProvider* sourceProvider;
    bool livingCablesShown = false;
    bool helpHotspotShown = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LivingMatrixPanel)
};
} // namespace OMBRIX::UI
