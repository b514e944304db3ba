/*
    The built-in contextual help: twelve records, one per feature area, each
    an overview page and up to three further tabs of text and bullet lines.
    The records are constant data compiled into the program. A link is a
    path on the manual site, whose address is a setting: the callout puts
    the two together and offers no link while the site is not set. The help
    callout shows one record; the editor, as the help host, looks them up.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <array>

namespace OMBRIX::UI
{
/** One page of a help record. */
struct FeatureHelpPage
{
    const char* body = nullptr;    ///< paragraph text
    const char* bullets[6] = {};   ///< the first bulletCount are used, the rest are null
    int bulletCount = 0;           ///< 0..6
    const char* linkUrl = nullptr; ///< what the link button opens: a path on the manual site, or
                                   ///< an https address; null: no link of its own
};

/** A further page of a record, behind a tab of its own. */
struct FeatureHelpTab
{
    const char* id = nullptr;    ///< matched against the tab asked for first
    const char* title = nullptr; ///< tab caption
    FeatureHelpPage page;
    bool hideLink = false; ///< no link button at all on this tab
};

struct FeatureHelpRecord
{
    const char* key = nullptr;   ///< "help." and the area name
    const char* title = nullptr; ///< callout title, upper case
    const char* subtitle = nullptr;
    FeatureHelpPage overview;
    const char* linkLabel = nullptr; ///< caption of the link button; null: "Open Manual"
    FeatureHelpTab tabs[3] = {};     ///< the first tabCount are used
    int tabCount = 0;                ///< 0..3
};

constexpr int kNumFeatureHelpRecords = 12;

/** The twelve built-in records in table order. */
const std::array<FeatureHelpRecord, kNumFeatureHelpRecords>& getFeatureHelpRecords();

/** The first record whose key equals this one exactly (case-sensitive), else null. */
const FeatureHelpRecord* findFeatureHelpRecord (const juce::String& key);
} // namespace OMBRIX::UI
