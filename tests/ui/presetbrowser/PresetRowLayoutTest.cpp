// The preset list's row geometry by width, the row key and the row note.
#include "ui/presetbrowser/PresetRowLayout.h"

#include <gtest/gtest.h>

namespace
{
using namespace ombrix;
using R = juce::Rectangle<int>;
} // namespace

// Each width adds or drops one column: 400 has no "#" column, 450 has it, 500 adds the category,
// 590 the author and 680 the date. The name takes what is left. At 500 the heart starts at 464, 22
// px before it stay free, the category fills 346 to 442 and an 8 px gap ends the name at 338, so
// it is 244 wide.
TEST (PresetRowLayout, ColumnsAppearByRowWidth)
{
    struct Case
    {
        int width;
        R index, tile, name, category, author, date;
    };
    // Body 40: tile 34 after the 10 px margin and the 36 px "#" column, then a 14 px gap.
    const Case cases[] = {
        { 450, { 10, 0, 36, 40 }, { 46, 3, 34, 34 }, { 94, 0, 290, 40 }, {}, {}, {} },
        { 500, { 10, 0, 36, 40 }, { 46, 3, 34, 34 }, { 94, 0, 244, 40 }, { 346, 0, 96, 40 }, {}, {} },
        { 590, { 10, 0, 36, 40 }, { 46, 3, 34, 34 }, { 94, 0, 210, 40 }, { 312, 0, 96, 40 }, { 408, 0, 124, 40 }, {} },
        { 680, { 10, 0, 36, 40 }, { 46, 3, 34, 34 }, { 94, 0, 224, 40 }, { 326, 0, 96, 40 }, { 422, 0, 124, 40 }, { 546, 0, 76, 40 } },
        { 400, {}, { 10, 3, 34, 34 }, { 58, 0, 276, 40 }, {}, {}, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.width);
        const auto layout = computeColumnLayout (c.width, 40);
        // A dropped column may keep a position while having no width, so an empty rectangle is
        // folded to the default one before comparing.
        EXPECT_EQ (layout.index.isEmpty() ? R() : layout.index, c.index);
        EXPECT_EQ (layout.tile, c.tile);
        EXPECT_EQ (layout.name, c.name);
        EXPECT_EQ (layout.category.isEmpty() ? R() : layout.category, c.category);
        EXPECT_EQ (layout.author.isEmpty() ? R() : layout.author, c.author);
        EXPECT_EQ (layout.date.isEmpty() ? R() : layout.date, c.date);
        EXPECT_EQ (layout.heart, R (c.width - 36, 0, 36, 40)) << "the heart cell closes every row";
    }

    // The third argument picks the compact measures, which are tighter than the 36, 76, 124 and 96
    // px expected above.
    const auto compact = computeColumnLayout (734, 32, true);
    EXPECT_EQ (compact.index, R (8, 0, 30, 32));
    EXPECT_EQ (compact.date.getWidth(), 66);
    EXPECT_EQ (compact.author.getWidth(), 104);
    EXPECT_EQ (compact.category.getWidth(), 84);

    // Too narrow for everything: the 22 px gap is taken out of the 40 first, and the heart gets
    // the remaining 18 instead of its usual 36.
    const auto narrow = computeColumnLayout (40, 40);
    EXPECT_EQ (narrow.heart, R (22, 0, 18, 40)) << "the gap before the heart is kept first";
    EXPECT_EQ (narrow.name.getWidth(), 0);
}

// The leading number is the source type's enum value, so reordering PresetSourceType changes the
// keys. A preset without a file falls back to pack and name, compared case-sensitively.
TEST (PresetRowLayout, KeysTellPresetsApartByFileOrByPackAndName)
{
    PresetInfo withFile;
    withFile.sourceType = PresetSourceType::Factory;
    withFile.file = juce::File ("/presets/Core/Init.obxpreset");
    EXPECT_EQ (presetRowKey (withFile), "0|file|/presets/Core/Init.obxpreset");

    PresetInfo online;
    online.sourceType = PresetSourceType::OnlineCatalog;
    online.packId = "Pack";
    online.name = "Glass";
    EXPECT_EQ (presetRowKey (online), "5|pack|Pack|name|Glass");
    auto otherCase = online;
    otherCase.name = "glass";
    EXPECT_NE (presetRowKey (online), presetRowKey (otherCase));
}

TEST (PresetRowLayout, NotesNameBrokenAndCommunityPresets)
{
    const auto note = [] (PresetSourceType source, PresetValidationState state)
    {
        PresetInfo p;
        p.sourceType = source;
        p.validationState = state;
        return presetRowNote (p);
    };
    // The broken state wins over the source: an installed preset would otherwise read "Community",
    // as the unchecked one below does.
    EXPECT_EQ (note (PresetSourceType::Installed, PresetValidationState::Unparsable), "INVALID XML - RECOVERABLE");
    EXPECT_EQ (note (PresetSourceType::User, PresetValidationState::Invalid), "NEEDS REPAIR");
    EXPECT_EQ (note (PresetSourceType::OnlineCatalog, PresetValidationState::Valid), "Community");
    EXPECT_EQ (note (PresetSourceType::Installed, PresetValidationState::Unchecked), "Community");
    EXPECT_EQ (note (PresetSourceType::Factory, PresetValidationState::Valid), "");
}
