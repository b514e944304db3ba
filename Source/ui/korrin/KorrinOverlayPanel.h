/*
    KorrinOverlayPanel: the floating panel over the editor in which the user
    asks the local sample-generation engine for new samples: a prompt, a
    root note, what to make, the class, the length (or bars at a tempo for a
    loop), the strength of the trained sound, and Generate; one new sample
    each for oscillators A and B, with a report, Re-roll, Keep and Load per
    oscillator, and Cancel, Retry, Undo, Folder and a close control.

    It keeps no generation state: it re-reads the session's view state on
    each change message and acts only through the session's operations. The
    editor places it, shows and hides it and gives the prompt the focus; the
    user drags it by its header, kept inside the editor through
    onConstrainBounds. Showing or hiding it tells the session, so the
    engine is looked for while the panel is in sight. It paints only when
    the session changes or the user acts: at rest it costs nothing. Message
    thread only.
*/
#pragma once

#include "services/korrin/KorrinSession.h"
#include "ui/controls/OmbrixDropdown.h"
#include "ui/korrin/KorrinPromptField.h"
#include "ui/korrin/KorrinSettingCells.h"
#include "ui/korrin/KorrinStrengthBar.h"
#include "ui/korrin/KorrinValueCell.h"
#include "ui/rendering/LayerStack.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ombrix::korrin
{
/** The engine line under the title, and its colour. */
std::pair<juce::String, juce::Colour> korrinEngineHeadline (const KorrinViewState& view);
/** The one-line status of the generation, and its colour. */
std::pair<juce::String, juce::Colour> korrinOverlayStatus (const KorrinViewState& view);

class KorrinOverlayPanel : public juce::Component,
                           private juce::ChangeListener
{
public:
    /** The panel's buttons: a face in the skin's colours with an accent underline; no keyboard focus. */
    class Button : public juce::TextButton
    {
    public:
        juce::Colour accentColour { 0xff808080 };
        bool onResultRow = false; ///< lies on a result row's dark well rather than on the panel's body
        void paintButton (juce::Graphics&, bool highlighted, bool down) override;
    };

    explicit KorrinOverlayPanel (KorrinSession& session);
    ~KorrinOverlayPanel() override;

    /** The close control, Escape in the panel and Escape passed on by the prompt. */
    std::function<void()> onClose;
    /** Asked while the user drags the overlay: the bounds it may take. */
    std::function<juce::Rectangle<int> (juce::Rectangle<int>)> onConstrainBounds;

    juce::TextEditor& getPromptField() noexcept { return promptEditor; }
    juce::Button& getCloseButton() noexcept { return closeButton; }
    Button& getGenerateButton() noexcept { return generateButton; }
    Button& getCancelButton() noexcept { return cancelButton; }
    Button& getRetryButton() noexcept { return retryButton; }
    Button& getUndoButton() noexcept { return undoButton; }
    Button& getFolderButton() noexcept { return folderButton; }
    Button& getRerollButton (int osc) noexcept { return rows[osc >= 2 ? 1 : 0].reroll; }
    Button& getKeepButton (int osc) noexcept { return rows[osc >= 2 ? 1 : 0].keep; }
    Button& getLoadButton (int osc) noexcept { return rows[osc >= 2 ? 1 : 0].load; }
    juce::ComboBox& getRootNoteBox() noexcept { return rootNoteBox; }
    KorrinValueCell& getMakeCell() noexcept { return makeCell; }
    KorrinValueCell& getClassCell() noexcept { return classCell; }
    KorrinValueCell& getLengthCell() noexcept { return lengthCell; }
    KorrinValueCell& getLoopCell() noexcept { return loopCell; }
    KorrinStrengthBar& getStrengthBar() noexcept { return strengthBar; }

    /** Opens the folder the session writes to; the opener stands in for the desktop's in tests. */
    juce::String folderOpener { "xdg-open" };

    /** Pulls the view state into every control and repaints. */
    void refreshFromSession();

    /** Off, the panel's own drawing goes straight into the picture at every paint, rather than
        through the layers it is kept in while it stays the same. */
    bool paintsThroughLayers = true;
    /** How many times the panel's own drawing has been drawn into its layers. */
    int getBodyLayerDrawings() const noexcept { return bodyLayers.getDrawings(); }
    int getBodyLayerCount() const noexcept { return bodyLayers.getLayerCount(); }
    /** How many times the status line has been drawn into its own layers. */
    int getStatusLayerDrawings() const noexcept { return statusLayers.getDrawings(); }
    /** Where the status line is drawn, within the status box. */
    juce::Rectangle<int> getStatusLineArea() const noexcept { return statusBox.toNearestInt(); }

    void paint (juce::Graphics&) override;
    void resized() override;
    void lookAndFeelChanged() override;
    void parentHierarchyChanged() override;
    void visibilityChanged() override;
    bool keyPressed (const juce::KeyPress&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    /** The prompt's hint in the nearest shade that reads on the prompt box in the current skin. */
    void updatePromptHint();
    struct ResultRow
    {
        Button reroll, keep, load;
    };

    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    juce::Point<int> inParent (const juce::MouseEvent&) const;
    void addPanelButton (Button& button, const juce::String& text, juce::Colour accent, std::function<void()> action);
    void showMakeMenu();
    void stepLength (int direction);
    double tempo() const;
    int bars() const;
    void paintBody (juce::Graphics&);
    /** What the panel's own drawing but for the status line shows, for its layers. */
    const OMBRIX::UI::CachedLayer::Key& bodyKey();
    /** What the status line shows, for its layers. */
    const OMBRIX::UI::CachedLayer::Key& statusKey();
    void paintStatusLine (juce::Graphics&);
    void paintResultRow (juce::Graphics&, juce::Rectangle<float> box, int index, const KorrinCandidate& slot);
    void drawSectionBox (juce::Graphics&, juce::Rectangle<float> box, juce::Colour accent);

    KorrinSession& session;
    KorrinPromptField promptEditor;
    OMBRIX::UI::OmbrixDropdown rootNoteBox;
    KorrinValueCell makeCell { "Make" }, classCell { "Class" }, lengthCell { "Length" }, loopCell { "Loop" };
    KorrinStrengthBar strengthBar;
    Button generateButton, cancelButton, retryButton, undoButton, folderButton, closeButton;
    ResultRow rows[2];
    juce::Rectangle<float> promptBox, statusBox, statusTextArea, resultBoxes[2];
    OMBRIX::UI::LayerStack bodyLayers; ///< the panel's own drawing, but for the status line
    OMBRIX::UI::CachedLayer::Key bodyLayerKey;
    OMBRIX::UI::LayerStack statusLayers; ///< the status line, laid over the status box
    OMBRIX::UI::CachedLayer::Key statusLayerKey;
    /** What the body and the status line showed at the last refresh: a refresh repaints only what changed. */
    OMBRIX::UI::CachedLayer::Key refreshedBodyKey, refreshedStatusKey;
    bool draggingPanel = false;
    juce::Rectangle<int> dragStartBounds;
    juce::Point<int> dragStartMouse;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KorrinOverlayPanel)
};
} // namespace ombrix::korrin
