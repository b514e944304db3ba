// The editor's shell and its own pages at rest, on the real editor with its
// clock stepped by hand: once the clock has settled, the keyboard, the master
// strip, the macro column, the arpeggiator strip, the header and the
// arpeggiator and Note DNA pages ask for no repaint over 3 s of ticks; a note
// (the processor's sound) wakes the views that show it within one tick, and a
// host automation change the strip that shows the parameter; the pages that
// are not shown get no frames however much sounds; and while the
// preset browser covers the editor nothing beneath it ticks, until its
// fade-out starts. With the KORRIN overlay open its prompt holds the focus:
// its caret blinks while the editor is awake and stands shown, asking for no
// repaint, at rest, until a key in the field or any other activity wakes it;
// every editable text field of the editor blinks on the editor's clock.
// Awake, each animated view gets its frames at its own rate.
#include "processor/ProcessorTimer.h"
#include "processor/UiSettings.h"
#include "support/ProcessorFixture.h"
#include "support/FieldCaret.h"
#include "support/GuiHarness.h"
#include "support/RepaintRecorder.h"
#include "ui/arp/ArpPanel.h"
#include "ui/arp/RiredaArpComponent.h"
#include "ui/arp/RiredaMiniPanel.h"
#include "ui/common/EditorCaret.h"
#include "ui/controls/OmbrixKeyboard.h"
#include "ui/editor/header/HeaderPanel.h"
#include "ui/editor/macrooverlay/MasterMacroOverlay.h"
#include "ui/editor/masterstrip/MasterReactorPanel.h"
#include "ui/editor/onboarding/OnboardingCard.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/envelopes/AdvancedEnvelopePanel.h"
#include "ui/envelopes/LfoHubPanel.h"
#include "ui/envelopes/LfoModulePanel.h"
#include "ui/filters/FilterPanel.h"
#include "ui/modulation/LivingMatrixPanel.h"
#include "ui/oscillators/OscillatorPanel.h"
#include "ui/forge/ForgePanel.h"
#include "ui/korrin/KorrinOverlayPanel.h"
#include "ui/notedna/NoteDnaPanel.h"
#include "ui/presetbrowser/PresetBrowserOverlay.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::UI;
using OMBRIX::Testing::GuiHarness;
using OMBRIX::Testing::RepaintRecorder;

constexpr int kArpPage = 2;
constexpr int kNoteDnaPage = 6;
constexpr int kForgePage = 5;

class EditorShellAtRest : public ProcessorFixture
{
protected:
    void SetUp() override
    {
        ProcessorFixture::SetUp();
        getUiSettingsFile().clear();
        getUiSettingsFile().setValue ("onboarding.enabled.v1", false); // no welcome card over the editor
        editor = std::make_unique<TarnwickAudioProcessorEditor> (*processor);
        gui.show (*editor);
        // The test steps the editor's clock itself, on a time of its own, instead of the heartbeat; the
        // time goes on from the wall clock's, at which the views' last frames ran.
        processor->getProcessorTimer().onTick = nullptr;
        nowMs = juce::Time::getMillisecondCounterHiRes() + 1000.0;
        clock().setTimeSource ([this]
                               { return nowMs; });
    }

    void TearDown() override
    {
        editor.reset();
        getUiSettingsFile().clear();
        ProcessorFixture::TearDown();
    }

    ActivityClock& clock() { return editor->getActivityClock(); }

    void tick (int ticks = 1)
    {
        for (int i = 0; i < ticks; ++i)
        {
            nowMs += ActivityClock::kTickMs;
            clock().tick();
        }
    }

    /** Ticks until the clock has come to rest. */
    void settle()
    {
        tick ((int) ((ActivityClock::kSettleDelayMs + ActivityClock::kSettleEaseMs) / ActivityClock::kTickMs) + 4);
        ASSERT_TRUE (clock().isAtRest());
    }

    /** Records the repaints of a view and every component inside it. */
    void record (const char* name, juce::Component* view)
    {
        ASSERT_NE (view, nullptr) << name;
        std::function<void (juce::Component&)> install = [&] (juce::Component& c)
        {
            if (c.getCachedComponentImage() == nullptr)
                recorders.push_back ({ name, &RepaintRecorder::install (c) });
            for (auto* child : c.getChildren())
                install (*child);
        };
        install (*view);
    }

    void recordTheShell()
    {
        record ("keyboard", editor->getKeyboard());
        record ("master strip", editor->getMasterReactor());
        record ("macro column", editor->getMacroOverlay());
        record ("arpeggiator strip", editor->getRiredaMiniPanel());
        record ("header", editor->getHeader());
    }

    /** The views that asked for a repaint since the last clear. */
    std::vector<juce::String> repainted() const
    {
        std::vector<juce::String> names;
        for (const auto& [name, recorder] : recorders)
            if (! recorder->getAreas().empty() && std::find (names.begin(), names.end(), name) == names.end())
                names.push_back (name);
        return names;
    }

    bool repainted (const juce::String& name) const
    {
        const auto names = repainted();
        return std::find (names.begin(), names.end(), name) != names.end();
    }

    void clearRecorders()
    {
        for (auto& [name, recorder] : recorders)
            recorder->clear();
    }

    /** Plays a chord through the processor: its voices sound until they are let go. */
    void playChord()
    {
        juce::MidiBuffer midi;
        for (const int note : { 48, 60, 64 })
            midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 110), 0);
        render (midi);
        for (int i = 0; i < 4; ++i)
            render();
    }

    /** Lets the chord go and renders until nothing sounds any more and the output is below -80 dBFS. */
    void letTheChordRingOut()
    {
        juce::MidiBuffer midi;
        for (const int note : { 48, 60, 64 })
            midi.addEvent (juce::MidiMessage::noteOff (1, note), 0);
        render (midi);
        const auto& publisher = processor->getDisplayPublisher();
        const auto& meter = processor->getEngineSettings();
        const auto sounds = [&]
        { return publisher.isSoundActive() || meter.rmsLevelLeftDb.load() > -80.0f || meter.rmsLevelRightDb.load() > -80.0f; };
        for (int block = 0; block < 4000 && sounds(); ++block)
            render();
        ASSERT_FALSE (sounds());
    }

    /** Ticks the clock for ms and counts the caret's changes between shown and hidden. */
    int caretFlipsOver (double ms, const juce::Component& caret)
    {
        int flips = 0;
        for (double t = 0.0; t < ms; t += ActivityClock::kTickMs)
        {
            const auto shown = caret.isVisible();
            tick();
            flips += caret.isVisible() != shown ? 1 : 0;
        }
        return flips;
    }

    GuiHarness gui;
    std::unique_ptr<TarnwickAudioProcessorEditor> editor;
    std::vector<std::pair<juce::String, RepaintRecorder*>> recorders;
    double nowMs = 0.0;
};

TEST_F (EditorShellAtRest, OnEachOfItsPagesTheShellAsksForNoRepaintAtRestAndANoteWakesItWithinOneTick)
{
    recordTheShell();
    for (const int page : { 0, kArpPage, kNoteDnaPage })
    {
        SCOPED_TRACE (page);
        editor->showPage (page);
        GuiHarness::pump (30);
        if (page != 0)
            record (page == kArpPage ? "arpeggiator page" : "Note DNA page", editor->getPages()[(size_t) page]);
        settle();
        clearRecorders();

        tick (188); // 3 s
        EXPECT_TRUE (repainted().empty()) << "at rest: " << juce::StringArray (repainted().data(), (int) repainted().size()).joinIntoString (", ");

        // A chord: the clock wakes on the first tick; the keyboard lights the keys and the meter rises.
        playChord();
        tick();
        EXPECT_FALSE (clock().isAtRest());
        EXPECT_TRUE (repainted ("keyboard")) << "the held keys light within one tick";
        EXPECT_TRUE (repainted ("master strip")) << "the meter rises within one tick";
        if (page == kNoteDnaPage)
        {
            EXPECT_TRUE (repainted ("Note DNA page")) << "the pulse moves again";
        }

        letTheChordRingOut();
    }
}

TEST_F (EditorShellAtRest, AHostAutomationChangeWakesTheStripThatShowsTheParameterWithinOneTick)
{
    auto& strip = *editor->getRiredaMiniPanel();
    ASSERT_TRUE (strip.isShowing());
    settle();
    const auto before = strip.getGateKnob().getValue();

    // The host moves ARP_GATE while nothing sounds and nobody touches the editor.
    auto* gate = processor->parameters.getParameter ("ARP_GATE");
    gate->setValueNotifyingHost (gate->getValue() < 0.5f ? 0.9f : 0.1f);
    tick();
    EXPECT_FALSE (clock().isAtRest());
    EXPECT_NE (strip.getGateKnob().getValue(), before) << "the strip's knob follows within one tick";
    EXPECT_NEAR (strip.getGateKnob().getValue(), gate->convertFrom0to1 (gate->getValue()), 1.0e-3);
}

TEST_F (EditorShellAtRest, PagesThatAreNotShownGetNoFramesWhileTheSoundPlays)
{
    auto& arp = *dynamic_cast<ArpPanel*> (editor->getPages()[(size_t) kArpPage]);
    auto& noteDna = *dynamic_cast<NoteDnaPanel*> (editor->getPages()[(size_t) kNoteDnaPage]);
    editor->showPage (kArpPage);
    EXPECT_TRUE (arp.getStepGrid().isFollowing());
    editor->showPage (0);
    ASSERT_FALSE (arp.isVisible());
    ASSERT_FALSE (noteDna.isVisible());

    recorders.clear();
    record ("arpeggiator page", &arp);
    record ("Note DNA page", &noteDna);
    clearRecorders();
    playChord();
    tick (60);
    EXPECT_FALSE (clock().isAtRest());
    EXPECT_TRUE (repainted().empty()) << "hidden: " << juce::StringArray (repainted().data(), (int) repainted().size()).joinIntoString (", ");
    EXPECT_FALSE (arp.getStepGrid().isFollowing());
    EXPECT_FALSE (noteDna.receivesPulseFrames());
}

TEST_F (EditorShellAtRest, WhileThePresetBrowserCoversTheEditorNothingBeneathItTicks)
{
    auto& browser = *editor->getPresetBrowser();
    browser.show();
    browser.stopTimer(); // its fade's steps, by hand
    while (browser.getFadeAlpha() < 1.0f)
        browser.advanceFade (ombrix::PresetBrowserOverlay::kFadeStepMs);
    ASSERT_EQ (clock().getCoveringOverlay(), &browser) << "faded in, the browser covers the editor";

    recordTheShell();
    clearRecorders();
    playChord();
    const auto frames = clock().getFramesRun();
    tick (60);
    EXPECT_FALSE (clock().isAtRest());
    EXPECT_TRUE (repainted().empty()) << "covered: " << juce::StringArray (repainted().data(), (int) repainted().size()).joinIntoString (", ");
    EXPECT_EQ (clock().getFramesRun(), frames) << "no view beneath the browser gets a frame";

    browser.close();
    EXPECT_EQ (clock().getCoveringOverlay(), nullptr) << "the fade-out uncovers the editor as it starts";
    tick();
    EXPECT_GT (clock().getFramesRun(), frames);
    EXPECT_TRUE (repainted ("keyboard")) << "the held keys light at once";
}

TEST_F (EditorShellAtRest, UnderAPagesTourCardThePageStandsStillWhileTheKeyboardBesideItMoves)
{
    editor->showPage (kForgePage);
    editor->getHeader()->onReplayForgeTour();
    ASSERT_TRUE (GuiHarness::pumpUntil ([this]
                                        { return editor->getOnboardingCard() != nullptr; }));
    auto& card = *editor->getOnboardingCard();

    recordTheShell();
    record ("Forge page", editor->getForgePanel());
    clearRecorders();
    playChord();
    tick (60);
    EXPECT_FALSE (repainted ("Forge page")) << "veiled by its card, the page shows still";
    EXPECT_TRUE (repainted ("keyboard")) << "beside the card, the held keys light";

    card.close (OnboardingCard::DismissReason::Skipped);
    clearRecorders();
    tick (2);
    EXPECT_TRUE (repainted ("Forge page")) << "the card gone, the page moves with the sound at once";
}

/** The editor's caret in a text field, or null. */
EditorCaret* editorCaretOf (juce::Component& field)
{
    return dynamic_cast<EditorCaret*> (OMBRIX::Testing::caretOf (field));
}

TEST_F (EditorShellAtRest, TheFocusedKorrinPromptsCaretStandsStillAtRestAndBlinksAgainOnAKeyOrAnyActivity)
{
    // The window's focus event from the display may be handled late (only with the next event from the
    // display, which a repaint brings) and then gives the focus to the editor, taking it from a prompt
    // focused before it came: the prompt takes it back until it keeps it over two rounds.
    GuiHarness::takeFocus (*editor);
    editor->openKorrinOverlay();
    auto& prompt = editor->getKorrinOverlay()->getPromptField();
    const auto holdFocus = [&]
    {
        int roundsHeld = 0;
        for (int round = 0; round < 40 && roundsHeld < 2; ++round)
        {
            if (! prompt.hasKeyboardFocus (false))
                prompt.grabKeyboardFocus();
            editor->repaint();
            GuiHarness::pump (100);
            roundsHeld = prompt.hasKeyboardFocus (false) ? roundsHeld + 1 : 0;
        }
        return prompt.hasKeyboardFocus (false);
    };
    ASSERT_TRUE (holdFocus());
    auto* caret = editorCaretOf (prompt);
    ASSERT_NE (caret, nullptr) << "the prompt's look hands out the editor's caret";
    ASSERT_TRUE (caret->isOnActivityClock());

    clock().noteActivity();
    EXPECT_GE (caretFlipsOver (1900.0, *caret), 3) << "awake, it blinks every 380 ms";

    // A second of the message loop at rest, which runs any timer of the field's own, with the clock
    // ticking. A field that loses the focus hides its caret, rightly: such a second is measured again.
    int flipsAtRest = -1;
    bool repaintedAtRest = false, shownAtRest = false;
    for (int attempt = 0; attempt < 3 && flipsAtRest != 0; ++attempt)
    {
        ASSERT_TRUE (holdFocus());
        settle();
        shownAtRest = caret->isVisible();
        record ("prompt", &prompt);
        clearRecorders();
        int flips = 0;
        bool focusHeld = true;
        for (int i = 0; i < 10; ++i)
        {
            const auto shown = caret->isVisible();
            tick (6);
            GuiHarness::pump (100);
            flips += caret->isVisible() != shown ? 1 : 0;
            focusHeld = focusHeld && prompt.hasKeyboardFocus (false);
        }
        if (focusHeld)
        {
            flipsAtRest = flips;
            repaintedAtRest = repainted ("prompt");
        }
    }
    EXPECT_TRUE (shownAtRest) << "at rest it stands shown";
    EXPECT_EQ (flipsAtRest, 0);
    EXPECT_TRUE (caret->isVisible());
    EXPECT_FALSE (repaintedAtRest) << "a caret at rest asks for no repaint";

    // A key typed into the field wakes the editor and the blink with it; the letter goes into the field.
    ASSERT_TRUE (gui.keyPress (prompt, juce::KeyPress ('k', {}, 'k')));
    EXPECT_TRUE (prompt.getText().endsWith ("k"));
    EXPECT_FALSE (clock().isAtRest());
    EXPECT_TRUE (caret->isVisible()) << "a caret that moved shows at once";
    EXPECT_GE (caretFlipsOver (1900.0, *caret), 3);

    // Any other activity (a pointer over the editor, a note) brings the blink back too, from a caret
    // that stays shown for a whole half blink first.
    settle();
    clock().noteActivity();
    EXPECT_EQ (caretFlipsOver (EditorCaret::kBlinkMs - ActivityClock::kTickMs, *caret), 0);
    EXPECT_TRUE (caret->isVisible());
    EXPECT_GE (caretFlipsOver (1900.0, *caret), 3);

    // Without the focus it hides, stays hidden and takes no frames.
    prompt.giveAwayKeyboardFocus();
    ASSERT_FALSE (prompt.hasKeyboardFocus (false));
    EXPECT_FALSE (caret->isVisible());
    EXPECT_FALSE (caret->isBlinking());
    EXPECT_EQ (caretFlipsOver (1000.0, *caret), 0);
}

TEST_F (EditorShellAtRest, EveryEditableTextFieldOfTheEditorBlinksOnItsClock)
{
    editor->openKorrinOverlay();
    juce::StringArray offTheClock;
    int fields = 0;
    std::function<void (juce::Component&)> visit = [&] (juce::Component& c)
    {
        if (auto* field = dynamic_cast<juce::TextEditor*> (&c); field != nullptr && field->isCaretVisible() && ! field->isReadOnly())
        {
            ++fields;
            if (auto* caret = editorCaretOf (*field); caret == nullptr || ! caret->isOnActivityClock())
                offTheClock.add (typeid (*field->getParentComponent()).name());
        }
        for (auto* child : c.getChildren())
            visit (*child);
    };
    visit (*editor);
    EXPECT_GE (fields, 1);
    EXPECT_TRUE (offTheClock.isEmpty()) << "fields off the clock, in: " << offTheClock.joinIntoString (", ");
}
} // namespace

namespace
{
/** The first view inside root that is a View and shows; null when none does. */
template <typename View>
juce::Component* findShowing (juce::Component& root)
{
    for (auto* child : root.getChildren())
    {
        if (dynamic_cast<View*> (child) != nullptr && child->isShowing())
            return child;
        if (auto* inside = findShowing<View> (*child))
            return inside;
    }
    return nullptr;
}

/** Shows the page that holds a View (or keeps the page shown when the shell holds it) and gives the view. */
template <typename View>
juce::Component* showView (TarnwickAudioProcessorEditor& editor)
{
    if (auto* view = findShowing<View> (editor))
        return view;
    for (int page = 0; page < (int) editor.getPages().size(); ++page)
    {
        editor.showPage (page);
        GuiHarness::pump (30);
        if (auto* view = findShowing<View> (editor))
            return view;
    }
    return nullptr;
}
} // namespace

TEST_F (EditorShellAtRest, AwakeEachAnimatedViewGetsItsFramesAtItsOwnRate)
{
    // The clock stepped a millisecond at a time while something sounds: from one frame of a view to its next
    // is the view's interval, less the clock's slack of 4 ms that lets a frame due just after a tick run on
    // it. A rate in the wrong unit, or a view on another view's rate, fails its row.
    const struct
    {
        const char* name;
        std::function<juce::Component*()> show;
        int intervalMs;
    } rows[] = {
        { "master strip", [this]
          { return showView<MasterReactorPanel> (*editor); },
          16 },
        { "oscillator panel", [this]
          { return showView<OscillatorPanel> (*editor); },
          33 },
        { "filter panel", [this]
          { return showView<FilterPanel> (*editor); },
          33 },
        { "LFO hub", [this]
          { return showView<LfoHubPanel> (*editor); },
          33 },
        { "LFO module panel", [this]
          { return showView<LfoModulePanel> (*editor); },
          16 },
        { "envelope panel", [this]
          { return showView<AdvancedEnvelopePanel> (*editor); },
          33 },
        { "modulation page", [this]
          { return showView<LivingMatrixPanel> (*editor); },
          16 },
    };

    playChord();
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        auto* view = row.show();
        ASSERT_NE (view, nullptr);

        int sinceFrame = -1;
        int frames = 0;
        auto count = clock().getFramesRunFor (*view);
        for (int ms = 0; ms < 400; ++ms)
        {
            clock().noteActivity();
            nowMs += 1.0;
            clock().tick();
            const auto now = clock().getFramesRunFor (*view);
            if (now == count)
            {
                if (sinceFrame >= 0)
                    ++sinceFrame;
                continue;
            }
            EXPECT_EQ (now, count + 1) << "one frame per tick";
            count = now;
            if (sinceFrame >= 0)
            {
                EXPECT_GE (sinceFrame + 1, row.intervalMs - 4) << "frame " << frames;
                EXPECT_LE (sinceFrame + 1, row.intervalMs) << "frame " << frames;
            }
            sinceFrame = 0;
            ++frames;
        }
        EXPECT_GE (frames, 400 / row.intervalMs) << "awake, the view animates";
    }
    letTheChordRingOut();
}
