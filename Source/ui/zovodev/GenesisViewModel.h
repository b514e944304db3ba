/*
    GenesisViewModel: what the Zovodev panels show, as one display-ready
    record. The full panel is its only writer: after every change that
    shows, it builds a complete GenesisViewState and publishes it here. The
    compact pane only reads: it listens for the change message and redraws
    everything from the latest state, so both panes show one session. The
    pane acts through the full panel's GenesisPaneActions, which the panel
    owns and fills.

    A publication always carries every field; nothing is merged. The change
    message is asynchronous, so a listener may see several publications as
    one callback and reads only the latest state. Message thread.
*/
#pragma once

#include <juce_events/juce_events.h>
#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>
#include <functional>

namespace ombrix::intent
{
/** The state of one candidate card. */
enum class GenesisCardState : int
{
    none = 0,       ///< the slot holds no candidate
    idle = 1,       ///< a candidate not on the live sound
    previewing = 2, ///< on the live sound, not yet Current
    current = 3,    ///< accepted as the current sound
    failed = 4      ///< its last preview failed; the pane does not offer it
};

/** One candidate card. */
struct GenesisCandidateCard
{
    int index = -1; ///< slot 0..3
    bool hasCandidate = false;
    GenesisCardState state = GenesisCardState::none;
    juce::String candidateId;
    juce::String shortLabel;  ///< one word: "Core", "Body", ...
    juce::String displayName; ///< "Richer Body", or "Candidate N" for an empty slot
    juce::String description; ///< the card's tooltip text; empty for an empty slot
    juce::String badge;       ///< the same text as shortLabel
    juce::Colour accentColour { 0xff14c7e6 };
    int glyphId = 14;
};

/** The whole display state of the Zovodev session. */
struct GenesisViewState
{
    GenesisViewState()
    {
        for (int i = 0; i < (int) cards.size(); ++i)
            cards[(size_t) i].index = i;
    }

    juce::String title { "OMBRIX GENESIS" };
    juce::String subtitle { "Deterministic Sound Design" };
    juce::String promptText;
    int modeIndex = 0; ///< 0 Create, 1 Transform, 2 Library Seed
    juce::String modeDecisionText;
    juce::StringArray chips; ///< the heard words, at most 6
    std::array<GenesisCandidateCard, 4> cards;
    juce::String baseLabel;  ///< the short base label
    juce::String statusText; ///< the compact form of the panel's status
    bool statusIsError = false;
    bool statusIsNotice = false;
    bool generateEnabled = false;
    bool restoreEnabled = false;
    bool detailsEnabled = false;
    bool acceptEnabled = false;
    bool saveEnabled = false;
    juce::String restoreLabel { "Restore Previous" };
    juce::String detailsLabel { "Technical Details" };
    juce::String acceptLabel { "Accept as Current" };
    juce::String saveLabel { "Save Preset" };
    juce::String technicalDetailsText;
    bool technicalDetailsShown = false;
    bool transformInterlockShown = false;
    bool learningOffNoticeShown = false; ///< sharing is off: a notice, not a lock
    bool welcomeNoticeShown = false;     ///< the welcome waits for its acknowledgement: the controls are locked
    bool interactive = true;             ///< the controls may be used
    bool busy = false;                   ///< a generation is running
};

/** The last published state and the number of publications. */
class GenesisViewModel : public juce::ChangeBroadcaster
{
public:
    /** Replaces the whole state, counts the publication and sends the asynchronous change message. */
    void setState (GenesisViewState newState)
    {
        state = std::move (newState);
        ++revision;
        sendChangeMessage();
    }

    GenesisViewState state;
    std::uint64_t revision = 0;
};

/** What the compact pane can ask of the full panel; each is called only when set. */
struct GenesisPaneActions
{
    std::function<void (const juce::String&)> promptChanged; ///< the pane's prompt text changed
    std::function<void (int)> modeSelected;                  ///< 0 Create, 1 Transform, 2 Library Seed
    std::function<void()> generate;
    std::function<void()> idea;
    std::function<void (int)> candidateClicked; ///< slot 0..3: preview it
    std::function<void()> restoreAction;
    std::function<void()> detailsAction;
    std::function<void()> acceptAction;
    std::function<void()> saveAction;
    std::function<void()> close;
    std::function<void()> startCreating; ///< the welcome's "Start Creating": unlocks, sharing stays off
    std::function<void()> shareSessions; ///< the opt-in to sharing
};
} // namespace ombrix::intent
