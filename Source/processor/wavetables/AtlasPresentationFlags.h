/*
    AtlasPresentationFlags: the ten presentation switches of the wavetable
    atlas, all derived from one presentation level. Levels 1 to 8 turn the
    switches on step by step; any other level (0 included) gives the flags
    of level 4 while the views name it like level 8.
*/
#pragma once

namespace OMBRIX::Processor
{
struct AtlasPresentationFlags
{
    bool cameraV2 = false;
    bool cameraFit = false;
    bool cameraPoseTuning = false;
    bool cameraScaleTuning = false;
    bool stableFallbackRevision = false; ///< an unchanged display frame keeps its fallback revision
    bool costInstrumentation = false;
    bool materialV2 = false;
    bool sculptedFallback = false;
    bool frontLite = false;
    bool runtimeOwnership = false; ///< the atlas owns the oscillator's view
};

/** The switches of presentation level. */
AtlasPresentationFlags atlasPresentationFlags (int level) noexcept;

/** The stage name the atlas views show for presentation level. */
const char* atlasPresentationStageName (int level) noexcept;
} // namespace OMBRIX::Processor
