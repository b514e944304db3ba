/*
 * Derives the whole material from its inputs alone, with no state kept between calls. The case
 * flags and the showcase condition are settled first, then the colours and targets are picked by
 * chains of conditions in which the first match wins. The order of the cases differs from chain to
 * chain, so it is part of the result. Low cadence trims three of the targets at the very end.
 */
#include "ui/atlas/AtlasMaterial.h"

#include "ui/atlas/AtlasPresentationPolicy.h"

namespace ombrix::ui
{
namespace
{
const juce::Colour nearWhite { 0xfff4f7fcu };
const juce::Colour coolGrey { 0xffb0bac8u };
const juce::Colour slate { 0xff96a6bcu };

/** The cases the rows of the material choose between. */
struct CaseFlags
{
    // The flags can overlap: estimated data of class 3 is both analytic and heavy. They are filled
    // by position in resolveAtlasMaterial, so their order matters.
    bool empty, analytic, heavy, prism;
};
} // namespace

AtlasMaterial resolveAtlasMaterial (const AtlasMaterialInputs& in)
{
    const CaseFlags c {
        in.truthKind == 0 || in.family == (int) AtlasPresentationFamily::EmptyState,
        in.truthKind == 2 || in.family == (int) AtlasPresentationFamily::FallbackPrepared,
        in.structureClass == 2 || in.structureClass == 3,
        in.presentationHost == 1,
    };
    // A showcase is ignored for estimated or empty data, so in the chains below showcase can
    // coincide with heavy but not with analytic or empty.
    const bool showcase = in.showcaseActive && ! c.analytic && ! c.empty;
    const auto& primary = in.primaryColour;
    const auto& secondary = in.secondaryColour;
    const auto& background = in.backgroundColour;

    AtlasMaterial m;
    // The two mixes multiply: for opaque colours about 0.78 * 0.42, or 33 percent, of the primary
    // colour is left, and grey dominates.
    m.estimateColour = primary.interpolatedWith (background, 0.22f).interpolatedWith (coolGrey, 0.58f);
    m.emptyColour = background.interpolatedWith (slate, 0.1f).brighter (0.04f);
    if (c.empty)
        m.traceColour = m.emptyColour.interpolatedWith (primary, 0.06f);
    else if (c.analytic)
        m.traceColour = m.estimateColour.interpolatedWith (primary, 0.16f);
    else if (c.heavy)
        m.traceColour = primary.interpolatedWith (background, 0.08f);
    else
        m.traceColour = primary;

    if (c.analytic)
        m.accentColour = secondary.interpolatedWith (coolGrey, 0.3f).interpolatedWith (slate, 0.08f);
    else if (c.heavy)
        m.accentColour = secondary.interpolatedWith (nearWhite, 0.04f);
    else
        m.accentColour = secondary;

    m.inkColour = nearWhite;
    m.stageColour = background.interpolatedWith (slate, c.prism ? 0.05f : 0.03f);
    // The dense colours test the class itself instead of the heavy flag, because classes 2 and 3
    // get different shares.
    m.denseTraceColour = primary.interpolatedWith (background.interpolatedWith (slate, 0.26f),
                                                   in.structureClass == 2 ? 0.2f : 0.1f);
    m.denseAccentColour = secondary.interpolatedWith (nearWhite, in.structureClass == 3 ? 0.12f : 0.05f);

    // Heavy is tested before analytic here but after it in stackStrokeScale. Estimated class 3
    // data thus gets a lift of 1.38 together with a stroke scale of 0.74.
    m.activeSliceLift = c.empty ? 1.06f : showcase ? 1.54f
                                      : c.heavy    ? 1.38f
                                      : c.analytic ? 1.24f
                                                   : 1.22f;
    m.stackStrokeScale = c.analytic ? 0.74f : c.heavy ? 0.78f
                                          : showcase  ? 0.84f
                                                      : 0.82f;
    m.shellOpacityTarget = (c.empty || c.analytic) ? 0.0f : showcase ? (in.showcaseTier == 2 ? 0.76f : 0.5f)
                                                                     : 0.08f;
    // The class decides before the analytic case, so estimated data of class 2 gets 0.78 and not
    // 0.2.
    m.densityTarget = in.structureClass == 2 ? 0.78f : in.structureClass == 3 ? 0.86f
                                                   : c.analytic               ? 0.2f
                                                                              : 0.0f;
    m.atmosphereTarget = c.empty ? 0.0f : c.analytic ? 0.04f
                                      : showcase     ? 0.12f
                                                     : 0.06f;
    m.captionAlpha = (c.empty || c.analytic) ? 1.0f : (in.sourceValid && in.fresh) ? 0.9f
                                                                                   : 1.0f;
    m.emphasisTarget = c.empty ? 1.1f : showcase ? 1.4f
                                    : c.heavy    ? 1.34f
                                    : c.analytic ? 1.24f
                                                 : 1.16f;
    m.depthTarget = c.analytic ? 0.26f : c.heavy ? 0.34f
                                     : showcase  ? 0.42f
                                                 : 0.4f;
    m.glowTarget = c.empty ? 1.1f : c.analytic ? 1.22f
                                : showcase     ? 1.34f
                                : c.heavy      ? 1.28f
                                               : 1.16f;
    m.edgeTarget = c.heavy ? 0.62f : showcase ? 0.72f
                                 : c.analytic ? 0.38f
                                              : 0.54f;
    m.prismBackdrop = c.prism && ! c.empty;
    m.motionTarget = c.heavy ? 0.2f : showcase ? 0.28f
                                               : 0.18f;
    m.cameraFitScale = c.prism ? 0.92f : 1.0f;
    m.showcaseOn = showcase;
    m.captionFontSize = c.prism ? 9.4f : 9.0f;
    // Runs opposite to captionAlpha: valid, fresh data that is not estimated gets the fainter
    // underline, other data the stronger one.
    m.underlineAlpha = (! c.analytic && in.sourceValid && in.fresh) ? 0.2f : 0.34f;
    m.awaitingFontSize = c.prism ? 10.4f : 10.0f;
    // hostScales is read by index: 0 scales the framing, 1 the sway and 3 the shell opacity.
    m.cameraFramingScale = c.prism ? in.hostScales[0] : in.hostScales[0] * 0.99f;
    m.cameraMotionScale = c.prism ? 1.04f : 1.0f;
    m.cameraSwayScale = c.prism ? in.hostScales[1] * 1.03f : in.hostScales[1];
    m.atmosphereScale = c.prism ? 1.04f : 1.0f;
    m.shellOpacityScale = in.hostScales[3] * (showcase ? 1.02f : 1.0f);
    m.glowScale = c.prism ? 1.08f : 1.04f;
    // The word follows truthKind alone, and a value other than 1 or 2 reads as no data.
    m.badgeWord = in.truthKind == 1 ? "WT REAL" : in.truthKind == 2 ? "WT ESTIMATED"
                                                                    : "WT NO DATA";

    if (in.lowCadence)
    {
        // Scales whatever the chains chose, so it must stay below them: a showcase atmosphere of
        // 0.12 becomes about 0.094.
        m.atmosphereTarget *= 0.78f;
        m.shellOpacityTarget *= 0.9f;
        m.edgeTarget *= 0.9f;
    }
    return m;
}
} // namespace ombrix::ui
