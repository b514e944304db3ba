// The view model: its default state and its publications.
#include <gtest/gtest.h>

#include "support/GuiHarness.h"
#include "ui/zovodev/GenesisViewModel.h"

using namespace ombrix::intent;

TEST (GenesisViewModel, DefaultsAndPublications)
{
    GenesisViewModel model;
    EXPECT_EQ (model.state.title, "OMBRIX GENESIS");
    EXPECT_TRUE (model.state.interactive);
    EXPECT_EQ (model.state.detailsLabel, "Technical Details");
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (model.state.cards[(size_t) i].index, i);
        EXPECT_FALSE (model.state.cards[(size_t) i].hasCandidate);
        EXPECT_EQ (model.state.cards[(size_t) i].accentColour, juce::Colour (0xff14c7e6));
    }

    // Adds itself to the model and takes itself off again when destroyed. It is declared after the
    // model, so it goes first and the model is still there to be left.
    struct Listener : juce::ChangeListener
    {
        GenesisViewModel& model;
        int calls = 0;
        juce::String seen;
        explicit Listener (GenesisViewModel& m) : model (m) { model.addChangeListener (this); }
        ~Listener() override { model.removeChangeListener (this); }
        void changeListenerCallback (juce::ChangeBroadcaster*) override
        {
            ++calls;
            // Reads the model when the callback arrives rather than when the state was set, so it
            // sees whatever was published last.
            seen = model.state.promptText;
        }
    } listener (model);

    GenesisViewState first, second;
    first.promptText = "first";
    second.promptText = "second";
    model.setState (first);
    model.setState (second);
    // The revision counts both publications at once, before any message is delivered. The change
    // message is asynchronous and several may merge into one, so the wait below asks for at least
    // one call, not two.
    EXPECT_EQ (model.revision, 2u);
    EXPECT_TRUE (OMBRIX::Testing::GuiHarness::pumpUntil ([&listener]
                                                         { return listener.calls > 0; },
                                                         2000));
    EXPECT_EQ (listener.seen, "second");
}
