// The first-run onboarding: the welcome card, the Synth and Forge tours,
// the check that brings the welcome card up once the editor is really on
// screen, and the header menu's replay and reset actions.
//
// At most one card exists at a time. Every new flow and every cancellation
// bumps the onboarding generation; deferred work (the check, button actions
// run after the card has closed, the replays' late start) holds a safe
// pointer to the editor and the generation it was made for, and does nothing
// once either is gone. What was seen is kept as booleans in the UI settings.
#include "ui/editor/TarnwickAudioProcessorEditor.h"

#include "platform/ExternalLinks.h"
#include "processor/StartupConstants.h"
#include "processor/UiSettings.h"
#include "ui/editor/onboarding/OnboardingCard.h"
#include "ui/envelopes/AdvancedEnvelopePanel.h"
#include "ui/filters/FilterPanel.h"
#include "ui/editor/pages/SynthPanel.h"
#include "ui/forge/ForgePanel.h"
#include "ui/presetbrowser/PresetBrowserOverlay.h"

using namespace OMBRIX::Processor;

using namespace OMBRIX::UI;

namespace
{
const juce::String enabledKey { "onboarding.enabled.v1" };
const juce::String welcomeKey { "onboarding.welcome.v1" };
const juce::String synthTourKey { "onboarding.synth.v1" };

// Together with the delay below this bounds the wait for the editor to appear: 40 attempts, 100 ms
// apart, make about four seconds.
constexpr int kMaxCheckAttempts = 40;
constexpr int kCheckRetryMs = 100;
constexpr int kDeferredActionMs = 260;
constexpr int kReplayDelayMs = 80;
constexpr int kWelcomeGlyph = 14;

constexpr const char* synthManualPath = "/ombrix-synth-panel-manual/";
constexpr const char* forgeManualPath = "/ombrixforge-manual/";

// The defaults make a first run work with no settings stored: onboarding counts as enabled, and in
// seen() each card counts as not yet seen.
bool onboardingEnabled()
{
    return getUiSettingsFile().getBoolValue (enabledKey, true);
}

bool seen (const juce::String& key)
{
    return getUiSettingsFile().getBoolValue (key, false);
}

/** A tour step with the first of its named pictures that the build holds, in its crop; else the
    region of the page it speaks of. */
OnboardingStep tourStep (int layout, const char* eyebrow, const char* headline, const char* body,
                         const juce::StringArray& imageNames, juce::Rectangle<float> crop, const OnboardingImage& pageRegion)
{
    OnboardingStep step;
    step.layout = layout;
    step.eyebrow = eyebrow;
    step.headline = headline;
    step.body = body;
    step.image = loadFirstNamedImage (imageNames);
    // The crop is given in fractions of the named picture: { 0.02f, 0.02f, 0.96f, 0.92f } on a
    // picture 1000 wide keeps 20 to 980. It would cut the wrong part out of the page region, which
    // is already limited to its area, so it is not applied there.
    if (step.image.present)
        step.image.crop = crop;
    else
        step.image = pageRegion;
    return step;
}

/** The area of a component of the page, in the page's coordinates. */
juce::Rectangle<int> areaIn (juce::Component& page, juce::Component& part)
{
    return page.getLocalArea (&part, part.getLocalBounds());
}

constexpr int regular = (int) OnboardingCardLayout::Regular;
constexpr int large = (int) OnboardingCardLayout::Large;
} // namespace

//==============================================================================
OnboardingCard* TarnwickAudioProcessorEditor::getOnboardingCard() const
{
    // The member only observes the card, so this gives null once the card has been deleted or the
    // pointer cleared. The rest of the code takes null to mean that no card is open.
    return dynamic_cast<OnboardingCard*> (onboardingCard.getComponent());
}

// Callers keep the returned number and compare it later. Zero is passed over because the deferred
// work treats a generation of 0 as invalid.
int TarnwickAudioProcessorEditor::bumpOnboardingGeneration()
{
    ++onboardingGeneration;
    if (onboardingGeneration == 0)
        onboardingGeneration = 1;
    return onboardingGeneration;
}

// The member is cleared before the delete, so code that runs during the card's destruction already
// finds no card. The callers here bump the generation first; a dismissal callback from the old
// card then fails its check and neither marks anything as seen nor touches a newer card.
void TarnwickAudioProcessorEditor::dismissOnboardingCard()
{
    auto* card = getOnboardingCard();
    onboardingCard = nullptr;
    if (card == nullptr)
        return;
    card->setVisible (false);
    delete card;
}

// Finds cards by walking the layer, so it also catches one that onboardingCard has stopped
// pointing to. The walk goes backwards because deleting a child takes it out of the layer and
// shifts the indices after it.
void TarnwickAudioProcessorEditor::removeOnboardingCards()
{
    for (int i = overlayLayer.getNumChildComponents(); --i >= 0;)
        if (auto* card = dynamic_cast<OnboardingCard*> (overlayLayer.getChildComponent (i)))
            delete card;
}

// Stops the flow without recording it as seen, so the same card can come up again later.
void TarnwickAudioProcessorEditor::cancelOnboarding()
{
    bumpOnboardingGeneration();
    dismissOnboardingCard();
}

// A blank key is ignored, and the file is saved immediately so that the card does not return if
// the session ends abruptly.
void TarnwickAudioProcessorEditor::markOnboardingSeen (juce::String key)
{
    key = key.trim();
    if (key.isEmpty())
        return;
    auto& settings = getUiSettingsFile();
    settings.setValue (key, true);
    settings.saveIfNeeded();
}

// Wraps work for a card's button in two stages: the returned function runs on the click and starts
// a timer, and the work itself runs 260 ms later. The generation is the one the card was made for.
// Closing a card does not bump it, so the action outlives its own card, while a new flow started
// in between cancels it.
std::function<void()> TarnwickAudioProcessorEditor::deferredOnboardingAction (
    int generation, std::function<void (TarnwickAudioProcessorEditor&)> work)
{
    return [safe = juce::Component::SafePointer<TarnwickAudioProcessorEditor> (this), generation, work = std::move (work)]
    {
        juce::Timer::callAfterDelay (kDeferredActionMs, [safe, generation, work]
                                     {
                                         if (safe != nullptr && generation != 0 && safe->onboardingGeneration == generation)
                                             work (*safe); });
    };
}

// Expects the caller to have bumped the generation and removed the previous card, as it reads the
// current generation and overwrites onboardingCard. A null target places the card over the whole
// overlay layer; an empty seenKey means that closing it is not recorded.
void TarnwickAudioProcessorEditor::showOnboardingCard (std::vector<OnboardingStep> steps, juce::Component* target, juce::String seenKey)
{
    const auto generation = onboardingGeneration;
    // The reason is not looked at: Escape, a button or any other dismissal marks the card as seen
    // alike.
    auto onDismiss = [safe = juce::Component::SafePointer<TarnwickAudioProcessorEditor> (this), generation,
                      seenKey] (OnboardingCard::DismissReason)
    {
        if (safe == nullptr || generation == 0 || safe->onboardingGeneration != generation)
            return;
        if (seenKey.isNotEmpty())
            safe->markOnboardingSeen (seenKey);
        safe->onboardingCard = nullptr;
    };

    auto* card = new OnboardingCard (std::move (steps), std::move (onDismiss), activityClock);
    onboardingCard = card;
    // The target can sit at any depth in the editor, so its bounds are converted to the overlay
    // layer's coordinates, where the card is placed.
    const auto placement = target != nullptr ? overlayLayer.getLocalArea (target, target->getLocalBounds()) : overlayLayer.getLocalBounds();
    card->showIn (&overlayLayer, placement, target);
    // Under the card's veil the page shows still, while what lies beside the card moves on.
    activityClock.setCoveredPart (target != nullptr ? target : static_cast<juce::Component*> (this), card);
}

//==============================================================================
void TarnwickAudioProcessorEditor::scheduleOnboardingCheck (juce::String reason, int delayMs)
{
    // At most one check is pending at a time; further requests are dropped until it has run. Once
    // onboarding is settled no check is scheduled for this editor again.
    if (onboardingSettled || onboardingCheckScheduled)
        return;
    onboardingCheckScheduled = true;
    juce::Timer::callAfterDelay (std::max (delayMs, 0),
                                 [safe = juce::Component::SafePointer<TarnwickAudioProcessorEditor> (this), reason]
                                 {
                                     if (safe == nullptr)
                                         return;
                                     // Cleared before the check runs, because runOnboardingCheck
                                     // may want to schedule a retry, and that request would
                                     // otherwise be dropped.
                                     safe->onboardingCheckScheduled = false;
                                     safe->runOnboardingCheck();
                                 });
}

// Makes one attempt. Onboarding turned off, a welcome already seen or a card already open settles
// the matter for good; otherwise it tries to show the welcome card and, failing that, comes back
// after 100 ms.
void TarnwickAudioProcessorEditor::runOnboardingCheck()
{
    if (onboardingSettled)
        return;
    ++onboardingAttempts;

    const auto enabled = onboardingEnabled();
    const auto welcomeSeen = seen (welcomeKey);
    // The editor can be built and even laid out before the host gives it a window, so a native
    // peer is required as well.
    const auto onScreen = isShowing() && isVisible() && getPeer() != nullptr;

    if (! enabled)
    {
        onboardingSettled = true;
        return;
    }
    // This settles the check even if the Synth tour cannot start now, for instance because another
    // page is current. onboardingPageShown gives the tour its later chances.
    if (welcomeSeen)
    {
        onboardingSettled = true;
        if (currentPage == 0)
            maybeStartSynthTour();
        return;
    }
    if (getOnboardingCard() != nullptr)
    {
        onboardingSettled = true;
        return;
    }

    if (onScreen)
    {
        if (onboardingEnabled() && isShowing() && getOnboardingCard() == nullptr)
        {
            if (! seen (welcomeKey))
                showWelcomeCard();
            else if (currentPage == 0)
                maybeStartSynthTour();
        }
        // showWelcomeCard can return without showing anything, so the presence of a card is what
        // counts, not the call.
        if (getOnboardingCard() != nullptr)
        {
            onboardingSettled = true;
            return;
        }
        // Giving up leaves onboardingSettled false. The attempts are not reset, so a later
        // scheduleOnboardingCheck gets a single try and no further retries.
        if (onboardingAttempts >= kMaxCheckAttempts)
            return;
        scheduleOnboardingCheck ("render_retry", kCheckRetryMs);
        return;
    }

    if (onboardingAttempts >= kMaxCheckAttempts)
        return;
    scheduleOnboardingCheck ("bounded_retry", kCheckRetryMs);
}

// Hook for a page coming into view, with 0 for Synth and 5 for Forge. A skip flag suppresses
// exactly one start and is used up by it, so the next visit behaves normally again.
void TarnwickAudioProcessorEditor::onboardingPageShown (int page)
{
    if (page == 0)
    {
        if (skipSynthTourOnce)
            skipSynthTourOnce = false;
        else
            maybeStartSynthTour();
    }
    else if (page == 5)
    {
        if (skipForgeTourOnce)
            skipForgeTourOnce = false;
        else
            startForgeTour (false);
    }
}

//==============================================================================
void TarnwickAudioProcessorEditor::showWelcomeCard()
{
    if (! onboardingEnabled() || ! isShowing())
        return;

    // The new generation has to exist before the buttons are built, since their deferred actions
    // carry it. Bumping afterwards would leave every button without effect.
    const auto generation = bumpOnboardingGeneration();
    dismissOnboardingCard();

    OnboardingStep step;
    step.eyebrow = "WELCOME TO OMBRIX";
    step.headline = "Your synth has a nervous system.";
    step.body = "OMBRIX combines a deep Synth page, modulation routing, Rireda arp tools, Vavavovuz FX, and Forge DNA breeding. "
                "These cards appear only on first run, and you can replay them from the header menu whenever you want.";
    step.iconGlyph = kWelcomeGlyph;
    step.showIcon = true;
    step.buttons = {
        { "Start with Synth", deferredOnboardingAction (generation, [] (TarnwickAudioProcessorEditor& e)
                                                        { e.showPage (0); }),
          0 },
        { "Open Forge", deferredOnboardingAction (generation, [] (TarnwickAudioProcessorEditor& e)
                                                  { e.showPage (5); }),
          1 },
        { "Skip", nullptr, 2 },
    };
    // There is no target, so the card covers the whole layer. Closing it sets the welcome key,
    // which maybeStartSynthTour waits for.
    showOnboardingCard ({ std::move (step) }, nullptr, welcomeKey);
}

// The Synth tour comes only after the welcome card has been seen, and never over another card.
// Each condition is read afresh, so this can be called at any time.
void TarnwickAudioProcessorEditor::maybeStartSynthTour()
{
    if (onboardingEnabled() && isShowing() && currentPage == 0 && getOnboardingCard() == nullptr && seen (welcomeKey)
        && ! seen (synthTourKey))
        startSynthTour (false);
}

// force skips the enabled and already seen tests, as a replay needs, but not the test that the
// Synth page is on screen: the card is placed over that page and shows pictures of it.
void TarnwickAudioProcessorEditor::startSynthTour (bool force)
{
    if (! (force || onboardingEnabled()) || synthPanel == nullptr || ! synthPanel->isShowing() || ! (force || ! seen (synthTourKey)))
        return;

    // Placed after the tests, so a call that is refused leaves an open card and its pending
    // actions alone.
    const auto generation = bumpOnboardingGeneration();
    // The old card has to be gone before the picture of the editor is taken below, or it could
    // appear in the tour's own images.
    dismissOnboardingCard();

    // The pictures are the editor's own: the Synth page (and, for presets, the whole editor) as it
    // looks when the tour opens.
    const OnboardingPagePicture editorPicture (*this);
    auto& page = *synthPanel;
    const auto pageArea = areaIn (*this, page);
    // The region for the shaping step is the smallest rectangle around both filters and both
    // envelopes, in editor coordinates because the picture is of the editor. Note the numbering:
    // filters are asked for as 1 and 2, envelopes as 0 and 1.
    const auto shaping = areaIn (*this, page.getFilterPanel (1))
                             .getUnion (areaIn (*this, page.getFilterPanel (2)))
                             .getUnion (areaIn (*this, page.getEnvelopePanel (0)))
                             .getUnion (areaIn (*this, page.getEnvelopePanel (1)));
    std::vector<OnboardingStep> steps;
    steps.push_back (tourStep (regular, "SYNTH", "Build the playable voice.",
                               "The Synth page is where Ombrix becomes an instrument: oscillators, routing, filters, envelopes, LFOs, macros, "
                               "and the keyboard all meet here. Start with a preset, then shape the voice from left to right.",
                               { "synth_overview_png", "_synth_overview_png", "synth_overview" }, { 0.02f, 0.02f, 0.96f, 0.92f },
                               editorPicture.of (pageArea)));
    steps.back().nextLabel = "Take the tour ->";
    steps.push_back (tourStep (regular, "1 / 3 - OSCILLATORS", "Choose the source.",
                               "Each oscillator can run Virtual Analog, Wavetable, Forge material, or Sample playback. Pick the engine first, "
                               "then set pitch, level, unison, and the source-specific control. The center routing section blends and "
                               "cross-modulates the two voices.",
                               { "synth_oscillators_delta_png", "_synth_oscillators_delta_png", "synth_oscillators_delta" },
                               { 0.0f, 0.0f, 1.0f, 1.0f }, editorPicture.of (areaIn (*this, page.getOscillatorsGroup()))));
    steps.push_back (tourStep (regular, "2 / 3 - SHAPE AND MOTION", "Sculpt it, then animate it.",
                               "Prism Warp and Mutate reshape each source. The filters carve the tone, envelopes shape level and movement, "
                               "and LFOs add repeating motion. A simple order works best: source first, filter second, modulation third.",
                               { "synth_shape_motion_composite_png", "_synth_shape_motion_composite_png", "synth_shape_motion_composite",
                                 "synth_prism_warp_mutate_png", "_synth_prism_warp_mutate_png", "synth_prism_warp_mutate" },
                               { 0.0f, 0.0f, 1.0f, 1.0f }, editorPicture.of (shaping)));
    steps.push_back (tourStep (regular, "3 / 3 - FIRST VALUE", "Start from a preset.",
                               "The fastest way in is to load a preset, play it, then change one section at a time. Tweak the source, shape "
                               "the filter, add one movement, and save your own variation when it feels right.",
                               { "preset_browser_overview_png", "_preset_browser_overview_png", "preset_browser_overview" },
                               { 0.02f, 0.02f, 0.96f, 0.90f }, editorPicture.of()));

    // This reference stays valid only while nothing more is added to steps, since a further
    // push_back may move the elements. New steps belong above this line.
    auto& last = steps.back();
    last.buttons.push_back ({ "Browse presets", deferredOnboardingAction (generation, [] (TarnwickAudioProcessorEditor& e)
                                                                          {
                                                                              if (e.presetBrowser != nullptr)
                                                                                  e.presetBrowser->show(); }),
                              0 });
    last.buttons.push_back ({ "Open Forge", deferredOnboardingAction (generation, [] (TarnwickAudioProcessorEditor& e)
                                                                      {
                                                                          // Going to Forge from here opens the page without
                                                                          // starting its tour on top of the one just finished.
                                                                          // The flag must be set before showPage, which may
                                                                          // bring the page's hook into play.
                                                                          e.skipForgeTourOnce = true;
                                                                          e.showPage (5); }),
                              1 });
    // The manual button is offered only when the link check yields an address. Its action uses
    // nothing from the editor, so it needs neither the delay nor the generation test.
    if (OMBRIX::Platform::approvedLink (OMBRIX::Links::manualSite, synthManualPath).isNotEmpty())
        last.buttons.push_back ({ "Read Synth manual", []
                                  { OMBRIX::Platform::openApprovedLink (OMBRIX::Links::manualSite, synthManualPath); },
                                  2 });
    last.buttons.push_back ({ "Done", nullptr, 2 });

    // A forced replay passes an empty key, so closing it writes nothing: a tour that was reset and
    // then replayed still counts as unseen.
    showOnboardingCard (std::move (steps), synthPanel.get(), force ? juce::String() : synthTourKey);
}

void TarnwickAudioProcessorEditor::startForgeTour (bool force)
{
    // The same tests as for the Synth tour, with force again skipping only the enabled and seen
    // ones. The welcome card is no condition here, so the Forge tour can come before it has been
    // closed.
    if (! (force || onboardingEnabled()) || forgePanel == nullptr || ! forgePanel->isShowing() || ! (force || ! seen (forgeTourSeenKey)))
        return;

    // No button of this tour defers any work, so the number is not kept. The bump is still needed
    // to cancel what an earlier card left pending.
    bumpOnboardingGeneration();
    dismissOnboardingCard();

    const juce::StringArray heroImage { "forge_hero_mandala_overview_png", "_04_forge_hero_mandala_overview_png",
                                        "04_forge_hero_mandala_overview_png" };
    // The pictures are the Forge page's own, as it looks when the tour opens.
    const OnboardingPagePicture forgePicture (*forgePanel);
    // These group areas go straight into forgePicture without the conversion the Synth tour needs,
    // because the picture is of the Forge panel itself.
    const auto& forgeLayout = forgePanel->getLayout();
    std::vector<OnboardingStep> steps;
    steps.push_back (tourStep (regular, "OMBRIX FORGE", "Wavetables, grown - not chosen.",
                               "Most synths hand you wavetables. Ombrix lets you breed them: choose four sonic parents, splice their DNA, and "
                               "evolve a waveform that has never existed.",
                               heroImage, { 0.06f, 0.02f, 0.88f, 0.92f }, forgePicture.of()));
    steps.back().nextLabel = "Take the tour ->";
    steps.push_back (tourStep (large, "1 / 3 - THE GENE POOL", "Four parents. Infinite offspring.",
                               "Each slot holds a parent recipe: the raw genetic material. Pick recipes that lean toward the sound you want; "
                               "their character is what you crossbreed.",
                               { "forge_parent_dna_bank_png", "_01_forge_parent_dna_bank_png", "01_forge_parent_dna_bank_png" },
                               { 0.02f, 0.07f, 0.94f, 0.90f }, forgePicture.of (forgeLayout.bankGroup)));
    steps.push_back (tourStep (regular, "2 / 3 - THE CROSSBREED", "Blend them into something new.",
                               "Drag the puck to blend the four parents in real time. Use Z DOMAIN to choose the procedural range that gets "
                               "baked, then preview inside that selected domain.",
                               { "forge_incubator_workspace_png", "_03_forge_incubator_workspace_png", "03_forge_incubator_workspace_png" },
                               { 0.2f, 0.2f, 0.6f, 0.5f }, forgePicture.of (forgeLayout.incubatorGroup)));
    steps.push_back (tourStep (large, "3 / 3 - THE DETAIL", "Refine, then play it.",
                               "The Inspector shows the blended waveform and lets you fine-tune the active parent and output. When it sounds "
                               "right, Send to Live Oscillator plays it on OSC 1 or OSC 2.",
                               { "forge_controls_dna_inspector_png", "_02_forge_controls_dna_inspector_png",
                                 "02_forge_controls_dna_inspector_png" },
                               { 0.02f, 0.0f, 0.96f, 0.72f }, forgePicture.of (forgeLayout.inspectorGroup)));
    steps.push_back (tourStep (regular, "YOUR TURN", "You're all set.",
                               "The Forge is where you breed wavetables of your own. Pick four parents, blend them in the Incubator, refine "
                               "the result in the Inspector, then send it to a live oscillator. You can replay this tour from the header menu "
                               "whenever you want.",
                               heroImage, { 0.06f, 0.02f, 0.88f, 0.92f }, forgePicture.of()));

    auto& last = steps.back();
    // This button needs no action: the tour starts only while the Forge page is showing, so
    // closing the card is enough to reach it.
    last.buttons.push_back ({ "Open the Forge", nullptr, 0 });
    if (OMBRIX::Platform::approvedLink (OMBRIX::Links::manualSite, forgeManualPath).isNotEmpty())
        last.buttons.push_back ({ "Read Forge manual", []
                                  { OMBRIX::Platform::openApprovedLink (OMBRIX::Links::manualSite, forgeManualPath); },
                                  2 });
    last.buttons.push_back ({ "Done", nullptr, 2 });

    showOnboardingCard (std::move (steps), forgePanel.get(), force ? juce::String() : juce::String (forgeTourSeenKey));
}

//==============================================================================
void TarnwickAudioProcessorEditor::replayTour (int page, bool& skipTourOnce, void (TarnwickAudioProcessorEditor::*startTour) (bool))
{
    // Pressing replay twice within the 80 ms bumps the generation again, so the first timer finds
    // a different number and only the second starts a tour.
    const auto generation = bumpOnboardingGeneration();
    dismissOnboardingCard();
    skipTourOnce = true; // the page's own hook must not start the unforced tour first
    showPage (page);
    // The tour starts late because it requires its page to be showing. The lambda holds the member
    // function pointer but not skipTourOnce, a reference that is used only during this call.
    juce::Timer::callAfterDelay (kReplayDelayMs,
                                 [safe = juce::Component::SafePointer<TarnwickAudioProcessorEditor> (this), generation, startTour]
                                 {
                                     if (safe != nullptr && safe->onboardingGeneration == generation)
                                         (safe.getComponent()->*startTour) (true);
                                 });
}

void TarnwickAudioProcessorEditor::replaySynthTour()
{
    // The page number, the skip flag and the tour have to belong together: a flag of the other
    // page would stay set and swallow that page's next tour.
    replayTour (0, skipSynthTourOnce, &TarnwickAudioProcessorEditor::startSynthTour);
}

void TarnwickAudioProcessorEditor::replayForgeTour()
{
    replayTour (5, skipForgeTourOnce, &TarnwickAudioProcessorEditor::startForgeTour);
}

// Removing a key brings back its default, which seen() reads as not seen. Nothing is started here;
// an open card is closed and the tour waits for its next regular chance.
void TarnwickAudioProcessorEditor::forgetTour (std::initializer_list<const char*> keys)
{
    bumpOnboardingGeneration();
    dismissOnboardingCard();
    auto& settings = getUiSettingsFile();
    for (const auto* key : keys)
        settings.removeValue (key);
    settings.saveIfNeeded();
}

void TarnwickAudioProcessorEditor::resetSynthTour()
{
    // The welcome key stays as it is, so after a reset the tour can return without the welcome
    // card coming up again.
    forgetTour ({ "onboarding.synth.v1" });
}

void TarnwickAudioProcessorEditor::resetForgeTour()
{
    // startForgeTour reads forgeTourSeenKey, so that is the key whose removal lets the tour run
    // again; the second key is cleared along with it.
    forgetTour ({ forgeTourSeenKey, "onboarding.forge.v1" });
}
