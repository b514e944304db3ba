// The MSEG shape publication; see MsegShapePublication.h.
#include "engine/voice/MsegShapePublication.h"

#include <algorithm>

namespace OMBRIX::Voice
{
namespace
{
bool isEnvelopeIndex (int envelope) noexcept
{
    return envelope >= 0 && envelope < kNumVoiceEnvelopes;
}
} // namespace

MsegShapePublication::~MsegShapePublication()
{
    for (auto& pointer : current)
        pointer.store (nullptr);
}

void MsegShapePublication::publish (int envelope, Points points, Shapes shapes)
{
    if (! isEnvelopeIndex (envelope))
        return;

    auto publication = std::make_unique<Publication>();
    publication->points = std::move (points);
    publication->shapes = std::move (shapes);
    publication->playable = publication->points != nullptr && publication->shapes != nullptr
                            && ! publication->points->empty();

    if (publication->playable)
        publication->shape = Envelopes::makeMsegShape (*publication->points, *publication->shapes, {});

    const std::lock_guard<std::mutex> writer (writerMutex);

    // One store makes the pair current; the previous publication keeps its
    // memory until the voices that pinned it let go.
    auto& owner = owners[(size_t) envelope];
    current[(size_t) envelope].store (publication.get());

    if (owner != nullptr)
        retired.push_back (std::move (owner));

    owner = std::move (publication);
    freeUnpinned();
}

const MsegShapePublication::Publication* MsegShapePublication::pin (int envelope) const noexcept
{
    if (! isEnvelopeIndex (envelope))
        return nullptr;

    // The reader count covers the gap between the load and the pin, so the
    // collector never frees a publication a reader has loaded but not pinned.
    readerCount.fetch_add (1);
    const auto* publication = current[(size_t) envelope].load();

    if (publication != nullptr)
        publication->pinCount.fetch_add (1);

    readerCount.fetch_sub (1);
    return publication;
}

bool MsegShapePublication::isCurrent (int envelope, const Publication* pinned) const noexcept
{
    if (! isEnvelopeIndex (envelope))
        return pinned == nullptr;

    return current[(size_t) envelope].load() == pinned;
}

void MsegShapePublication::unpin (const Publication* publication) noexcept
{
    if (publication != nullptr)
        publication->pinCount.fetch_sub (1);
}

void MsegShapePublication::collectRetired()
{
    const std::lock_guard<std::mutex> writer (writerMutex);
    freeUnpinned();
}

int MsegShapePublication::getNumRetired()
{
    const std::lock_guard<std::mutex> writer (writerMutex);
    return (int) retired.size();
}

void MsegShapePublication::freeUnpinned()
{
    if (readerCount.load() != 0)
        return;

    retired.erase (std::remove_if (retired.begin(), retired.end(),
                                   [] (const std::unique_ptr<Publication>& p)
                                   { return p->pinCount.load() == 0; }),
                   retired.end());
}
} // namespace OMBRIX::Voice
