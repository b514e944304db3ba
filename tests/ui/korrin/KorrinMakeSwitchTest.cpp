// The make switch and its tiles: the tiles' widths and fonts, which tile is
// lit, and a Music tile that stays open until the engine says it cannot
// make music.
#include <gtest/gtest.h>

#include "support/GuiHarness.h"
#include "ui/korrin/KorrinMakeSwitch.h"

namespace
{
using OMBRIX::Testing::GuiHarness;
using Rect = juce::Rectangle<int>;
} // namespace

TEST (KorrinMakeSwitch, TilesFontsAndTheMusicTile)
{
    GuiHarness gui;
    ombrix::korrin::KorrinMakeSwitch make;
    for (const auto& [width, widths] : std::vector<std::pair<int, std::vector<int>>> { { 98, { 30, 30, 30 } }, { 100, { 30, 30, 32 } } })
    {
        make.setSize (width, 26);
        EXPECT_EQ (make.getTile (1).getBounds(), Rect (0, 0, widths[0], 26)) << width;
        EXPECT_EQ (make.getTile (2).getBounds(), Rect (widths[0] + 4, 0, widths[1], 26)) << width;
        EXPECT_EQ (make.getTile (3).getBounds(), Rect (widths[0] + widths[1] + 8, 0, widths[2], 26)) << width;
    }
    EXPECT_EQ (ombrix::korrin::KorrinTileButton::fontHeightFor (20), 9.5f);
    EXPECT_EQ (ombrix::korrin::KorrinTileButton::fontHeightFor (30), 11.5f);
    EXPECT_FLOAT_EQ (ombrix::korrin::KorrinTileButton::fontHeightFor (24), 10.56f);

    // Models not known yet: Music is open whatever is chosen.
    make.setSelection (2, {});
    EXPECT_TRUE (make.getTile (3).isEnabled());
    EXPECT_EQ (make.getTile (3).getTooltip(), "Make music");
    EXPECT_EQ (make.getTooltip(), "What KORRIN makes: a sound effect, a playable instrument sound, or music.");
    // Auto (an older project) lights no tile; a click on the lit tile reports its kind again.
    make.setSelection (0, {});
    for (int kind = 1; kind <= 3; ++kind)
        EXPECT_FALSE (make.getTile (kind).lit);
    std::vector<int> picked;
    make.onChange = [&picked] (ombrix::korrin::MakeKind kind)
    { picked.push_back ((int) kind); };
    make.setSelection (2, {});
    make.getTile (2).triggerClick();
    make.getTile (2).triggerClick();
    GuiHarness::pump (30);
    EXPECT_EQ (picked, (std::vector<int> { 2, 2 }));
    EXPECT_TRUE (make.getTile (2).lit) << "a click does not toggle the tile";
}

TEST (KorrinTileButton, TextDimsInADisabledParent)
{
    GuiHarness gui;
    juce::Component parent;
    ombrix::korrin::KorrinTileButton tile ("Generate");
    parent.setSize (120, 30);
    tile.setBounds (parent.getLocalBounds());
    parent.addAndMakeVisible (tile);
    // How much light the tile's middle gives off, enabled and then in a disabled parent.
    const auto light = [&tile]
    {
        const auto image = tile.createComponentSnapshot (tile.getLocalBounds());
        double sum = 0.0;
        for (int y = 6; y < image.getHeight() - 6; ++y)
            for (int x = 10; x < image.getWidth() - 10; ++x)
            {
                const auto pixel = image.getPixelAt (x, y);
                sum += pixel.getFloatAlpha() * pixel.getBrightness();
            }
        return sum;
    };
    const auto enabled = light();
    parent.setEnabled (false);
    const auto disabled = light();
    EXPECT_LT (disabled, enabled * 0.6) << enabled << " " << disabled;
}
