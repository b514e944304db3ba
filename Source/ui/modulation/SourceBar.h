/*
    SourceBar: the strip that presents the standard row of sixteen source
    orbs, with the caption "MODULATION SOURCES" on its left and a "+ ROUTE"
    button on its right. The Reredo Rivoze page and the FX bay page each
    place one and give the button their own add-route handler. The bar
    writes nothing itself: the orbs edit their sources and the handler adds
    routes. The living cables find each source's orb here by its source id.
    Message thread only.
*/
#pragma once

#include "ui/lookandfeel/ForgeLookAndFeel.h"
#include "ui/modulation/SourceOrb.h"

#include <functional>
#include <memory>

namespace OMBRIX::UI
{
class NoteDnaInteractionService;

class SourceBar : public juce::Component
{
public:
    /** noteDna (may be null) is the editor's Note DNA service the envelope orbs write through;
        onAddRoute runs when "+ ROUTE" is pressed. */
    SourceBar (NoteDnaInteractionService* noteDna, juce::AudioProcessorValueTreeState& parameterState,
               std::function<void()> onAddRoute);
    ~SourceBar() override;

    /** The sixteen orbs, children of the bar, in the standard order. */
    const juce::OwnedArray<SourceOrb>& getOrbs() const noexcept { return orbs; }

    /** The orb of a source id, or null. */
    SourceOrb* findOrb (int sourceIndex) const;

    juce::TextButton& getAddRouteButton() noexcept { return addRouteButton; }

    void resized() override;
    void paint (juce::Graphics& g) override;

private:
    ForgeLookAndFeel lookAndFeel;
    juce::OwnedArray<SourceOrb> orbs;
    juce::TextButton addRouteButton;
    std::unique_ptr<juce::LookAndFeel> buttonLookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SourceBar)
};
} // namespace OMBRIX::UI
