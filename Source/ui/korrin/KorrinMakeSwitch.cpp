/*
 * A click on a tile only reports its kind through onChange: the light does not move until the
 * owner answers with setSelection, which also sets the Music tile's state and the tooltips.
 */
#include "ui/korrin/KorrinMakeSwitch.h"

namespace ombrix::korrin
{
KorrinMakeSwitch::KorrinMakeSwitch()
{
    for (int kind = 1; kind <= 3; ++kind)
    {
        auto& tile = tiles[kind - 1];
        tile.onClick = [this, kind]
        {
            if (onChange)
                onChange (static_cast<MakeKind> (kind));
        };
        addAndMakeVisible (tile);
    }
    setSelection (static_cast<int> (MakeKind::instrument), {});
}

void KorrinMakeSwitch::setSelection (int make, const KorrinModelsInfo& models)
{
    for (int kind = 1; kind <= 3; ++kind)
    {
        auto& tile = tiles[kind - 1];
        // std::exchange stores the new light and returns the old one, so a tile is repainted only
        // when its light changes.
        if (std::exchange (tile.lit, make == kind) != (make == kind))
            tile.repaint();
    }
    const bool musicBlocked = models.known && ! models.musicReady;
    auto& music = getTile (3);
    music.setEnabled (! musicBlocked || make == static_cast<int> (MakeKind::music));
    music.setTooltip (musicBlocked ? models.musicMessage : juce::String ("Make music"));
    getTile (1).setTooltip ("Make a sound effect");
    getTile (2).setTooltip ("Make a playable instrument sound");
    setTooltip ("What KORRIN makes: a sound effect, a playable instrument sound, or music."
                + (musicBlocked ? " Music: " + models.musicMessage : juce::String()));
}

void KorrinMakeSwitch::resized()
{
    auto area = getLocalBounds();
    // Two gaps of 4 come off before the split, and the last tile takes the remainder: at width 300
    // the tiles are 97, 97 and 98 wide.
    const auto t = juce::jmax (0, (getWidth() - 8) / 3);
    tiles[0].setBounds (area.removeFromLeft (juce::jmin (area.getWidth(), t)));
    area.removeFromLeft (juce::jmin (area.getWidth(), 4));
    tiles[1].setBounds (area.removeFromLeft (juce::jmin (area.getWidth(), t)));
    area.removeFromLeft (juce::jmin (area.getWidth(), 4));
    tiles[2].setBounds (area);
}
} // namespace ombrix::korrin
