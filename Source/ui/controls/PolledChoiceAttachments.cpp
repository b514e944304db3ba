/*
 * Edits leave through onChange or onClick, and parameter changes come in through poll(). The two
 * paths share shownValue and updating: the first lets poll() skip a value the control already
 * shows, the second stops a poll from being written back as an edit. The callbacks capture this,
 * so the destructors clear them.
 */
#include "ui/controls/PolledChoiceAttachments.h"

namespace OMBRIX::UI
{
namespace
{
void writeAsOneGesture (juce::RangedAudioParameter& parameter, float normalised)
{
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (normalised);
    parameter.endChangeGesture();
}
} // namespace

PolledComboBoxAttachment::PolledComboBoxAttachment (juce::RangedAudioParameter& p, juce::ComboBox& b) : parameter (p), box (b)
{
    box.onChange = [this]
    {
        if (updating)
            return;
        const auto items = box.getNumItems();
        // Of five items, index 2 gives 2 / 4 = 0.5; with one item or none, 0 avoids a division by
        // zero.
        const auto normalised = items > 1 ? (float) box.getSelectedItemIndex() / (float) (items - 1) : 0.0f;
        writeAsOneGesture (parameter, normalised);
        shownValue = parameter.getValue();
    };
    poll();
}

PolledComboBoxAttachment::~PolledComboBoxAttachment()
{
    box.onChange = nullptr;
}

void PolledComboBoxAttachment::poll()
{
    const auto value = parameter.getValue();
    // shownValue starts at -1, outside 0..1, so the constructor's poll() gets past this test.
    if (value == shownValue)
        return;
    shownValue = value;
    const juce::ScopedValueSetter<bool> showing (updating, true);
    // Synchronous, so that onChange runs while updating is still true and returns early.
    box.setSelectedItemIndex (juce::roundToInt (value * (float) (box.getNumItems() - 1)), juce::sendNotificationSync);
}

PolledButtonAttachment::PolledButtonAttachment (juce::RangedAudioParameter& p, juce::Button& b) : parameter (p), button (b)
{
    button.onClick = [this]
    {
        if (updating)
            return;
        writeAsOneGesture (parameter, button.getToggleState() ? 1.0f : 0.0f);
        shownValue = parameter.getValue();
    };
    poll();
}

PolledButtonAttachment::~PolledButtonAttachment()
{
    button.onClick = nullptr;
}

void PolledButtonAttachment::poll()
{
    const auto value = parameter.getValue();
    if (value == shownValue)
        return;
    shownValue = value;
    const juce::ScopedValueSetter<bool> showing (updating, true);
    button.setToggleState (value >= 0.5f, juce::sendNotificationSync);
}
} // namespace OMBRIX::UI
