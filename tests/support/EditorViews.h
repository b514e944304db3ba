/*
    EditorViews: every page and overlay of the real editor, as a player
    reaches them, for the tests that read the whole editor (what each
    control says, what every text reads like, which glyphs are drawn, where
    text boxes lie). Each view's show() first takes the editor back to the
    Synth page with nothing over it, then opens its own view, so the views
    can be shown in any order; settle() waits until fades and the views'
    first frames have run. A view that is a window of its own (the Save
    Preset dialog) names it as its root; every other view's root is the
    editor.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace OMBRIX::Processor
{
class TarnwickAudioProcessor;
}
namespace OMBRIX::UI
{
class TarnwickAudioProcessorEditor;
}

namespace OMBRIX::Testing
{
struct EditorView
{
    juce::String name;
    std::function<void()> show;
    /** What the view is drawn in: the editor, or a window of its own. */
    std::function<juce::Component*()> root;
};

/** Every page and overlay of the editor, each with the sound settings that make its controls show. */
std::vector<EditorView> everyEditorView (OMBRIX::UI::TarnwickAudioProcessorEditor& editor, OMBRIX::Processor::TarnwickAudioProcessor& processor);

/** Takes the editor back to the Synth page with no overlay, dialog, card or help over it. */
void showPlainSynthPage (OMBRIX::UI::TarnwickAudioProcessorEditor& editor);

/** Runs the message loop until fades have ended and the views have drawn their first frames. */
void settleView (OMBRIX::UI::TarnwickAudioProcessorEditor& editor);

/** Empties the prompt fields of the KORRIN overlay and the Zovodev panels, wherever they sit in the
    editor, so their hints show whatever a session left in them. */
void clearPrompts (juce::Component& root);
} // namespace OMBRIX::Testing
