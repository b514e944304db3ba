/*
 * A round handle that starts a drag carrying its modulation source index, which the owner sets
 * before the handle is used. The drag's description is that bare integer, so a drop target
 * identifies the source by number alone.
 */
#include "ui/envelopes/ModSourceComponent.h"

namespace OMBRIX::UI
{
void ModSourceComponent::setSourceIndex (int index)
{
    sourceIndex = index;
    setName ("ModSourceComponent id=" + juce::String (index));
}

void ModSourceComponent::mouseDown (const juce::MouseEvent&)
{
    // The drag starts on the press itself: the handle has nothing else to do with the mouse.
    if (auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this))
        container->startDragging (juce::var (sourceIndex), this, juce::ScaledImage(), false, nullptr, nullptr);
}

void ModSourceComponent::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    g.setColour (findColour (juce::Slider::thumbColourId).withAlpha ((juce::uint8) 0xcc));
    g.drawEllipse (2.0f, 2.0f, juce::jmax (w - 4.0f, 0.0f), juce::jmax (h - 4.0f, 0.0f), 2.0f);
    // The dot's offsets both come from the width, so it stays centred at any height: at 18 by 18
    // it starts at 5.4 and measures 7.2.
    g.fillEllipse (0.3f * w, 0.3f * w, juce::jmax (0.4f * w, 0.0f), juce::jmax (h - 0.6f * w, 0.0f));
}

// The tooltip is a general default that an owner can replace, as the LFO panel does.
std::unique_ptr<ModSourceComponent> makeModSourceComponent()
{
    auto handle = std::make_unique<ModSourceComponent>();
    handle->setTooltip ("Drag onto a knob to modulate it from this source.");
    return handle;
}
} // namespace OMBRIX::UI
