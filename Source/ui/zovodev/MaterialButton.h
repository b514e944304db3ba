/*
    MaterialButton: the medium Zovodev pane's button, drawn in the shared
    Zovodev button look with an accent colour and one of the ten icons. A
    toggled button (the current mode) shows the accent underline. It never
    takes the keyboard focus, so clicks leave the focus in the prompt.
*/
#pragma once

#include "ui/rendering/LayerStack.h"
#include "ui/zovodev/GenesisButtonLook.h"

namespace ombrix::intent
{
class MaterialButton : public juce::Button
{
public:
    explicit MaterialButton (const juce::String& text = {});
    ~MaterialButton() override;

    juce::Colour accent = genesis_tones::mutedText;
    int iconId = 0;
    bool showIcon = true;
    bool iconOnly = false;
    juce::Colour under; ///< what the pane lays under the button (its lock veil), transparent for nothing

    /** Sets the look at once and repaints. */
    void setLook (juce::Colour newAccent, int newIconId, bool newShowIcon, bool newIconOnly);

    /** Off, the button is drawn straight at every paint rather than laid from the layers it is kept in. */
    bool paintsThroughLayers = true;

    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

private:
    OMBRIX::UI::LayerStack layers; ///< the face, laid again under a pane over views that animate
    OMBRIX::UI::CachedLayer::Key layerKey;
};
} // namespace ombrix::intent
