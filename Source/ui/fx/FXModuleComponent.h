/*
    FXModuleComponent: one slot of the FX bay's rack. It creates the panel of
    its module from the UI type number, forwards the panel's focus, bypass
    and remove buttons to the page, sets the module's bypass in the FX
    engine and turns a 5 px drag on the panel's drag strip into a reorder
    request. A module type the UI cannot show keeps its place in the rack as
    an empty placeholder, so the chain the page writes back still holds it.
    Message thread only.
*/
#pragma once

#include "ui/controls/PanelBase.h"
#include "ui/fx/FxPanelContext.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace Vavavovuz
{
class FxRack;
}
namespace Vavavovuz
{
class ModularFXEngine;
}

namespace Vavavovuz
{
class VavavovuzFXModuleBase;

class FXModuleComponent : public juce::Component
{
public:
    static constexpr int kReorderDragThreshold = 5;

    /** engineTypeName is the type as the FX engine names it (kept for a placeholder); engine may be null.
        The FX rack, which may be null, serves the EQ panel's link to its running instance; the panels'
        attachments live in the slot's lists. */
    FXModuleComponent (const FxPanelContext& context, Vavavovuz::ModularFXEngine* engine, int lane, int uiType, juce::String engineTypeName,
                       Vavavovuz::FxRack* rack = nullptr);
    ~FXModuleComponent() override;

    std::function<void (FXModuleComponent*)> onFocusRequested;
    std::function<void (FXModuleComponent*)> onRemoveRequested;
    std::function<void (FXModuleComponent*)> onReorderDragRequested;
    std::function<void (FXModuleComponent*)> onBypassChanged;

    juce::String moduleId;
    const int uiType;
    const int lane;
    const juce::String engineTypeName;

    /** The EQ's band and analyser choice, kept with the slot until its panel shows them; the EQ's panel
        keeps them up to date. */
    int eqSelectedBand = 0;
    bool eqAnalyzerEnabled = true;

    /** Stores the EQ's band and analyser choice and shows it on the EQ's panel. */
    void restoreEqChoice (int band, bool analyzerOn);

    VavavovuzFXModuleBase* getPanel() const noexcept { return panel.get(); }

    /** The panel's bypass toggle; false without a panel. */
    bool isBypassShown() const;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;

private:
    void disarmHandle();

    Vavavovuz::ModularFXEngine* engine;
    std::unique_ptr<VavavovuzFXModuleBase> panel;
    // Declared after the panel, so they go before the controls they attach to.
    OMBRIX::UI::SliderAttachmentList sliderAttachments;
    OMBRIX::UI::ComboBoxAttachmentList comboBoxAttachments;
    OMBRIX::UI::ButtonAttachmentList buttonAttachments;
    bool handleArmed = false;
    juce::Point<int> pressPoint;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FXModuleComponent)
};
} // namespace Vavavovuz
