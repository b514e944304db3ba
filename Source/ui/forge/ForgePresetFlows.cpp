/*
 * Runs the save, load and library dialogs of the Forge page and carries out their answers. The
 * dialogs answer through callbacks, so a flow is split into a method that asks and one that acts,
 * and the callbacks hold a weak reference that they test before touching anything. File names,
 * reading and writing come from the preset file functions; the design comes from the page's
 * captureSnapshot() and goes back through applyForgeJson(). Both library outcomes, a new file and
 * a replaced one, end in writeLibraryRecipe().
 */
#include "ui/forge/ForgePresetFlows.h"

#include "ui/forge/ForgeFileDialogs.h"
#include "ui/forge/ForgePanel.h"
#include "ui/forge/ForgePresetFiles.h"

using namespace OMBRIX::Forge;

namespace OMBRIX::UI
{
namespace
{
// Has to agree with kForgePresetExtension, or the choosers would filter for other files than the
// ones save() writes.
const char* const kPresetPattern = "*.ombrixforge";

/** The preset name stored in a library file; empty when it cannot be read. */
juce::String storedRecipeName (const juce::File& file)
{
    juce::var json;
    // An unreadable file gives an empty name. As forgeLibraryRecipeName() never returns one, such
    // a file counts as another recipe's and is not replaced.
    if (readForgePresetFile (file, json) != ForgePresetRead::object)
        return {};
    return parseForgeSnapshot (json).presetName;
}
} // namespace

// Only a reference to the page is kept, so the page must stay alive as long as these flows are
// used.
ForgePresetFlows::ForgePresetFlows (ForgePanel& owner, std::function<void()> rescan) : page (owner), rescanLibrary (std::move (rescan)) {}

ForgePresetFlows::~ForgePresetFlows() = default;

ForgeFileDialogs& ForgePresetFlows::dialogs()
{
    return page.getFileDialogs();
}

void ForgePresetFlows::save()
{
    const auto text = forgePresetText (page.captureSnapshot().toJson(), false);
    dialogs().chooseFile ({ "Save Forge Preset", forgeChooserStartFolder(), kPresetPattern, true, true },
                          [self = juce::WeakReference<ForgePresetFlows> (this), text] (const juce::File& chosen)
                          {
                              // An empty file means that nothing was chosen.
                              if (self == nullptr || chosen == juce::File())
                                  return;
                              // Choosing "a.ombrixforge" leaves the name alone and the file is
                              // written at once. Choosing "a.txt" leads to "a.ombrixforge", which
                              // is written at once only if it does not exist yet.
                              const auto target = forgePresetFileFor (chosen);
                              // The chooser asked about the file it showed, not about the one the new extension names.
                              if (target == chosen || ! target.exists())
                              {
                                  self->writePreset (target, text);
                                  return;
                              }
                              self->dialogs().ask ("Replace File", target.getFileName() + " already exists. Do you want to replace it?",
                                                   { "Replace", "Cancel" },
                                                   [self, target, text] (int answer)
                                                   {
                                                       // Answers count the buttons from 1, so only
                                                       // "Replace" writes. The weak reference is tested
                                                       // again because this second dialog also outlasts the
                                                       // call that opened it.
                                                       if (self != nullptr && answer == 1)
                                                           self->writePreset (target, text);
                                                   });
                          });
}

void ForgePresetFlows::writePreset (const juce::File& file, const juce::String& text)
{
    // Only a failure is reported; a preset that was saved gives no message.
    if (writeForgePresetFile (file, text).failed())
        dialogs().showMessage (juce::MessageBoxIconType::WarningIcon, "Save Error",
                               "Could not save preset to file: " + file.getFullPathName());
}

void ForgePresetFlows::load()
{
    dialogs().chooseFile ({ "Load Forge Preset", forgeChooserStartFolder(), kPresetPattern, false, false },
                          [self = juce::WeakReference<ForgePresetFlows> (this)] (const juce::File& chosen)
                          {
                              if (self != nullptr && chosen != juce::File())
                                  self->loadPreset (chosen);
                          });
}

void ForgePresetFlows::loadPreset (const juce::File& file)
{
    juce::var json;
    // The switch names each outcome and has no default, so a compiler that checks enum switches
    // can point here when an outcome is added. Only a parsed object reaches the page.
    switch (readForgePresetFile (file, json))
    {
        case ForgePresetRead::invalid:
            dialogs().showMessage (juce::MessageBoxIconType::WarningIcon, "Load Error", "Invalid JSON in preset file.");
            return;
        case ForgePresetRead::notObject:
            return;
        case ForgePresetRead::object:
            page.applyForgeJson (json);
            return;
    }
}

void ForgePresetFlows::saveToLibrary()
{
    // The prompt starts with the name in the page's name field. Nothing is captured or written
    // until completeSaveToLibrary() gets the confirmed text.
    dialogs().askForText ("Save to User Library",
                          "Enter a unique name for this Forge Recipe.\nIt will be available in the Oscillator 'Forge' dropdown.",
                          "Recipe Name", page.getNameEditor().getText(), "Save",
                          [self = juce::WeakReference<ForgePresetFlows> (this)] (bool confirmed, const juce::String& typed)
                          {
                              if (self != nullptr && confirmed)
                                  self->completeSaveToLibrary (typed);
                          });
}

void ForgePresetFlows::completeSaveToLibrary (const juce::String& typedName)
{
    const auto folder = forgeLibraryFolder();
    // Without a library folder the save ends here, with no file and no message.
    if (folder == juce::File())
        return;
    // The name is normalised before it is compared or stored, so blank input and "Untitled_Forge"
    // are the same recipe, and spaces around a name make no second one.
    const auto name = forgeLibraryRecipeName (typedName);
    const auto file = forgeLibraryFileFor (folder, name);
    if (! file.exists())
    {
        writeLibraryRecipe (file, name);
        return;
    }
    // Another recipe whose name maps onto this file keeps its file.
    if (storedRecipeName (file) != name)
    {
        // If "A_B.ombrixforge" holds the recipe "A:B", saving "A/B" arrives here and goes to "A_B
        // (2).ombrixforge", or to the next number that is free.
        writeLibraryRecipe (nextFreeForgeLibraryFile (folder, name), name);
        return;
    }
    dialogs().ask ("Replace Recipe", "The Forge User Library already holds \"" + name + "\". Do you want to replace it?",
                   { "Replace", "Keep Both", "Cancel" },
                   [self = juce::WeakReference<ForgePresetFlows> (this), folder, file, name] (int answer)
                   {
                       if (self == nullptr)
                           return;
                       // 1 replaces the file and 2 keeps both; any other answer writes nothing.
                       // The free number is looked up only now, so it reflects the folder at the
                       // time of the answer.
                       if (answer == 1)
                           self->writeLibraryRecipe (file, name);
                       else if (answer == 2)
                           self->writeLibraryRecipe (nextFreeForgeLibraryFile (folder, name), name);
                   });
}

void ForgePresetFlows::writeLibraryRecipe (const juce::File& file, const juce::String& name)
{
    auto snapshot = page.captureSnapshot();
    // The stored name must be the one given here, not the page's, because storedRecipeName() later
    // compares it to tell the same recipe from one that merely shares its file name.
    snapshot.presetName = name;
    // A failed library write leaves everything as it was, the name field included.
    if (writeForgePresetFile (file, forgePresetText (snapshot.toJson(), true)).failed())
        return;
    // The rescan follows the write so that it can find the new file. The test is needed because
    // calling an empty std::function throws.
    if (rescanLibrary != nullptr)
        rescanLibrary();
    // The field is set with a change notification, so its listeners learn of the new name as if it
    // had been typed.
    page.getNameEditor().setText (name, true);
    // Shows the file's name rather than the recipe's, so a numbered copy can be recognised: "A/B"
    // may be reported as "A_B (2)".
    dialogs().showMessage (juce::MessageBoxIconType::InfoIcon, "Saved", "Saved to Forge Library: " + file.getFileNameWithoutExtension());
}
} // namespace OMBRIX::UI
