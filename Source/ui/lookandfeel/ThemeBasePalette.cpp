/*
 * Turns a theme number into its base colours: one function picks a row of a constant table, the
 * other copies that row into named fields. Values are tied to fields by position alone, so the
 * order within the rows and the indexes in the builder must change together. No state is kept, and
 * each call returns a fresh value.
 */
#include "ui/lookandfeel/ThemeBasePalette.h"

#include <array>

namespace OMBRIX::UI
{
namespace
{
using RoleValues = std::array<juce::uint32, 26>;

// The binding colours of each palette, roles in order. Most are the theme's accent and
// background put through JUCE's colour operations (palette 0: panel is the background
// brighter by 0.06, text the accent at alpha 0.85, ...); they are kept as the literals
// those operations give, so that no rounding of a later JUCE can move a theme.
// Palette 3's secondary accents (roles 15 and 16) are its accent at alphas 0.8 and 0.3,
// without the saturation change its siblings apply.
constexpr std::array<RoleValues, 8> kPalettes { {
    // palette 0
    { { 0xffd86a00, 0xff12141a, 0xff1f2126, 0xff242629, 0xff27292e, 0xd9d86a00, 0xe6d86a00, 0x80d86a00, 0xffd86a00, 0xfff07500, 0x0fffffff, 0xffffb800, 0x66d86a00, 0xb2ffffff, 0x4cffffff, 0xccd8802b, 0x4cd89656, 0xb220a0e0, 0xb2e02050, 0x99ffffff, 0x26ffffff, 0xe6ffcb99, 0xff40c0ff, 0xff50e080, 0xffffb040, 0xfff060b0 } },
    // palette 1
    { { 0xffff8c00, 0xff10122a, 0xff212339, 0xff242629, 0xff0d2c54, 0xd9ffffff, 0xffffffff, 0x80ff8c00, 0xffff8c00, 0xffff8c00, 0x14ffffff, 0xffffc700, 0x66ff8c00, 0xb2ffffff, 0x4cffffff, 0xccffae4c, 0x4cffc680, 0xb220a0e0, 0xb2e02050, 0x99ffffff, 0x26ffffff, 0xe6ffd199, 0xff40c0ff, 0xff50e080, 0xffffb040, 0xfff060b0 } },
    // palette 3
    { { 0xffe0b853, 0xff0a0a0a, 0xff151515, 0xff2a2a2a, 0xff202020, 0xd9e0b853, 0xe6e0b853, 0x80e0b853, 0xffe0b853, 0xffe0b853, 0x1affffff, 0xffffdf80, 0x4ce0b853, 0x99ffffff, 0x40ffffff, 0xcce0b853, 0x4ce0b853, 0xb280c8ff, 0xb2ff80a0, 0x99f7edd4, 0x26f7edd4, 0xe6f7edd4, 0xff60b0ff, 0xff70e090, 0xffffc060, 0xfff080c0 } },
    // palette 4
    { { 0xff38c7e6, 0xff0e141a, 0xff161f28, 0xff1e2a36, 0xff0a0f14, 0xffeaf2f6, 0xff9fd8e8, 0x8038c7e6, 0xff38c7e6, 0xff38c7e6, 0x0fffffff, 0xff7fe3f5, 0x6638c7e6, 0xb3ffffff, 0x4dffffff, 0xcc2ec5e6, 0x4c5ccde6, 0xcc8ab0c8, 0xcce07a9a, 0x99ffffff, 0x26ffffff, 0xe67fe3f5, 0xff40c0ff, 0xff50e080, 0xffffb040, 0xfff060b0 } },
    // palette 5
    { { 0xffb36be0, 0xff15101d, 0xff1e1729, 0xff281e36, 0xff0f0b16, 0xfff0eaf6, 0xffcba6e6, 0x80b36be0, 0xffb36be0, 0xffb36be0, 0x0fffffff, 0xffd3a6f0, 0x66e6b45c, 0xb3ffffff, 0x4dffffff, 0xcce6b45c, 0x4ce6b45c, 0xccb36be0, 0xcce6b45c, 0x99ffffff, 0x26ffffff, 0xe6d3a6f0, 0xff40c0ff, 0xff50e080, 0xffffb040, 0xfff060b0 } },
    // palette 6
    { { 0xffb87333, 0xff121416, 0xff181a1d, 0xff22252a, 0xff090b0d, 0xffe8e5df, 0xffd0c4a8, 0x66b87333, 0xffb87333, 0xffb87333, 0x0fffffff, 0xffd89352, 0x663ee0a8, 0xb3ffffff, 0x4dffffff, 0xcc22e09e, 0x4c5ae0b2, 0xccb87333, 0xcce05a8c, 0x99ffffff, 0x26ffffff, 0xe67ff0c8, 0xff40c0ff, 0xff50e080, 0xffffb040, 0xfff060b0 } },
    // palette 7
    { { 0xffd97a28, 0xff05090e, 0xff0b1320, 0xff131f30, 0xff02060b, 0xffeaf1f7, 0xffd8924a, 0x66325a7d, 0xff55d2ff, 0xffd97a28, 0x0fffffff, 0xfff0a249, 0x6655d2ff, 0xb3ffffff, 0x4dffffff, 0xcc55d2ff, 0x4d55d2ff, 0xcc325a7d, 0xccd97a28, 0x99ffffff, 0x26ffffff, 0xe6c3f3ff, 0xff40c8ff, 0xff50e080, 0xffffb040, 0xfff060b0 } },
    // palette 8
    { { 0xffc8102e, 0xfff5f2ee, 0xffeae5de, 0xffd2cac0, 0xfffcf8f4, 0xff2a1a1a, 0xff5c1010, 0x8cc8102e, 0xffc8102e, 0xffc8102e, 0x0f1a1216, 0xffe54360, 0x66c8102e, 0xb21a1216, 0x4c1a1216, 0xd9c8102e, 0x4cc8102e, 0xcc5c7090, 0xcc8a0a20, 0x991a1216, 0x261a1216, 0xe6e54360, 0xff2080c0, 0xff308050, 0xffc07020, 0xffb02080 } },
} };

// Rows follow the theme numbers with 2 left out, so from 3 on the row is the number less one:
// blackAndGold is 3 and reads row 2, the one marked palette 3. A new theme needs both a row and a
// case here; without the case it gets row 0.
int tableIndexOf (ThemeID id)
{
    switch (id)
    {
        case ThemeID::classic: return 1;
        case ThemeID::blackAndGold: return 2;
        case ThemeID::arcticIon: return 3;
        case ThemeID::nocturneAmethyst: return 4;
        case ThemeID::pro: return 5;
        case ThemeID::cobalt: return 6;
        case ThemeID::albino: return 7;
        case ThemeID::black:
        case ThemeID::legacyBlack:
        default: return 0;
    }
}
} // namespace

ThemeBasePalette buildThemeBasePalette (ThemeID id)
{
    // tableIndexOf gives 0 to 7 for any number, even one cast from an unknown int, so the lookup
    // stays inside the eight rows.
    const auto& v = kPalettes[(size_t) tableIndexOf (id)];
    // The role is not range-checked: it must be 0 to 25.
    const auto c = [&v] (int role)
    { return juce::Colour (v[(size_t) role]); };

    // Starts with every role transparent black, so one left unassigned below would draw nothing.
    ThemeBasePalette p;
    p.accent = c (0);
    // Not always darker than the text: palette 8 sets dark text (0xff2a1a1a) on a light background
    // (0xfff5f2ee).
    p.background = c (1);
    p.panel = c (2);
    p.control = c (3);
    p.fieldBackground = c (4);
    p.text = c (5);
    p.titleText = c (6);
    p.outline = c (7);
    // Equals the accent in every palette but 7, which has 0xff55d2ff here against an accent of
    // 0xffd97a28.
    p.thumb = c (8);
    p.accentBright = c (9);
    p.overlayFaint = c (10);
    p.highlight = c (11);
    p.glow = c (12);
    p.textSecondary = c (13);
    p.textMuted = c (14);
    p.secondaryAccent = c (15);
    p.secondaryAccentSoft = c (16);
    p.accentAlt = c (17);
    p.alert = c (18);
    // In each row this and the separator share one RGB value and differ in alpha: 0x99 (0.6)
    // against 0x26 (about 0.15).
    p.textDim = c (19);
    p.separator = c (20);
    p.accentLight = c (21);
    // The series colours are opaque in every row. Palettes 0, 1, 4, 5 and 6 share one set, 7
    // changes only the first colour, and 3 and 8 have sets of their own.
    p.series1 = c (22);
    p.series2 = c (23);
    p.series3 = c (24);
    p.series4 = c (25);
    return p;
}
} // namespace OMBRIX::UI
