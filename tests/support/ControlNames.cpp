/*
 * Derives readable names for editor controls from the live component tree. labelOf tries the
 * control's own text, then asks captionOf for a nearby sibling label and firstSentence for a
 * shortened tooltip, and ends with a generic name. furnitureOf walks upwards instead and reports
 * the fixed panel around a control. Nothing is stored between calls, so the results follow the
 * tree as it stands.
 */
#include "support/ControlNames.h"

#include "ui/arp/RiredaMiniPanel.h"
#include "ui/controls/OmbrixKeyboard.h"
#include "ui/editor/header/HeaderPanel.h"
#include "ui/editor/macrooverlay/MasterMacroOverlay.h"
#include "ui/editor/masterstrip/MasterReactorPanel.h"
#include "ui/modulation/ModulatableKnob.h"

namespace OMBRIX::Testing
{
using namespace OMBRIX::UI;

juce::String captionOf (juce::Component& control)
{
    auto* parent = control.getParentComponent();
    if (parent == nullptr)
        return {};

    // A caption is a label of the same parent centred over or under the control, at most 24 px away.
    const auto box = control.getBounds();
    juce::String best;
    // One past the limit: with the strict comparison below a gap of 24 is accepted and 25 is not,
    // and of two equally near labels the earlier child wins.
    int bestGap = 25;
    for (auto* sibling : parent->getChildren())
    {
        auto* label = dynamic_cast<juce::Label*> (sibling);
        if (label == nullptr || ! label->isVisible() || label->getText().trim().isEmpty())
            continue;
        const auto l = label->getBounds();
        // The label's centre may lie up to 12 px outside the control's sides: a control from x 100
        // to 140 accepts centres from 88 to 152.
        if (l.getCentreX() < box.getX() - 12 || l.getCentreX() > box.getRight() + 12)
            continue;
        // Distance between the facing edges; a label that overlaps the control's height counts as
        // 0.
        const auto gap = l.getY() >= box.getBottom() ? l.getY() - box.getBottom() : (l.getBottom() <= box.getY() ? box.getY() - l.getBottom() : 0);
        if (gap < bestGap)
        {
            bestGap = gap;
            best = label->getText().trim();
        }
    }
    return best;
}

// Cuts at a full stop only when a space follows, so "Adds 0.5 dB. Drag up." gives "Adds 0.5 dB"; a
// stop that ends the text is trimmed last.
juce::String firstSentence (const juce::String& text)
{
    // A tooltip's further lines tell how to use the control, not what it is.
    return text.upToFirstOccurrenceOf ("\n", false, false).upToFirstOccurrenceOf (". ", false, false).trim().trimCharactersAtEnd (".");
}

juce::String labelOf (juce::Component& control)
{
    if (auto* knob = dynamic_cast<ModulatableKnob*> (&control); knob != nullptr && knob->getLabel().isNotEmpty())
        return knob->getLabel();
    if (auto* button = dynamic_cast<juce::Button*> (&control); button != nullptr && button->getButtonText().trim().isNotEmpty())
        return button->getButtonText().trim();
    if (const auto caption = captionOf (control); caption.isNotEmpty())
        return caption;
    if (auto* tip = dynamic_cast<juce::SettableTooltipClient*> (&control); tip != nullptr && tip->getTooltip().isNotEmpty())
        return firstSentence (tip->getTooltip());
    if (control.getName().isNotEmpty())
        return control.getName();
    // This is the current choice, so a name taken here changes with the selection.
    if (auto* combo = dynamic_cast<juce::ComboBox*> (&control); combo != nullptr && combo->getText().isNotEmpty())
        return combo->getText();
    return "unlabelled " + juce::String (dynamic_cast<juce::Slider*> (&control) != nullptr ? "slider" : dynamic_cast<juce::Button*> (&control) != nullptr ? "button"
                                                                                                                                                          : "combo box");
}

juce::String furnitureOf (juce::Component& control)
{
    // Starts at the parent, so a furniture panel passed in itself is not matched by its own type.
    for (auto* p = control.getParentComponent(); p != nullptr; p = p->getParentComponent())
    {
        if (dynamic_cast<HeaderPanel*> (p) != nullptr)
            return "Header";
        if (dynamic_cast<MasterReactorPanel*> (p) != nullptr)
            return "Master strip";
        if (dynamic_cast<MasterMacroOverlay*> (p) != nullptr)
            return "Macros";
        if (dynamic_cast<RiredaMiniPanel*> (p) != nullptr)
            return "Arp strip";
        if (dynamic_cast<OmbrixKeyboard*> (p) != nullptr)
            return "Keyboard";
    }
    return {};
}

} // namespace OMBRIX::Testing
