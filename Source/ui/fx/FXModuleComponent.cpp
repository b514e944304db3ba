/*
 * Hosts the panel of one effect module and links it to the engine and to its owner's callbacks.
 * The constructor picks the panel from the UI type and forwards its remove, focus and bypass
 * actions with this component as the argument. It also listens to the mouse inside the panel, so
 * that a press on the drag handle followed by enough movement asks for a reorder. A type outside
 * the known range leaves panel null; the methods below test for that, and paint then shows a
 * notice instead.
 */
#include "ui/fx/FXModuleComponent.h"

#include "engine/fx/ModularFXEngine.h"
#include "ui/fx/FxModuleTypes.h"
#include "ui/fx/VavavovuzChorusPanel.h"
#include "ui/fx/VavavovuzDelayPanel.h"
#include "ui/fx/VavavovuzDistortionPanel.h"
#include "ui/fx/VavavovuzDynamicsPanel.h"
#include "ui/fx/VavavovuzEQPanel.h"
#include "ui/fx/VavavovuzFracturePanel.h"
#include "ui/fx/VavavovuzParallaxPanel.h"
#include "ui/fx/VavavovuzPhaserPanel.h"
#include "ui/fx/VavavovuzPrismPanel.h"
#include "ui/fx/VavavovuzReverbPanel.h"
#include "ui/fx/oeq/VavavovuzOmbrixEQPanel.h"

namespace Vavavovuz
{
namespace
{
/** The panel of the UI type; the common frame naming the type for a type without a panel of its own. */
std::unique_ptr<VavavovuzFXModuleBase> createPanel (int uiType, const FxPanelContext& context, int lane, OMBRIX::UI::ComboBoxAttachmentList& combos,
                                                    OMBRIX::UI::ButtonAttachmentList& buttons)
{
    // The case numbers are the UI type numbers, so they must stay in step with the numbering used
    // by moduleTypeName. Only the dynamics panel is handed the attachment lists here.
    switch (uiType)
    {
        case 0:
            return std::make_unique<VavavovuzDistortionPanel> (context, lane);
        case 1:
            return std::make_unique<VavavovuzEQPanel> (context, lane);
        case 2:
            return std::make_unique<VavavovuzDelayPanel> (context, lane);
        case 3:
            return std::make_unique<VavavovuzReverbPanel> (context, lane);
        case 4:
            return std::make_unique<VavavovuzChorusPanel> (context, lane);
        case 5:
            return std::make_unique<VavavovuzPhaserPanel> (context, lane);
        case 6:
            return std::make_unique<VavavovuzParallaxPanel> (context, lane);
        case 7:
            return std::make_unique<VavavovuzFracturePanel> (context, lane);
        case 8:
            return std::make_unique<VavavovuzPrismPanel> (context, lane);
        case 9:
            return std::make_unique<VavavovuzDynamicsPanel> (context, lane, combos, buttons);
        default:
            break;
    }
    const auto name = moduleTypeName (uiType);
    return std::make_unique<VavavovuzFXModuleBase> (context.editor, name.toUpperCase(), name, lane);
}
} // namespace

FXModuleComponent::FXModuleComponent (const FxPanelContext& context, ModularFXEngine* e, int l, int type, juce::String typeName, FxRack* rack)
    : uiType (type), lane (l), engineTypeName (std::move (typeName)), engine (e)
{
    // Returning here leaves the component without a panel, listener or callbacks.
    if (uiType < 0 || uiType == kUnknownModuleType || uiType > kOmbrixEqModuleType)
        return;

    if (uiType == kOmbrixEqModuleType)
    {
        auto eq = std::make_unique<VavavovuzOmbrixEQPanel> (context.editor, context.activity, rack, context.parameters, lane, sliderAttachments, comboBoxAttachments, buttonAttachments);
        // Keeps a copy of the panel's choice in this component, where it can be read without
        // knowing the panel's type.
        eq->onChoiceChanged = [this] (int band, bool analyzerOn)
        {
            eqSelectedBand = band;
            eqAnalyzerEnabled = analyzerOn;
        };
        // The handler was installed after the panel was built, so the starting choice has to be
        // fetched once by hand.
        eqSelectedBand = eq->getSelectedBand();
        eqAnalyzerEnabled = eq->isAnalyzerEnabled(); // a new panel starts with its analyser off
        panel = std::move (eq);
    }
    else
        panel = createPanel (uiType, context, lane, comboBoxAttachments, buttonAttachments);
    addAndMakeVisible (*panel);
    // Events from nested children arrive in the child's coordinates, which is why the mouse
    // handlers convert them with getEventRelativeTo first.
    panel->addMouseListener (this, true); // every press inside the panel, its children's too

    panel->onRemove = [this] (VavavovuzFXModuleBase*)
    {
        if (onRemoveRequested)
            onRemoveRequested (this);
    };
    panel->onFocus = [this] (VavavovuzFXModuleBase*)
    {
        if (onFocusRequested)
            onFocusRequested (this);
    };
    // The engine is updated before the owner is told, so a handler that asks the engine finds the
    // new state. moduleId is read at the moment of the call, so it may be assigned after
    // construction.
    panel->onBypass = [this] (bool bypassed)
    {
        if (engine != nullptr)
            engine->setModuleBypassed (moduleId, bypassed);
        if (onBypassChanged)
            onBypassChanged (this);
    };
}

FXModuleComponent::~FXModuleComponent()
{
    if (panel != nullptr)
        panel->removeMouseListener (this);
    // Cleared while the panel and its controls still exist, since members are destroyed only after
    // this body. Attachments that outlived their controls would detach from dead objects.
    sliderAttachments.clear();
    comboBoxAttachments.clear();
    buttonAttachments.clear();
}

// The choice is stored even when there is no EQ panel to show it. The panel is given the arguments
// and not the fields, because onChoiceChanged can write the fields in between.
void FXModuleComponent::restoreEqChoice (int band, bool analyzerOn)
{
    eqSelectedBand = band;
    eqAnalyzerEnabled = analyzerOn;
    if (auto* eq = dynamic_cast<VavavovuzOmbrixEQPanel*> (panel.get()))
    {
        eq->selectBand (band);
        eq->setAnalyzerEnabled (analyzerOn);
    }
}

bool FXModuleComponent::isBypassShown() const
{
    return panel != nullptr && panel->bypassButton.getToggleState();
}

void FXModuleComponent::paint (juce::Graphics& g)
{
    // A panel fills the whole component, so there is nothing to draw beneath it.
    if (panel != nullptr)
        return;
    const auto area = getLocalBounds().toFloat().reduced (1.0f);
    const auto text = getLookAndFeel().findColour (juce::Label::textColourId);
    g.setColour (text.withAlpha (0.3f));
    g.drawRoundedRectangle (area, 6.0f, 1.0f);
    g.setColour (text.withAlpha (0.6f));
    g.setFont (juce::Font (13.0f));
    g.drawFittedText (engineTypeName + "\nnot available in this version", getLocalBounds().reduced (8), juce::Justification::centred, 3);
}

void FXModuleComponent::resized()
{
    if (panel != nullptr)
        panel->setBounds (getLocalBounds());
}

void FXModuleComponent::mouseMove (const juce::MouseEvent& e)
{
    const auto local = e.getEventRelativeTo (this).getPosition();
    // The point goes from the event's component to this one and then to the panel, whose own
    // coordinates the handle test takes.
    const bool hover = panel != nullptr && panel->isOverDragHandle (panel->getLocalPoint (this, local));
    if (panel != nullptr)
        panel->setDragHandleHover (hover);
    setMouseCursor (hover ? juce::MouseCursor::DraggingHandCursor : juce::MouseCursor::NormalCursor);
}

void FXModuleComponent::mouseDown (const juce::MouseEvent& e)
{
    // Cleared first, so a press away from the handle cannot inherit an earlier press's state.
    handleArmed = false;
    const auto local = e.getEventRelativeTo (this).getMouseDownPosition();
    if (panel != nullptr && panel->isOverDragHandle (panel->getLocalPoint (this, local)))
    {
        handleArmed = true;
        pressPoint = local;
    }
}

void FXModuleComponent::mouseDrag (const juce::MouseEvent& e)
{
    if (! handleArmed || ! onReorderDragRequested)
        return;
    // The distance is cut to a whole number before the comparison, and both points are in this
    // component's coordinates.
    if ((int) pressPoint.getDistanceFrom (e.getEventRelativeTo (this).getPosition()) >= kReorderDragThreshold)
    {
        // Disarming before the request makes it happen once per press, however far the pointer
        // goes on.
        handleArmed = false;
        if (panel != nullptr)
            panel->setDragHandleHover (false);
        onReorderDragRequested (this);
    }
}

void FXModuleComponent::mouseUp (const juce::MouseEvent&)
{
    disarmHandle();
}

void FXModuleComponent::mouseExit (const juce::MouseEvent&)
{
    disarmHandle();
}

// The common end of a release and an exit: without it the hand cursor and the handle's highlight
// would stay on after the pointer has gone.
void FXModuleComponent::disarmHandle()
{
    handleArmed = false;
    setMouseCursor (juce::MouseCursor::NormalCursor);
    if (panel != nullptr)
        panel->setDragHandleHover (false);
}
} // namespace Vavavovuz
