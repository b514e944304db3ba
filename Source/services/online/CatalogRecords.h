/*
    The online library's records and how they travel: the list question
    (ListQuery) as a query string below "/presets", and the JSON replies
    turned into plain values (PresetItem for a list row, DetailResponse
    for an item's details with its delivery and package blocks,
    CatalogListPage for a page). Parsing never fails: a missing or null
    key gives the field's default, values of another type are converted
    as the readers below say, and unknown keys are ignored. The replies
    come from a server and are read as untrusted.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace ombrix::online
{
struct ListQuery
{
    int page = 1;
    int perPage = 24;
    juce::String q, source, assetClass, genre, tag, orderBy, order, hasPreview;
};

struct PresetItem
{
    enum class PreviewStatus
    {
        missing = 0,
        pending = 1,
        ready = 2,
        unrecognised = 3
    };

    int id = 0;
    juce::String slug, title, excerpt, source, creator, author, assetClass;
    juce::StringArray genres, tags;
    PreviewStatus previewStatus = PreviewStatus::unrecognised;
    juce::String previewUrl;
    int previewLengthMs = 0;
    juce::String artworkUrl;    ///< "artwork" object, "url": the item's image on the service
    juce::String artworkSha256; ///< "artwork" object, "sha256": its hash, when the service gives one
    juce::String selfLink, webLink, updatedAt;
};

struct CatalogDelivery
{
    bool available = false;
    bool availableKnown = false; ///< the reply carried a non-null "available"
    juce::String reason, packageId, presetId, sha256;
    juce::int64 sizeBytes = 0;
    juce::String version;
};

struct CatalogPackage
{
    juce::String packageId;
    int packageSchemaVersion = 0;
    juce::String validationStatus, policyVersion, ombrixVersionMin;
};

struct DetailResponse : PresetItem
{
    juce::String description; ///< the excerpt when the reply has none
    CatalogDelivery delivery;
    CatalogPackage package;
};

struct CatalogPageMeta
{
    int page = 1, perPage = 12, total = 0, totalPages = 0;
};

struct CatalogListPage
{
    std::vector<PresetItem> items;
    CatalogPageMeta meta;
    juce::String next, prev;
};

/** "/presets" followed, when any field is set, by "?" and the escaped parameters. */
juce::String buildCatalogListUrl (const ListQuery& query);

/** The text escaped as a query value (letters, digits, "_-.~()" stay). */
juce::String escapeQueryValue (const juce::String& text);

PresetItem parsePresetItem (const juce::var& object);
CatalogListPage parseCatalogListResponse (const juce::var& root);
DetailResponse parseDetailResponse (const juce::var& root);

/** An int: numbers cut toward zero, strings read like atoi (empty gives the default). */
int readJsonInt (const juce::var& object, const juce::String& key, int defaultValue);
/** A 64-bit int from a number or a string, up to the first non-digit; 0 otherwise. */
juce::int64 readJsonInt64 (const juce::var& object, const juce::String& key);
/** Booleans as they are; numbers not 0; "true", "1", "yes", "enabled" (trimmed, any case). */
bool readJsonBool (const juce::var& object, const juce::String& key);
} // namespace ombrix::online
