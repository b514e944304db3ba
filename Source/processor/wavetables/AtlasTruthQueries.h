/*
    What the atlas asks of a preview before it decides how to draw it: the
    kind of truth it carries, whether its structure profile is current, the
    two showcase tests of that profile and the two eligibility tests of the
    preview. All are side-effect-free tests of the record.
*/
#pragma once

#include "processor/wavetables/WavetableAtlasPreview.h"

namespace OMBRIX::Processor
{
/** 0 empty, 1 real, 2 analytic: the preview's truth when it has one, else 2 or 1 for a preview that
    validates (by its analytic frames flag), else 0. */
int atlasTruthKind (const WavetablePreview& preview) noexcept;

/** A real, fresh, in-context preview whose usable profile was computed for its own revision. */
bool hasCurrentStructureProfile (const WavetablePreview& preview) noexcept;

/** A current HeroSmooth profile with confidence and shell worthiness enough, or a smooth enough
    HeroSmooth or Structured one; never in low cadence. */
bool passesHeroShowcaseTest (const WavetablePreview& preview, bool lowCadence) noexcept;

/** A current, confident Structured profile of bounded texture and jitter; never in low cadence. */
bool passesStructuredShowcaseTest (const WavetablePreview& preview, bool lowCadence) noexcept;

/** A valid, fresh, in-context real stack of several consistent frames, trusted at 0.6 or more: one the
    atlas may draw as a shell. */
bool isAtlasPreviewEligible (const WavetablePreview& preview) noexcept;

/** A valid, consistent real stack of several frames with a selected current frame inside it. */
bool isPreviewFrameSelectable (const WavetablePreview& preview) noexcept;
} // namespace OMBRIX::Processor
