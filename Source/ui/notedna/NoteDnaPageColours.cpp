/*
 * Copies the theme skin's surface and control colours into the page's own roles, and gives the two
 * alpha helpers the page's drawing is written with.
 */
#include "ui/notedna/NoteDnaPageColours.h"

namespace OMBRIX::UI
{
NoteDnaPageColours NoteDnaPageColours::fromSkin (const SkinPalette& skin)
{
    NoteDnaPageColours c;
    const auto& s = skin.surface;
    c.surface1 = s.background;
    c.surface2 = s.panel;
    c.surface3 = s.panelRaised;
    c.surface4 = s.backgroundDeep;
    // The roles and the skin use the same words differently: sheen takes the skin's hairline,
    // while line2 takes its sheen.
    c.sheen = s.hairline;
    c.whiteText = s.textStrong;
    c.softWhite = s.textSoft;
    c.line1 = s.sheenStrong;
    c.line2 = s.sheen;
    c.line3 = s.sheenFaint;
    c.overlay = s.shade;
    c.light = skin.isLight();

    const auto& chrome = skin.controls;
    c.chromeFace = chrome.fill;
    c.chromeAccent = chrome.outline;
    c.chromeShade = chrome.shadow;
    c.chromeText = chrome.text;
    c.chromeTextSoft = chrome.textSecondary;
    c.chromeTextMuted = chrome.textTertiary;
    c.chromeHighlight = chrome.fieldBackground;
    c.raisedFace = chrome.fillAlt;
    return c;
}

juce::Colour scaledAlpha (juce::Colour colour, float f)
{
    // A factor above 1 strengthens the colour until it is opaque: 0.8 times 1.5 stops at 1.
    return colour.withAlpha (juce::jlimit (0.0f, 1.0f, colour.getFloatAlpha() * f));
}

juce::Colour withAlphaOf (juce::Colour colour, float alpha)
{
    return colour.withAlpha (juce::jlimit (0.0f, 1.0f, alpha));
}
} // namespace OMBRIX::UI
