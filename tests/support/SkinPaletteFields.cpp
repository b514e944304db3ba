/*
 * Flattens a palette into pairs of a dotted path and a text value, and checks such pairs against a
 * golden table. A Writer carries the path prefix and a reference to one shared list, which
 * skinFields fills section by section through the write overloads. Golden values are brought into
 * the same text form as the fields, in lower case and with plain numbers put through the same
 * formatter, so comparing strings is enough. The list keeps the order of writing; fieldsMatch
 * turns it into a map for lookup by path.
 */
#include "support/SkinPaletteFields.h"

#include <cstdio>

namespace OMBRIX::Testing
{
namespace
{
// The alpha is included, so opaque red reads "#ffff0000" and two colours that differ only in alpha
// count as different. Lower case matches what parseGolden makes of its values.
std::string text (juce::Colour c)
{
    return "#" + c.toDisplayString (true).toLowerCase().toStdString();
}

std::string text (double value)
{
    // The %g form keeps six significant digits and drops trailing zeros, so 1.0 gives "1". Values
    // that differ only beyond those digits compare as equal. Its longest output fits easily in 32
    // characters.
    char buffer[32];
    std::snprintf (buffer, sizeof (buffer), "%g", value);
    return buffer;
}

// Widening 0.1f to double gives about 0.1000000015, which the six digits of the double version
// still print as "0.1".
std::string text (float value)
{
    return text ((double) value);
}

std::string text (int value)
{
    return std::to_string (value);
}

// The list is held by reference, so every Writer derived from another appends to the same list,
// which must outlive them all.
struct Writer
{
    FieldList& out;
    std::string prefix;

    // The field's type picks the text overload, so a new kind of field needs an overload that
    // suits it.
    template <typename T>
    void operator() (const char* name, const T& value) const
    {
        out.emplace_back (prefix + name, text (value));
    }

    // Writes one entry per element, with the index in the path, such as "scope.extra[0]" for a
    // list named "extra" under the prefix "scope.".
    template <size_t N>
    void list (const char* name, const UI::ColourList<N>& colours) const
    {
        for (size_t i = 0; i < N; ++i)
            out.emplace_back (prefix + name + "[" + std::to_string (i) + "]", text (colours[i]));
    }

    // Returns a new Writer and leaves this one unchanged. Calls chain: in ("scope").in ("base") on
    // an empty prefix gives "scope.base.", so a field is then written as "scope.base.background".
    Writer in (const char* name) const { return { out, prefix + name + "." }; }
};

// The names given in these overloads become part of the paths that golden tables use as keys.
// Renaming one here makes an old golden line fail with "no such field".
void write (const Writer& w, const UI::SurfaceColours& s)
{
    w ("background", s.background), w ("panel", s.panel), w ("panelRaised", s.panelRaised), w ("backgroundDeep", s.backgroundDeep);
    w ("hairline", s.hairline), w ("outline", s.outline), w ("textStrong", s.textStrong), w ("textSoft", s.textSoft);
    w ("shadow", s.shadow), w ("sheenStrong", s.sheenStrong), w ("sheen", s.sheen), w ("sheenFaint", s.sheenFaint), w ("shade", s.shade);
    w ("tone", s.tone);
}

void write (const Writer& w, const UI::ControlColours& c)
{
    w ("fill", c.fill), w ("outline", c.outline), w ("shadow", c.shadow), w ("thumb", c.thumb), w ("text", c.text);
    w ("textSecondary", c.textSecondary), w ("textTertiary", c.textTertiary), w ("fieldBackground", c.fieldBackground);
    w ("fieldOutline", c.fieldOutline), w ("fillAlt", c.fillAlt), w ("accentWash", c.accentWash), w ("accent", c.accent);
}

void write (const Writer& w, const UI::VisualizerPalette& v)
{
    w ("style", v.style), w ("background", v.background), w ("backgroundDeep", v.backgroundDeep), w ("frame", v.frame);
    w ("grid", v.grid), w ("backgroundDeepest", v.backgroundDeepest), w ("fillTop", v.fillTop), w ("fillBottom", v.fillBottom);
    w ("gridMajor", v.gridMajor), w ("gridMinor", v.gridMinor), w ("traceGlow", v.traceGlow), w ("traceWash", v.traceWash);
    w ("traceFill", v.traceFill), w ("trace", v.trace), w ("marker", v.marker), w ("traceAlt", v.traceAlt);
    w ("traceAltWash", v.traceAltWash), w ("traceAltFill", v.traceAltFill), w ("shadow", v.shadow), w ("highlight", v.highlight);
    w ("text", v.text);
}

void write (const Writer& w, const UI::AccentColourSet& a)
{
    w ("primary", a.primary), w ("secondary", a.secondary), w ("light", a.light), w ("lightSoft", a.lightSoft);
    w ("primaryHalf", a.primaryHalf), w ("shadow", a.shadow), w ("primaryGlow", a.primaryGlow), w ("secondaryGlow", a.secondaryGlow);
}

void write (const Writer& w, const UI::GlassColours& g)
{
    w ("background", g.background), w ("shadow", g.shadow), w ("level1", g.level1), w ("level2", g.level2);
    w ("level3", g.level3), w ("level4", g.level4);
}

// Takes any section with a colours list. The section's own name carries the index, so the path is
// "deck[0]" and not "deck.colours[0]".
template <typename Indexed>
void writeIndexed (const Writer& w, const char* name, const Indexed& section)
{
    w.list (name, section.colours);
}
} // namespace

// Fields are listed by hand, so a member added to the palette has to be added here too. Until then
// neither fieldsMatch nor sameSkin can notice a difference in it.
FieldList skinFields (const UI::SkinPalette& p)
{
    FieldList out;
    const Writer w { out, "" };

    write (w.in ("surface"), p.surface);
    {
        const auto l = w.in ("list");
        l ("background", p.list.background), l ("text", p.list.text), l ("textDim", p.list.textDim);
        l ("highlight", p.list.highlight), l ("control", p.list.control);
    }
    {
        const auto m = w.in ("menu");
        m ("background", p.menu.background), m ("highlightedBackground", p.menu.highlightedBackground), m ("text", p.menu.text);
        m ("highlightedText", p.menu.highlightedText), m ("separator", p.menu.separator), m ("headerText", p.menu.headerText);
        m ("accent", p.menu.accent);
    }
    write (w.in ("controls"), p.controls);
    write (w.in ("visualizer"), p.visualizer);
    write (w.in ("scope").in ("base"), p.scope.base);
    w.in ("scope").list ("extra", p.scope.extra);
    writeIndexed (w, "deck", p.deck);
    write (w.in ("accents"), p.accents);
    writeIndexed (w, "wave", p.wave);
    {
        const auto f = w.in ("forge");
        write (f.in ("surface"), p.forge.surface);
        write (f.in ("controls"), p.forge.controls);
        write (f.in ("visualizer"), p.forge.visualizer);
        f.list ("padColours", p.forge.padColours);
        // Here the index belongs inside the prefix, before the dot, as in "forge.parents[0].". The
        // Writer is built directly and not from f, which is why the prefix spells out "forge." as
        // well.
        for (size_t k = 0; k < p.forge.parents.size(); ++k)
            write ({ out, "forge.parents[" + std::to_string (k) + "]." }, p.forge.parents[k]);
        f.list ("extra", p.forge.extra);
    }
    write (w.in ("panels").in ("surface"), p.panels.surface);
    w.in ("panels").list ("extra", p.panels.extra);
    writeIndexed (w, "strip", p.strip);
    writeIndexed (w, "tabs", p.tabs);
    writeIndexed (w, "warm", p.warm);
    // Written without the Writer because a bool would be promoted to int and come out as "1" or
    // "0", which would not match the word "true" or "false" in a golden table.
    out.emplace_back ("glowOnLight", p.glowOnLight ? "true" : "false");
    writeIndexed (w, "glow", p.glow);
    {
        const auto g = w.in ("graph");
        g ("background", p.graph.background), g ("backgroundDeep", p.graph.backgroundDeep), g ("grid", p.graph.grid);
        g ("gridFaint", p.graph.gridFaint), g ("lineGlow", p.graph.lineGlow), g ("lineWash", p.graph.lineWash);
        g ("lineFill", p.graph.lineFill), g ("secondaryLine", p.graph.secondaryLine), g ("primaryLine", p.graph.primaryLine);
        g ("label", p.graph.label), g ("labelStrong", p.graph.labelStrong), g ("shadow", p.graph.shadow);
        g ("lineWidth", p.graph.lineWidth), g ("secondaryLineWidth", p.graph.secondaryLineWidth);
    }
    writeIndexed (w, "inputs", p.inputs);
    write (w.in ("chrome").in ("base"), p.chrome.base);
    // Entry 23 takes its text from extraLevel, and extra[23] itself is not written; every other
    // entry is the colour at its index.
    for (size_t i = 0; i < p.chrome.extra.size(); ++i)
        out.emplace_back ("chrome.extra[" + std::to_string (i) + "]", i == 23 ? text (p.chrome.extraLevel) : text (p.chrome.extra[i]));
    write (w.in ("glass1"), p.glass1);
    write (w.in ("glass2"), p.glass2);
    write (w.in ("glass3"), p.glass3);
    write (w.in ("glass4"), p.glass4);
    {
        const auto c = w.in ("compass");
        c ("primary", p.compass.primary), c ("primaryLight", p.compass.primaryLight), c ("needle", p.compass.needle);
        c ("secondary", p.compass.secondary);
    }
    {
        const auto s = w.in ("status");
        s ("ok", p.status.ok), s ("warning", p.status.warning), s ("error", p.status.error), s ("info", p.status.info);
        s ("neutral", p.status.neutral), s ("text", p.status.text);
    }
    writeIndexed (w, "misc", p.misc);
    writeIndexed (w, "arpColours", p.arpColours);
    return out;
}

// These paths have no section prefix, so a golden table for them uses bare names such as "accent".
FieldList baseRoles (const UI::ThemeBasePalette& b)
{
    FieldList out;
    const Writer w { out, "" };
    w ("accent", b.accent), w ("background", b.background), w ("panel", b.panel), w ("control", b.control);
    w ("fieldBackground", b.fieldBackground), w ("text", b.text), w ("titleText", b.titleText), w ("outline", b.outline);
    w ("thumb", b.thumb), w ("accentBright", b.accentBright), w ("overlayFaint", b.overlayFaint), w ("highlight", b.highlight);
    w ("glow", b.glow), w ("textSecondary", b.textSecondary), w ("textMuted", b.textMuted), w ("secondaryAccent", b.secondaryAccent);
    w ("secondaryAccentSoft", b.secondaryAccentSoft), w ("accentAlt", b.accentAlt), w ("alert", b.alert), w ("textDim", b.textDim);
    w ("separator", b.separator), w ("accentLight", b.accentLight), w ("series1", b.series1), w ("series2", b.series2);
    w ("series3", b.series3), w ("series4", b.series4);
    return out;
}

// Reads one field per line, the path up to the first space and the value after it:
// "graph.lineWidth 1.50" becomes the key "graph.lineWidth" with the value "1.5". If a path appears
// twice, the later line wins.
std::map<std::string, std::string> parseGolden (const char* golden)
{
    std::map<std::string, std::string> table;
    for (auto line : juce::StringArray::fromLines (golden))
    {
        line = line.trim();
        // A leading # marks a comment. Colours start with # too, but they follow a path and so
        // never begin a line.
        if (line.isEmpty() || line.startsWith ("#") || line.startsWith ("//"))
            continue;
        auto value = line.fromFirstOccurrenceOf (" ", false, false).trim().toLowerCase();
        // Numbers are compared as numbers: "1.0" and "1" are the same level.
        const bool numeric = value.containsOnly ("0123456789.-") && value.isNotEmpty();
        // The check for an empty value matters because containsOnly accepts an empty string, and a
        // path without a value would otherwise turn into "0". A number with an exponent, such as
        // "1e-05", is not taken as numeric and stays as text, so it has to be written just as %g
        // prints it.
        table[line.upToFirstOccurrenceOf (" ", false, false).toStdString()] = numeric ? text (value.getDoubleValue()) : value.toStdString();
    }
    return table;
}

::testing::AssertionResult fieldsMatch (const FieldList& fields, const std::map<std::string, std::string>& golden)
{
    std::map<std::string, std::string> actual (fields.begin(), fields.end());
    std::string differences;
    // Only the golden table's paths are checked. It may cover part of the fields, fields it leaves
    // out are not reported, and an empty table matches anything. Differences are gathered rather
    // than stopping at the first, so one failure shows them all.
    for (const auto& [path, expected] : golden)
    {
        const auto found = actual.find (path);
        if (found == actual.end())
            differences += "\n  " + path + ": no such field";
        else if (found->second != expected)
            differences += "\n  " + path + ": " + found->second + ", expected " + expected;
    }
    if (differences.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "fields differ:" << differences;
}

::testing::AssertionResult sameSkin (const UI::SkinPalette& a, const UI::SkinPalette& b)
{
    // Kept in a variable because begin and end must come from the same list; two calls to
    // skinFields would give iterators into two different ones.
    const auto fieldsOfB = skinFields (b);
    // The second palette plays the golden part, so in a failure message its values are the
    // expected ones. Numbers are equal here when their printed six digits agree.
    return fieldsMatch (skinFields (a), std::map<std::string, std::string> (fieldsOfB.begin(), fieldsOfB.end()));
}
} // namespace OMBRIX::Testing
