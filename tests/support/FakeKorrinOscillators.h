/*
    Two oscillators as the processor's Korrin hooks show them: a generated
    sample loaded into one changes its content hash and origin, a snapshot
    captures a root note that names the sound it was taken of, and every
    load and restore is recorded.
*/
#pragma once

#include "processor/KorrinHostCallbacks.h"

#include <utility>
#include <vector>

namespace OMBRIX::Testing
{
struct FakeOscillators
{
    juce::String origin[3], hash[3] { {}, "user-a", "user-b" };
    std::uint64_t restores = 0;
    int captures = 0;
    std::vector<int> loadedInto;
    std::vector<juce::File> loadedFiles;
    std::vector<std::pair<int, int>> restoredRootNotes; ///< osc, root note of the snapshot put back

    OMBRIX::Processor::KorrinHostCallbacks hooks()
    {
        OMBRIX::Processor::KorrinHostCallbacks h;
        h.getSampleContentHash = [this] (int osc)
        { return hash[osc]; };
        h.getSampleRestoreGeneration = [this]
        { return restores; };
        h.captureOscillatorSnapshot = [this] (int osc)
        {
            ++captures;
            ombrix::korrin::OscSnapshot s;
            s.valid = true;
            s.rootNote = hash[osc] == "user-a" ? 41 : (hash[osc] == "user-b" ? 42 : 99);
            return s;
        };
        h.restoreOscillatorSnapshot = [this] (int osc, const ombrix::korrin::OscSnapshot& s)
        { restoredRootNotes.emplace_back (osc, s.rootNote); };
        h.loadGeneratedSample = [this] (int osc, const juce::File& file, int, const juce::String& text, bool)
        {
            loadedInto.push_back (osc);
            loadedFiles.push_back (file);
            origin[osc] = text;
            hash[osc] = file.getFileName();
        };
        h.getSampleProvenance = [this] (int osc)
        { return origin[osc]; };
        return h;
    }
};

} // namespace OMBRIX::Testing
