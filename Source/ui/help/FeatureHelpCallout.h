/*
    FeatureHelpCallout: the floating card of contextual help that the help
    host opens next to a help button. It shows one help record: an icon
    badge, the title and subtitle, a row of tabs (the overview and up to
    three more), the page's wrapped text, up to six "+" bullet lines and,
    when the page has a manual page to go to, a link button.

    It places itself inside a parent against the anchor (below, above, right
    or left of it, kept 12 px inside the parent), fades in over 90 ms, and
    fades out over 80 ms when closed by its close button, Escape or a click
    outside it, then deletes itself. It listens to every press inside its
    parent for that outside click; the press that opened it cannot close it.
    Its colours are fixed and do not follow the theme. The host keeps only a
    SafePointer to it and removes it at once with closeNow(). Message thread
    only.
*/
#pragma once

#include "ui/help/FeatureHelpRecord.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>

namespace OMBRIX::UI
{
class FeatureHelpCallout : public juce::Component, public juce::Timer
{
public:
    /** A hidden, transparent callout for the record, opened on the tab whose id equals
        initialTabId (else on the overview). The record must outlive the callout. */
    FeatureHelpCallout (const FeatureHelpRecord& record, const juce::String& initialTabId);
    ~FeatureHelpCallout() override;

    /** Adds the callout to parent as its topmost child, places it against anchor and fades
        it in with keyboard focus. */
    void showAnchored (juce::Component& anchor, juce::Component& parent);

    /** Starts the fade-out from the opacity reached; ignored while it already runs. */
    void dismiss();

    /** Stops, leaves the parent and deletes the callout at once. */
    void closeNow();

    /** Shows the overview (0) or record tab 1..3 (clamped to the record's tabs). */
    void selectTab (int index);

    /** Called after Escape has dismissed the callout (the host leaves its help mode). */
    std::function<void()> onEscape;

    //==============================================================================
    const FeatureHelpRecord& getRecord() const noexcept { return record; }
    int getCurrentTabIndex() const noexcept { return currentTabIndex; }
    /** What the link button opens; empty while it is hidden. */
    const juce::String& getLinkUrl() const noexcept { return linkUrl; }
    bool isClosing() const noexcept { return closing; }
    bool isDismissArmed() const noexcept { return dismissArmed; }
    /** The fade's opacity, 0..1. */
    float getFadeAlpha() const noexcept { return alpha; }
    juce::Rectangle<int> getBulletArea() const noexcept { return bulletArea; }
    /** Tab button 0..3; null for a slot the record has no tab for. */
    juce::Button* getTabButton (int index) const noexcept;
    bool isTabSelected (int index) const noexcept;
    juce::Button& getCloseButton() noexcept { return closeButton; }
    juce::Button& getLinkButton() noexcept { return linkButton; }

    /** The body font: "Rajdhani" 13.5 plain. */
    static juce::Font bodyFont();
    /** The height of the text wrapped at that width with the callout's line spacing, rounded up;
        0 for an empty text or no width. */
    static int measureWrappedTextHeight (const juce::String& text, const juce::Font& font, int width);

    //==============================================================================
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;
    void timerCallback() override;

private:
    class TabButton;
    class CloseButton : public juce::Button
    {
    public:
        CloseButton();
        void paintButton (juce::Graphics&, bool highlighted, bool down) override;
    };
    class LearnMoreButton : public juce::Button
    {
    public:
        LearnMoreButton();
        ~LearnMoreButton() override;
        void paintButton (juce::Graphics&, bool highlighted, bool down) override;
        juce::String label;
    };

    const FeatureHelpPage& currentPage() const noexcept;
    juce::String currentBodyText() const;
    int currentBulletCount() const noexcept;
    void updateLinkButton();
    void updatePlacement (bool keepCentre);
    void setFadeAlpha (float newAlpha);
    static void drawWrappedText (juce::Graphics&, const juce::String& text, juce::Rectangle<int> area, const juce::Font&,
                                 juce::Colour colour);

    const FeatureHelpRecord& record;
    const FeatureHelpTab* currentTab = nullptr;
    int currentTabIndex = 0;
    std::array<std::unique_ptr<TabButton>, 4> tabButtons;
    CloseButton closeButton;
    LearnMoreButton linkButton;
    juce::Rectangle<int> anchorArea, bodyArea, bulletArea;
    juce::String linkUrl;
    juce::Component::SafePointer<juce::Component> listenedParent;
    bool dismissArmed = false;
    bool closing = false;
    float alpha = 0.0f;
    float closeStartAlpha = 0.0f;
    double animationStart = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FeatureHelpCallout)
};
} // namespace OMBRIX::UI
