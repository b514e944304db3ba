// The Forge page's default palette: the Forge section's defaults with the
// page's own surfaces, controls, pads and corner colours.
#include "ui/forge/ForgePageDefaultPalette.h"

#include "support/SkinPaletteFields.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

// Every field the page sets, and the untouched defaults the Forge parts read (surface
// shadow, sheenStrong and shade; the controls' shadow; a parent's light colour).
const char* const kGolden = R"(
forge.surface.background #ff12141a
forge.surface.panel #ff1f2126
forge.surface.panelRaised #ff27292e
forge.surface.backgroundDeep #ff101117
forge.surface.hairline #1affffff
forge.surface.outline #ff393b40
forge.surface.shadow #ff050607
forge.surface.sheenStrong #24ffffff
forge.surface.shade #70000000
forge.surface.tone 0
forge.controls.fill #ff27292e
forge.controls.outline #80d05c00
forge.controls.shadow #59000000
forge.controls.thumb #ffd05c00
forge.controls.text #ffc0c0c0
forge.controls.textSecondary #ccc0c0c0
forge.controls.textTertiary #b2c0c0c0
forge.controls.fieldBackground #ff27292e
forge.controls.fieldOutline #ff393b40
forge.controls.fillAlt #ffa04600
forge.controls.accentWash #ff20a0e0
forge.controls.accent #ffd05c00
forge.visualizer.style 0
forge.padColours[0] #ffd05c00
forge.padColours[1] #47d05c00
forge.padColours[2] #ff20a0e0
forge.padColours[3] #2ed05c00
forge.padColours[4] #d9c0c0c0
forge.parents[0].primary #ff20a0e0
forge.parents[0].secondary #ffd05c00
forge.parents[0].light #b2ffffff
forge.parents[0].primaryHalf #8020a0e0
forge.parents[0].primaryGlow #4720a0e0
forge.parents[1].primary #ffd020e0
forge.parents[1].secondary #ff20e0d0
forge.parents[1].primaryHalf #80d020e0
forge.parents[1].primaryGlow #47d020e0
forge.parents[2].primary #ff20e0a0
forge.parents[2].secondary #ffe0d020
forge.parents[2].primaryHalf #8020e0a0
forge.parents[2].primaryGlow #4720e0a0
forge.parents[3].primary #ffe08020
forge.parents[3].secondary #ff6020e0
forge.parents[3].primaryHalf #80e08020
forge.parents[3].primaryGlow #47e08020
forge.parents[3].secondaryGlow #3820a0e0
forge.extra[0] #ff393b40
forge.extra[1] #ccc0c0c0
forge.extra[2] #ff27292e
forge.extra[3] #ff393b40
forge.extra[4] #ffd05c00
forge.extra[5] #ffc0c0c0
forge.extra[6] #ffa04600
forge.extra[7] #ff20a0e0
forge.extra[8] #ffc0c0c0
forge.extra[9] #ff000000
forge.extra[10] #ffd05c00
forge.extra[11] #ff303237
forge.extra[12] #b2c0c0c0
forge.extra[13] #ff1d1f24
forge.extra[14] #9920a0e0
forge.extra[15] #ffc0c0c0
forge.extra[16] #ffffffff
forge.extra[17] #ff20a0e0
forge.extra[18] #ebff8c00
forge.extra[19] #ff12141a
forge.extra[20] #8cd3d3d3
forge.extra[21] #f2ffa500
forge.extra[22] #00000000
)";

// The golden text holds one field per line, a name and then its value: colours as #aarrggbb, tone
// and style as plain numbers. Alpha is part of the comparison, so the controls' outline #80d05c00
// and accent #ffd05c00 differ only in opacity, yet must both match. A deliberate change to a page
// colour has to be made in the golden text too.
TEST (ForgePageDefaultPalette, HoldsThePagesOwnShadesOverTheSectionDefaults)
{
    // Only the Forge section is replaced; the rest of the skin keeps its defaults, which is why
    // the golden names all begin with "forge."
    SkinPalette skin;
    skin.forge = makeForgePagePalette();
    // The extra entries are listed by array index, 0 to 22, while the theme test numbers the same
    // entries from 84: extra[2] here is field 86 there. Both values follow panelRaised, but that
    // doesn't hold for every entry: extra[9] is black here and takes the background under a
    // dedicated theme.
    EXPECT_TRUE (fieldsMatch (skinFields (skin), parseGolden (kGolden)));
}
} // namespace
