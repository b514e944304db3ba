/*
 * Fills a complete palette for a light skin from a small set of seed colours plus literals of its
 * own. The seeds come first; flags and levels follow, then colours group by group, so a seed
 * reaches a group only where it is named there. Most translucent colours are a seed passed through
 * atAlpha, while some displays keep dark grounds and take light text. One group is a plain copy of
 * another made midway, which makes the order of those steps matter.
 */
#include "ui/lookandfeel/AlbinoSkin.h"

#include "ui/lookandfeel/SkinDerivation.h"

namespace OMBRIX::UI
{
// The parameter has no name and is not read: each call gives the same palette whatever base it is
// handed. Fields not assigned below keep what SkinPalette's construction gave them.
SkinPalette buildAlbinoSkin (const ThemeBasePalette&)
{
    // The seeds; every translucent wash is built on the dark ink where dark skins use white.
    const juce::Colour paper { 0xfff5f2ee };       // main background
    // The paper tones step down from the main background: their red parts are 245, 234, 223 and
    // 210, and paperBright lies above them at 252. Raised and deep surfaces differ by these small
    // steps alone, so moving one tone can make two neighbours merge.
    const juce::Colour paperShade { 0xffeae5de };  // panels
    const juce::Colour paperDeep { 0xffdfd8cf };   // raised panels
    const juce::Colour paperStone { 0xffd2cac0 };  // deep surfaces, control bodies
    const juce::Colour paperBright { 0xfffcf8f4 }; // menus and text fields
    const juce::Colour ink { 0xff1a1216 };         // text and washes
    const juce::Colour inkWarm { 0xff2a1a1a };     // control and label text
    const juce::Colour crimsonDeep { 0xff5c1010 };
    // The crimsons are separate literals, not computed from this one. A new accent needs
    // crimsonDeep, crimsonDark and crimsonLight chosen again, or shades of the old one stay in the
    // skin.
    const juce::Colour crimson { 0xffc8102e }; // the accent
    const juce::Colour crimsonDark { 0xff8a0a20 };
    const juce::Colour crimsonLight { 0xffe54360 }; // light accent, trace colour
    const juce::Colour slate { 0xff5c7090 };        // cool secondary colour
    const juce::Colour inkDeep { 0xff1a0f12 };      // darkest surface

    SkinPalette p;
    // Set before p.surface is copied to p.panels.surface further down. The copy replaces the whole
    // struct, tone included, so the tone that counts for the panels is this one.
    p.surface.tone = 1;
    p.forge.surface.tone = 1;
    p.panels.surface.tone = 1;
    p.scope.base.style = 1;
    p.glowOnLight = true;

    p.graph.lineWidth = 1.35f;
    p.graph.secondaryLineWidth = 0.7f;
    // The loop runs over pointers so that it writes into p itself; looping over the members by
    // value would change copies. The same four levels go to both.
    for (auto* glass : { &p.glass1, &p.glass2 })
    {
        glass->level1 = 0.1f;
        glass->level2 = 0.95f;
        glass->level3 = 0.22f;
        glass->level4 = 0.34f;
    }
    // Glass 3 and 4 are slightly weaker than the first two and differ from each other only in
    // level3, 0.2 against 0.18.
    p.glass3.level1 = 0.08f;
    p.glass3.level2 = 0.9f;
    p.glass3.level3 = 0.2f;
    p.glass3.level4 = 0.32f;
    p.glass4.level1 = 0.08f;
    p.glass4.level2 = 0.9f;
    p.glass4.level3 = 0.18f;
    p.glass4.level4 = 0.32f;

    p.surface.background = paper;
    p.surface.panel = paperShade;
    p.surface.panelRaised = paperDeep;
    p.surface.backgroundDeep = paperStone;
    // The amounts given to atAlpha are whole numbers, from 0 to 251 in this function, not
    // fractions of 1.
    p.surface.hairline = atAlpha (ink, 56);
    p.surface.outline = atAlpha (crimson, 140);
    p.surface.textStrong = ink;
    p.surface.textSoft = atAlpha (ink, 140);
    p.surface.shadow = paperShade;
    p.surface.sheenStrong = atAlpha (ink, 46);
    p.surface.sheen = atAlpha (ink, 61);
    // A white wash among the ink ones: the leading 0x73 is its alpha, 115 of 255 or about 45%.
    p.surface.sheenFaint = juce::Colour (0x73ffffff);
    p.surface.shade = atAlpha (ink, 71);
    // Copies everything set so far. An assignment to p.surface below this line would not reach the
    // panels, and p.forge.surface is not part of the copy.
    p.panels.surface = p.surface;

    // Text and highlight are both the accent, so they cannot be told apart by colour where one is
    // laid on the other.
    p.list.background = paper;
    p.list.text = crimson;
    p.list.textDim = atAlpha (ink, 140);
    p.list.highlight = crimson;
    p.list.control = paperShade;

    p.menu.background = paperBright;
    p.menu.highlightedBackground = atAlpha (crimson, 36);
    p.menu.text = ink;
    p.menu.highlightedText = crimson;
    p.menu.separator = atAlpha (ink, 31);
    p.menu.headerText = atAlpha (crimson, 217);
    p.menu.accent = crimson;

    p.controls.fill = paperStone;
    p.controls.outline = atAlpha (ink, 89);
    p.controls.shadow = atAlpha (ink, 56);
    p.controls.thumb = crimson;
    // The three text ranks share one colour and differ only in strength: full, 166 and 107.
    p.controls.text = inkWarm;
    p.controls.textSecondary = atAlpha (inkWarm, 166);
    p.controls.textTertiary = atAlpha (inkWarm, 107);
    p.controls.fieldBackground = paperBright;
    p.controls.fieldOutline = atAlpha (crimson, 89);
    p.controls.fillAlt = paperShade;
    p.controls.accentWash = atAlpha (crimson, 56);
    p.controls.accent = crimson;

    p.visualizer.background = paperShade;
    p.visualizer.backgroundDeep = paperStone;
    p.visualizer.frame = atAlpha (ink, 89);
    p.visualizer.grid = atAlpha (crimson, 64);
    // The outer grounds above are light, but the deepest ground and the fill are nearly black. The
    // trace therefore uses the lighter crimson and the text uses paper; ink would vanish here.
    p.visualizer.backgroundDeepest = inkDeep;
    p.visualizer.fillTop = juce::Colour (0xff1f1116);
    p.visualizer.fillBottom = juce::Colour (0xff140a0e);
    p.visualizer.gridMajor = atAlpha (crimson, 56);
    p.visualizer.gridMinor = atAlpha (crimson, 26);
    p.visualizer.traceGlow = atAlpha (crimson, 89);
    p.visualizer.traceWash = atAlpha (crimson, 10);
    p.visualizer.traceFill = atAlpha (crimson, 71);
    p.visualizer.trace = crimsonLight;
    p.visualizer.marker = juce::Colour (0xfff5b0bc);
    p.visualizer.traceAlt = slate;
    p.visualizer.traceAltWash = atAlpha (slate, 41);
    p.visualizer.traceAltFill = atAlpha (slate, 56);
    p.visualizer.shadow = atAlpha (ink, 102);
    p.visualizer.text = atAlpha (paper, 224);

    p.accents.primary = crimson;
    p.accents.secondary = slate;
    // The "light" entries are ink, not a bright colour: on pale grounds it is the dark tone that
    // stands out.
    p.accents.light = atAlpha (ink, 178);
    p.accents.lightSoft = atAlpha (ink, 76);
    p.accents.primaryHalf = atAlpha (crimson, 128);
    p.accents.shadow = atAlpha (ink, 102);
    p.accents.primaryGlow = atAlpha (crimson, 71);
    p.accents.secondaryGlow = atAlpha (slate, 56);

    // The graph has grounds of its own, darker than paperShade, and its main line is a tan rather
    // than the accent. None of these three literals follows a change to the seeds.
    p.graph.background = juce::Colour (0xffe2dcd2);
    p.graph.backgroundDeep = juce::Colour (0xffd6cec2);
    p.graph.grid = atAlpha (ink, 76);
    p.graph.gridFaint = juce::Colour (0x47ffffff);
    p.graph.lineGlow = atAlpha (crimson, 33);
    p.graph.lineWash = atAlpha (ink, 18);
    p.graph.lineFill = atAlpha (crimson, 41);
    p.graph.secondaryLine = slate;
    p.graph.primaryLine = juce::Colour (0xffc98a50);
    p.graph.label = atAlpha (ink, 178);
    p.graph.labelStrong = crimson;
    p.graph.shadow = atAlpha (ink, 56);

    p.compass.primary = crimson;
    p.compass.primaryLight = crimsonLight;
    p.compass.secondary = crimson;

    // The status colours are fixed literals apart from the error, which is the accent itself.
    // Changing crimson to another hue therefore changes the colour of errors as well.
    p.status.ok = juce::Colour (0xff2c9560);
    p.status.warning = juce::Colour (0xffc78a20);
    p.status.error = crimson;
    p.status.info = juce::Colour (0xff2080c0);
    p.status.neutral = atAlpha (ink, 82);
    p.status.text = atAlpha (crimson, 217);
    // The background is common to all four glasses; the shadows that follow weaken from 56 through
    // 51 to 46.
    for (auto* glass : { &p.glass1, &p.glass2, &p.glass3, &p.glass4 })
        glass->background = paperShade;

    p.glass1.shadow = atAlpha (ink, 56);

    p.glass2.shadow = atAlpha (ink, 56);

    p.glass3.shadow = atAlpha (ink, 51);

    p.glass4.shadow = atAlpha (ink, 46);

    // These slots are known only by their index, so their order must stay as the readers expect.
    // Slots 4, 5 and 6 hold the same colour but remain separate entries.
    p.tabs[0] = paperShade;
    p.tabs[1] = atAlpha (crimson, 128);
    p.tabs[2] = inkWarm;
    p.tabs[3] = paperDeep;
    p.tabs[4] = crimson;
    p.tabs[5] = crimson;
    p.tabs[6] = crimson;
    p.tabs[7] = slate;
    p.tabs[8] = atAlpha (crimson, 64);

    // The forge has its own paper tones, which again darken from background to backgroundDeep: red
    // parts 239, 229, 223 and 208. Most washes match the main surface, but shade is 76 instead of
    // 71 and sheenFaint is 40% white instead of 45%.
    p.forge.surface.background = juce::Colour (0xffefeae3);
    p.forge.surface.panel = juce::Colour (0xffe5ddd0);
    p.forge.surface.panelRaised = juce::Colour (0xffdfd5c6);
    p.forge.surface.backgroundDeep = juce::Colour (0xffd0c7b5);
    p.forge.surface.hairline = atAlpha (ink, 56);
    p.forge.surface.outline = atAlpha (crimson, 140);
    p.forge.surface.textStrong = ink;
    p.forge.surface.textSoft = atAlpha (ink, 140);
    p.forge.surface.shadow = juce::Colour (0xffe5ddd0);
    p.forge.surface.sheenStrong = atAlpha (ink, 46);
    p.forge.surface.sheen = atAlpha (ink, 61);
    p.forge.surface.sheenFaint = juce::Colour (0x66ffffff);
    p.forge.surface.shade = atAlpha (ink, 76);

    // Differs from p.controls in more than its ground: the text is ink rather than inkWarm,
    // fillAlt is the accent, and accentWash is an opaque dark crimson instead of a translucent
    // one.
    p.forge.controls.fill = juce::Colour (0xffd5ccbb);
    p.forge.controls.outline = atAlpha (ink, 89);
    p.forge.controls.shadow = atAlpha (ink, 56);
    p.forge.controls.thumb = crimson;
    p.forge.controls.text = ink;
    p.forge.controls.textSecondary = atAlpha (ink, 166);
    p.forge.controls.textTertiary = atAlpha (ink, 107);
    p.forge.controls.fieldBackground = paperBright;
    p.forge.controls.fieldOutline = atAlpha (crimson, 89);
    p.forge.controls.fillAlt = crimson;
    p.forge.controls.accentWash = crimsonDark;
    p.forge.controls.accent = crimson;

    // Only the first two colours differ from p.visualizer, and they repeat the forge's panel and
    // backgroundDeep. All of it is written out again, so a change to either display has to be
    // repeated by hand if they are to stay alike.
    p.forge.visualizer.background = juce::Colour (0xffe5ddd0);
    p.forge.visualizer.backgroundDeep = juce::Colour (0xffd0c7b5);
    p.forge.visualizer.frame = atAlpha (ink, 89);
    p.forge.visualizer.grid = atAlpha (crimson, 64);
    p.forge.visualizer.backgroundDeepest = inkDeep;
    p.forge.visualizer.fillTop = juce::Colour (0xff1f1116);
    p.forge.visualizer.fillBottom = juce::Colour (0xff140a0e);
    p.forge.visualizer.gridMajor = atAlpha (crimson, 56);
    p.forge.visualizer.gridMinor = atAlpha (crimson, 26);
    p.forge.visualizer.traceGlow = atAlpha (crimson, 89);
    p.forge.visualizer.traceWash = atAlpha (crimson, 10);
    p.forge.visualizer.traceFill = atAlpha (crimson, 71);
    p.forge.visualizer.trace = crimsonLight;
    p.forge.visualizer.marker = juce::Colour (0xfff5b0bc);
    p.forge.visualizer.traceAlt = slate;
    p.forge.visualizer.traceAltWash = atAlpha (slate, 41);
    p.forge.visualizer.traceAltFill = atAlpha (slate, 56);
    p.forge.visualizer.shadow = atAlpha (ink, 102);
    p.forge.visualizer.text = atAlpha (paper, 224);

    // Each parent has a primary and a secondary colour, and the ink entries are the same for all
    // four. The literal of the primary appears three times, plain, at 128 and at 71, and the
    // secondary twice, plain and at 56; they must be changed together or the glow keeps the old
    // hue.
    p.forge.parents[0].primary = juce::Colour (0xff2080c0);
    p.forge.parents[0].secondary = juce::Colour (0xffc07020);
    p.forge.parents[0].light = atAlpha (ink, 178);
    p.forge.parents[0].lightSoft = atAlpha (ink, 76);
    p.forge.parents[0].primaryHalf = atAlpha (juce::Colour (0xff2080c0), 128);
    p.forge.parents[0].shadow = atAlpha (ink, 102);
    p.forge.parents[0].primaryGlow = atAlpha (juce::Colour (0xff2080c0), 71);
    p.forge.parents[0].secondaryGlow = atAlpha (juce::Colour (0xffc07020), 56);
    p.forge.parents[1].primary = juce::Colour (0xffb02080);
    p.forge.parents[1].secondary = juce::Colour (0xff20a0e0);
    p.forge.parents[1].light = atAlpha (ink, 178);
    p.forge.parents[1].lightSoft = atAlpha (ink, 76);
    p.forge.parents[1].primaryHalf = atAlpha (juce::Colour (0xffb02080), 128);
    p.forge.parents[1].shadow = atAlpha (ink, 102);
    p.forge.parents[1].primaryGlow = atAlpha (juce::Colour (0xffb02080), 71);
    p.forge.parents[1].secondaryGlow = atAlpha (juce::Colour (0xff20a0e0), 56);
    p.forge.parents[2].primary = juce::Colour (0xff308050);
    p.forge.parents[2].secondary = juce::Colour (0xffc07020);
    p.forge.parents[2].light = atAlpha (ink, 178);
    p.forge.parents[2].lightSoft = atAlpha (ink, 76);
    p.forge.parents[2].primaryHalf = atAlpha (juce::Colour (0xff308050), 128);
    p.forge.parents[2].shadow = atAlpha (ink, 102);
    p.forge.parents[2].primaryGlow = atAlpha (juce::Colour (0xff308050), 71);
    p.forge.parents[2].secondaryGlow = atAlpha (juce::Colour (0xffc07020), 56);
    // This entry reuses hues from the others: its primary is the secondary of parents 0 and 2, and
    // its secondary is the primary of parent 1. Recolouring one parent alone breaks that link.
    p.forge.parents[3].primary = juce::Colour (0xffc07020);
    p.forge.parents[3].secondary = juce::Colour (0xffb02080);
    p.forge.parents[3].light = atAlpha (ink, 178);
    p.forge.parents[3].lightSoft = atAlpha (ink, 76);
    p.forge.parents[3].primaryHalf = atAlpha (juce::Colour (0xffc07020), 128);
    p.forge.parents[3].shadow = atAlpha (ink, 102);
    p.forge.parents[3].primaryGlow = atAlpha (juce::Colour (0xffc07020), 71);
    p.forge.parents[3].secondaryGlow = atAlpha (juce::Colour (0xffb02080), 56);

    p.scope.base.style = 1;
    p.scope.base.background = paperShade;
    p.scope.base.backgroundDeep = paperStone;
    p.scope.base.frame = atAlpha (ink, 76);
    p.scope.base.grid = atAlpha (crimson, 76);
    // Unlike the visualizers above, this display is light all the way down, with a cool pale fill.
    // Hence its grid lines and text are ink, the trace is the full crimson and the marker the dark
    // one.
    p.scope.base.backgroundDeepest = juce::Colour (0xffe8ecf1);
    p.scope.base.fillTop = juce::Colour (0xffe8ecf1);
    p.scope.base.fillBottom = juce::Colour (0xffd8e0e8);
    p.scope.base.gridMajor = atAlpha (ink, 56);
    p.scope.base.gridMinor = atAlpha (ink, 26);
    p.scope.base.traceGlow = atAlpha (crimson, 76);
    p.scope.base.traceWash = atAlpha (crimson, 10);
    p.scope.base.traceFill = atAlpha (crimson, 64);
    p.scope.base.trace = crimson;
    p.scope.base.marker = crimsonDark;
    p.scope.base.traceAlt = slate;
    p.scope.base.traceAltWash = atAlpha (slate, 31);
    p.scope.base.traceAltFill = atAlpha (slate, 46);
    p.scope.base.shadow = atAlpha (ink, 46);
    p.scope.base.highlight = ink;
    p.scope.base.text = atAlpha (ink, 217);

    p.scope.extra[0] = atAlpha (crimson, 140);
    // Crimson at amount 0 shows nothing by itself, but it is not the same as a default
    // juce::Colour, which is transparent black; the two differ when mixed with another colour.
    p.scope.extra[1] = atAlpha (crimson, 0);
    p.scope.extra[2] = paperShade;
    p.scope.extra[3] = juce::Colour (0xffd8d0c5);
    // This slot and the next repeat fillTop and fillBottom of the scope's base, so a new fill has
    // to be entered in both places.
    p.scope.extra[4] = juce::Colour (0xffe8ecf1);
    p.scope.extra[5] = juce::Colour (0xffd8e0e8);
    p.scope.extra[6] = atAlpha (crimsonDark, 76);
    p.scope.extra[7] = atAlpha (ink, 15);

    // Slots 1, 3, 5, 9 and 10 are the cool slate and slot 7 is paper; the others are warm tones.
    // Slots 8 and 9 hold the same two colours as 10 and 11, but in the opposite order.
    p.wave[0] = juce::Colour (0xffc66a48);
    p.wave[1] = slate;
    p.wave[2] = juce::Colour (0xffd84a3a);
    p.wave[3] = slate;
    p.wave[4] = crimson;
    p.wave[5] = slate;
    p.wave[6] = crimson;
    p.wave[7] = paper;
    p.wave[8] = crimsonLight;
    p.wave[9] = slate;
    p.wave[10] = slate;
    p.wave[11] = crimsonLight;

    p.forge.padColours[0] = crimson;
    p.forge.padColours[1] = atAlpha (crimson, 71);
    p.forge.padColours[2] = slate;
    p.forge.padColours[3] = atAlpha (crimson, 46);
    p.forge.padColours[4] = atAlpha (paper, 224);

    // Each slot here is built on a seed, so this block follows a change of the seeds without
    // further edits.
    p.forge.extra[0] = atAlpha (ink, 56);
    p.forge.extra[1] = crimsonDeep;
    p.forge.extra[2] = paperBright;
    p.forge.extra[3] = atAlpha (crimson, 89);
    p.forge.extra[4] = crimson;
    p.forge.extra[5] = ink;
    p.forge.extra[6] = crimson;
    p.forge.extra[7] = crimsonLight;
    p.forge.extra[8] = paper;
    p.forge.extra[9] = paper;
    p.forge.extra[10] = crimson;
    p.forge.extra[11] = atAlpha (ink, 56);
    p.forge.extra[12] = atAlpha (ink, 178);
    p.forge.extra[13] = paperBright;
    p.forge.extra[14] = atAlpha (crimson, 46);
    p.forge.extra[15] = ink;
    p.forge.extra[16] = crimson;
    p.forge.extra[17] = crimson;
    p.forge.extra[18] = atAlpha (crimson, 235);
    p.forge.extra[19] = paper;
    p.forge.extra[20] = atAlpha (ink, 140);
    p.forge.extra[21] = atAlpha (crimson, 242);

    p.panels.extra[0] = paper;
    p.panels.extra[1] = atAlpha (ink, 26);
    p.panels.extra[2] = atAlpha (crimson, 107);
    p.panels.extra[3] = paperShade;
    p.panels.extra[4] = atAlpha (ink, 46);
    p.panels.extra[5] = atAlpha (ink, 199);
    p.panels.extra[6] = paperBright;
    p.panels.extra[7] = atAlpha (crimson, 41);
    p.panels.extra[8] = crimson;
    p.panels.extra[9] = paperShade;
    // The same literal as the forge surface's background, written out again; changing one leaves
    // the other as it was.
    p.panels.extra[10] = juce::Colour (0xffefeae3);
    p.panels.extra[11] = juce::Colour (0xfff8f4ee);
    p.panels.extra[12] = juce::Colour (0xffe2dbd1);
    p.panels.extra[13] = atAlpha (ink, 41);
    p.panels.extra[14] = juce::Colour (0x6bffffff);
    p.panels.extra[15] = atAlpha (ink, 26);
    p.panels.extra[16] = atAlpha (ink, 112);
    // Equal to inkDeep but written as a literal, so it stays put if that seed changes.
    p.panels.extra[17] = juce::Colour (0xff1a0f12);
    p.panels.extra[18] = atAlpha (crimson, 41);
    p.panels.extra[19] = atAlpha (ink, 214);
    p.panels.extra[20] = atAlpha (ink, 46);
    p.panels.extra[21] = atAlpha (crimson, 41);
    p.panels.extra[22] = atAlpha (ink, 56);
    p.panels.extra[23] = juce::Colour (0xfff8f4ee);
    p.panels.extra[24] = juce::Colour (0xffd8d0c5);
    p.panels.extra[25] = juce::Colour (0xffbeb3a6);
    p.panels.extra[26] = atAlpha (ink, 61);
    p.panels.extra[27] = atAlpha (ink, 214);
    p.panels.extra[28] = crimson;
    p.panels.extra[29] = atAlpha (crimson, 76);
    p.panels.extra[30] = atAlpha (ink, 56);

    p.strip[0] = paperShade;
    p.strip[1] = atAlpha (ink, 46);
    p.strip[2] = atAlpha (ink, 10);
    p.strip[3] = paperStone;
    p.strip[4] = atAlpha (ink, 89);
    p.strip[5] = crimson;
    // This green and the next slot's cyan are literals outside the seeds, so a new accent leaves
    // them as they are.
    p.strip[6] = juce::Colour (0xff18b884);
    p.strip[7] = juce::Colour (0xff21b8d8);
    p.strip[8] = crimson;
    p.strip[9] = inkWarm;
    p.strip[10] = atAlpha (ink, 194);
    p.strip[11] = atAlpha (ink, 31);
    p.strip[12] = atAlpha (ink, 163);
    p.strip[13] = atAlpha (crimson, 219);
    p.strip[14] = inkWarm;
    p.strip[15] = atAlpha (paperShade, 251);
    p.strip[16] = atAlpha (ink, 46);
    p.strip[17] = atAlpha (ink, 31);
    // Another white wash, alpha 61 of 255 or about 24%; slot 21 is a little stronger at 76, about
    // 30%.
    p.strip[18] = juce::Colour (0x3dffffff);
    p.strip[19] = paperDeep;
    p.strip[20] = atAlpha (ink, 41);
    p.strip[21] = juce::Colour (0x4cffffff);
    p.strip[22] = inkWarm;
    p.strip[23] = atAlpha (ink, 46);
    p.strip[24] = atAlpha (ink, 46);
    p.strip[25] = atAlpha (ink, 89);
    p.strip[26] = paperDeep.brighter (0.02f);
    p.strip[27] = atAlpha (ink, 41);
    p.strip[28] = atAlpha (ink, 194);

    p.warm[0] = paperBright;
    p.warm[1] = paperShade;
    p.warm[2] = atAlpha (ink, 51);
    p.warm[3] = juce::Colour (0x99ffffff);
    p.warm[4] = atAlpha (ink, 46);
    p.warm[5] = paperDeep;
    p.warm[6] = paperShade;
    p.warm[7] = paperShade;
    p.warm[8] = paperDeep;
    p.warm[9] = atAlpha (ink, 41);
    p.warm[10] = atAlpha (ink, 31);
    p.warm[11] = paperDeep;
    p.warm[12] = paperBright;
    p.warm[13] = juce::Colour (0xfff0ebe5);
    p.warm[14] = atAlpha (ink, 46);
    p.warm[15] = atAlpha (ink, 28);
    p.warm[16] = atAlpha (ink, 13);
    p.warm[17] = atAlpha (ink, 76);
    // From here to slot 23 one warm ink is used at falling strengths, 199, 163, 140 and 82, around
    // the full colour in slot 19.
    p.warm[18] = atAlpha (inkWarm, 199);
    p.warm[19] = inkWarm;
    p.warm[20] = atAlpha (inkWarm, 199);
    p.warm[21] = atAlpha (inkWarm, 163);
    p.warm[22] = atAlpha (inkWarm, 140);
    p.warm[23] = atAlpha (inkWarm, 82);
    p.warm[24] = crimson;
    p.warm[25] = crimson;
    p.warm[26] = crimsonLight;
    p.warm[27] = atAlpha (crimson, 41);
    p.warm[28] = atAlpha (crimson, 18);
    p.warm[29] = paperBright;
    p.warm[30] = paper;
    p.warm[31] = paperStone;
    p.warm[32] = atAlpha (ink, 51);
    p.warm[33] = inkWarm;
    p.warm[34] = paperBright;
    p.warm[35] = atAlpha (ink, 61);
    p.warm[36] = crimson;
    p.warm[37] = inkWarm;
    p.warm[38] = juce::Colour (0xfffffdfb);
    p.warm[39] = juce::Colour (0xffd9d2c9);
    p.warm[40] = juce::Colour (0xffffffff);
    p.warm[41] = juce::Colour (0xffa59c92);
    p.warm[42] = atAlpha (ink, 76);
    p.warm[43] = atAlpha (ink, 76);
    p.warm[44] = atAlpha (ink, 31);
    p.warm[45] = crimson;
    p.warm[46] = crimsonDark;
    p.warm[47] = atAlpha (ink, 140);
    p.warm[48] = atAlpha (ink, 66);
    p.warm[49] = atAlpha (ink, 18);
    p.warm[50] = atAlpha (slate, 240);
    p.warm[51] = atAlpha (ink, 56);
    p.warm[52] = atAlpha (slate, 18);
    p.warm[53] = atAlpha (slate, 240);
    p.warm[54] = atAlpha (ink, 117);
    p.warm[55] = crimsonDeep;
    p.warm[56] = atAlpha (crimson, 26);
    p.warm[57] = paperBright;
    p.warm[58] = atAlpha (ink, 64);
    // Slots 59 to 65 are fixed colours of different hues. Slot 61 has the value of crimson, yet as
    // a literal it keeps that red when the accent changes.
    p.warm[59] = juce::Colour (0xff1f6fc6);
    p.warm[60] = juce::Colour (0xff6e6a66);
    p.warm[61] = juce::Colour (0xffc8102e);
    p.warm[62] = juce::Colour (0xff8a2bb8);
    p.warm[63] = juce::Colour (0xffb7860b);
    p.warm[64] = juce::Colour (0xff7a7570);
    p.warm[65] = juce::Colour (0xffa86a00);
    p.warm[66] = crimson;
    p.warm[67] = atAlpha (paper, 158);
    p.warm[68] = crimsonLight;
    p.warm[69] = crimsonDark;
    p.warm[70] = juce::Colour (0xff8a8078);
    // The value of inkWarm as a literal; unlike slots 33 and 37 it does not follow the seed.
    p.warm[71] = juce::Colour (0xff2a1a1a);
    p.warm[72] = ink;
    p.warm[73] = atAlpha (ink, 178);
    p.warm[74] = crimson;
    p.warm[75] = crimsonDark;
    p.warm[76] = atAlpha (inkWarm, 184);

    // This near-black recurs in slots 4 and 14, while slots 3 and 7 are pale, so the group mixes
    // dark and light grounds. The translucent paper in slots 15 and 18 would hardly show on the
    // pale ones.
    p.glow[0] = juce::Colour (0xff141014);
    p.glow[1] = juce::Colour (0x0affffff);
    p.glow[2] = atAlpha (crimson, 115);
    p.glow[3] = juce::Colour (0xfff8f5f1);
    p.glow[4] = juce::Colour (0xff141014);
    p.glow[5] = crimson;
    p.glow[6] = atAlpha (ink, 102);
    p.glow[7] = juce::Colour (0xffd8d0c6);
    p.glow[8] = juce::Colour (0xff0e0a0d);
    // Black with alpha 97 of 255, about 38%; the next slot is white at about 28%.
    p.glow[9] = juce::Colour (0x61000000);
    p.glow[10] = juce::Colour (0x47ffffff);
    p.glow[11] = atAlpha (crimson, 153);
    p.glow[12] = crimson;
    p.glow[13] = crimson;
    p.glow[14] = juce::Colour (0xff141014);
    p.glow[15] = atAlpha (paper, 46);
    p.glow[16] = atAlpha (crimson, 36);
    p.glow[17] = atAlpha (crimson, 61);
    p.glow[18] = atAlpha (paper, 178);
    p.glow[19] = atAlpha (crimson, 97);
    p.glow[20] = atAlpha (ink, 76);

    // The first two grounds are literals between paperDeep and paper in brightness, so they need a
    // look when the paper tones move.
    p.inputs[0] = juce::Colour (0xffe3ddd4);
    p.inputs[1] = juce::Colour (0xffeee8df);
    p.inputs[2] = atAlpha (ink, 46);
    p.inputs[3] = crimson;
    p.inputs[4] = inkWarm;
    p.inputs[5] = atAlpha (ink, 122);
    p.inputs[6] = crimson;
    p.inputs[7] = atAlpha (crimson, 15);
    p.inputs[8] = juce::Colour (0x6bffffff);
    p.inputs[9] = atAlpha (ink, 46);

    p.chrome.base.background = paperShade;
    p.chrome.base.backgroundDeep = paperStone;
    p.chrome.base.frame = atAlpha (ink, 89);
    p.chrome.base.grid = atAlpha (crimson, 64);
    // As in the visualizers, light outer grounds surround a nearly black inside, so the minor grid
    // lines and the text are made from paper instead of ink.
    p.chrome.base.backgroundDeepest = juce::Colour (0xff0b0508);
    p.chrome.base.fillTop = juce::Colour (0xff1a0d12);
    p.chrome.base.fillBottom = juce::Colour (0xff070406);
    p.chrome.base.gridMajor = atAlpha (crimson, 33);
    p.chrome.base.gridMinor = atAlpha (paper, 11);
    p.chrome.base.traceGlow = atAlpha (crimson, 89);
    p.chrome.base.traceWash = atAlpha (crimson, 10);
    p.chrome.base.traceFill = atAlpha (crimson, 71);
    p.chrome.base.trace = crimsonLight;
    p.chrome.base.marker = crimson;
    p.chrome.base.traceAlt = juce::Colour (0xffe04a56);
    p.chrome.base.traceAltWash = atAlpha (slate, 41);
    p.chrome.base.traceAltFill = atAlpha (slate, 56);
    p.chrome.base.shadow = atAlpha (ink, 102);
    p.chrome.base.highlight = juce::Colour (0xebffffff);
    p.chrome.base.text = atAlpha (paper, 224);

    // Slots 0 to 4 climb from nearly black to a dark plum, with red parts 7, 16, 26, 27 and 38.
    // Slots 2 and 3 are almost equal, so the visible steps lie on either side of them.
    p.chrome.extra[0] = juce::Colour (0xff070406);
    p.chrome.extra[1] = juce::Colour (0xff10090d);
    p.chrome.extra[2] = juce::Colour (0xff1a1015);
    p.chrome.extra[3] = juce::Colour (0xff1b1217);
    p.chrome.extra[4] = juce::Colour (0xff261a20);
    p.chrome.extra[5] = atAlpha (crimson, 66);
    // This slot and the next repeat backgroundDeepest and fillTop of the chrome's base, and slots
    // 29 and 30 hold the same pair once more.
    p.chrome.extra[6] = juce::Colour (0xff0b0508);
    p.chrome.extra[7] = juce::Colour (0xff1a0d12);
    // This lighter red is written out in several places: the base's traceAlt, slots 40 and 42, and
    // the washes in slots 44 and 49. Changing its hue means changing them all.
    p.chrome.extra[8] = juce::Colour (0xffe04a56);
    p.chrome.extra[9] = juce::Colour (0xffff6a72);
    p.chrome.extra[10] = crimson;
    p.chrome.extra[11] = crimsonLight;
    p.chrome.extra[12] = juce::Colour (0xff4a1419);
    // Four strengths of paper, from 235 down to 17, which only show on the dark slots above. From
    // slot 18 the grounds turn light, and the washes that go with them are ink.
    p.chrome.extra[13] = atAlpha (paper, 235);
    p.chrome.extra[14] = atAlpha (paper, 189);
    p.chrome.extra[15] = atAlpha (paper, 117);
    p.chrome.extra[16] = atAlpha (paper, 17);
    p.chrome.extra[17] = juce::Colour (0x7a000000);
    p.chrome.extra[18] = juce::Colour (0xffeee7dd);
    p.chrome.extra[19] = juce::Colour (0xffd8cec2);
    p.chrome.extra[20] = juce::Colour (0xffd3cbc2);
    p.chrome.extra[21] = juce::Colour (0xffbfb5aa);
    p.chrome.extra[22] = atAlpha (ink, 61);

    p.chrome.extraLevel = 0.45f;

    // The numbering goes on at 24; slot 23 is not written here and keeps the value it had when p
    // was made.
    p.chrome.extra[24] = juce::Colour (0xffe3dcd3);
    p.chrome.extra[25] = juce::Colour (0xffd2c9be);
    p.chrome.extra[26] = atAlpha (ink, 51);
    p.chrome.extra[27] = atAlpha (ink, 230);
    p.chrome.extra[28] = atAlpha (ink, 140);
    p.chrome.extra[29] = juce::Colour (0xff0b0508);
    p.chrome.extra[30] = juce::Colour (0xff1a0d12);
    p.chrome.extra[31] = juce::Colour (0xffd8cec2);
    // Slots 32 to 35 repeat the values of 24, 26, 27 and 28, yet they are separate entries and can
    // be changed apart.
    p.chrome.extra[32] = juce::Colour (0xffe3dcd3);
    p.chrome.extra[33] = atAlpha (ink, 51);
    p.chrome.extra[34] = atAlpha (ink, 230);
    p.chrome.extra[35] = atAlpha (ink, 140);
    p.chrome.extra[36] = atAlpha (ink, 140);
    p.chrome.extra[37] = juce::Colour (0xff0b0508);
    p.chrome.extra[38] = juce::Colour (0xff12070b);
    p.chrome.extra[39] = crimson;
    p.chrome.extra[40] = juce::Colour (0xffe04a56);
    p.chrome.extra[41] = crimson;
    p.chrome.extra[42] = juce::Colour (0xffe04a56);
    p.chrome.extra[43] = atAlpha (crimson, 46);
    p.chrome.extra[44] = atAlpha (juce::Colour (0xffe04a56), 41);
    p.chrome.extra[45] = atAlpha (crimson, 31);
    p.chrome.extra[46] = atAlpha (paper, 11);
    p.chrome.extra[47] = juce::Colour (0xebffffff);
    p.chrome.extra[48] = atAlpha (crimson, 36);
    p.chrome.extra[49] = atAlpha (juce::Colour (0xffe04a56), 46);
    p.chrome.extra[50] = crimson;
    p.chrome.extra[51] = juce::Colour (0xffc78a35);
    p.chrome.extra[52] = juce::Colour (0xffe33e4a);
    p.chrome.extra[53] = atAlpha (paper, 107);
    p.chrome.extra[54] = juce::Colour (0x6b000000);

    p.misc[0] = paperShade;
    p.misc[1] = paperStone;
    p.misc[2] = crimson;
    p.misc[3] = crimson;
    // Slot 4 is not assigned, so the index here is 5; renumbering to close the gap would shift the
    // colours that readers fetch by index.
    p.misc[5] = atAlpha (ink, 153);
    p.misc[6] = atAlpha (crimson, 64);
    p.misc[7] = inkWarm;
    p.misc[8] = atAlpha (ink, 46);
    p.misc[9] = crimson;
    p.misc[10] = paperShade;
    p.misc[11] = inkWarm;
    p.misc[12] = atAlpha (ink, 51);
    p.misc[13] = atAlpha (ink, 26);
    p.misc[14] = atAlpha (ink, 158);
    p.misc[15] = atAlpha (ink, 230);
    p.misc[16] = atAlpha (ink, 56);
    p.misc[17] = atAlpha (crimson, 191);
    p.misc[18] = atAlpha (ink, 184);

    return p;
}
} // namespace OMBRIX::UI
