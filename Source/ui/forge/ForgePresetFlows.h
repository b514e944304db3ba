/*
    The Forge page's SAVE, LOAD and SAVE TO LIBRARY buttons: the dialogs
    they open and what their answers do. SAVE fixes the design's text when
    it is clicked, so edits made while the chooser is open do not leak into
    the file; SAVE TO LIBRARY captures the design once the name is given.

    A chosen file whose extension is replaced may name another file that
    exists: the user is asked before it is replaced. A library name whose
    file holds the same recipe asks too; one whose file belongs to another
    recipe (both map onto the same file name) gets a numbered file.

    Message thread only; a dialog answered after the page has gone does
    nothing.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace OMBRIX::UI
{
class ForgeFileDialogs;
class ForgePanel;

class ForgePresetFlows
{
public:
    /** The page whose design is saved and loaded, and what rescans the user library after a library save
        (empty: no rescan). */
    ForgePresetFlows (ForgePanel& page, std::function<void()> rescanLibrary);
    ~ForgePresetFlows();

    void save();
    void load();
    void saveToLibrary();

private:
    void writePreset (const juce::File& file, const juce::String& text);
    void loadPreset (const juce::File& file);
    void completeSaveToLibrary (const juce::String& typedName);
    void writeLibraryRecipe (const juce::File& file, const juce::String& name);
    ForgeFileDialogs& dialogs();

    ForgePanel& page;
    std::function<void()> rescanLibrary;

    JUCE_DECLARE_WEAK_REFERENCEABLE (ForgePresetFlows)
    JUCE_DECLARE_NON_COPYABLE (ForgePresetFlows)
};
} // namespace OMBRIX::UI
