/*
    FeatureHelpHost: what opens contextual help for a feature. The editor
    implements it: it keeps the built-in help records, and a help hotspot
    hands it a record's key with itself as the anchor of the callout.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ombrix::help
{
class FeatureHelpHost
{
public:
    virtual ~FeatureHelpHost() = default;

    /** Shows the help record of the key next to the anchor, opened on the tab of that id
        (empty: the overview). An unknown key is logged and shows nothing. */
    virtual void showHelp (const juce::String& key, juce::Component& anchor, const juce::String& initialTabId) = 0;

    /** Fades the shown help out; nothing when none is shown. */
    virtual void hideHelp() = 0;
};
} // namespace ombrix::help
