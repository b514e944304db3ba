/*
    A stress run of the Note DNA publication pool shared by the sanitizer
    builds: the message thread publishes while an "audio thread" pins the
    current table for the length of a block, reads all of it and unpins.
    Under AddressSanitizer a table freed while pinned is a use after free;
    under ThreadSanitizer a race on it is a report.
*/
#pragma once

#include <cstdint>

namespace OMBRIX::Testing
{
struct NoteDnaPublicationStressResult
{
    int published = 0;     ///< successful publications
    int saturated = 0;     ///< preparations refused because every retirement slot was pinned
    std::int64_t pins = 0; ///< blocks the reader pinned a table for
    int tornReads = 0;     ///< pinned tables whose contents were not those of one publication
};

/** Publishes publications tables while a reader pins one every block of blockSamples (at 48 kHz, without sleeping). */
NoteDnaPublicationStressResult runNoteDnaPublicationStress (int publications, int blockSamples);
} // namespace OMBRIX::Testing
