/*
 * Builds the query path for a catalogue listing and turns the JSON that comes back into typed
 * records. List elements and the detail response pass through the same fillItem, so the fields
 * they share are read alike, and the detail parser then adds delivery and package data. The
 * readers under them tolerate missing or oddly typed values by returning a default, so a parse has
 * no error result and callers see empty strings, zeros or defaults. Nothing here keeps state
 * between calls.
 */
#include "services/online/CatalogRecords.h"

#include "processor/state/CommunityPresets.h"

#include <climits>
#include <cmath>
#include <limits>

namespace ombrix::online
{
namespace
{
// Reads an optional sign and the digits after it, and ignores what follows: " -42 ms" gives -42,
// and text without leading digits gives 0.
juce::int64 leadingInteger (const juce::String& text)
{
    const auto trimmed = text.trim();
    auto* p = trimmed.toRawUTF8();
    const auto negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    juce::int64 value = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
    {
        // Stops before the multiplication below could overflow, since signed overflow is
        // undefined. The bound leaves room for a last digit of 9.
        if (value > (std::numeric_limits<juce::int64>::max() - 9) / 10)
            break;
        value = value * 10 + (*p - '0');
    }
    return negative ? -value : value;
}

// Case and outer spaces do not matter, and "attached" counts as ready. Empty or unfamiliar text
// becomes unrecognised, which stays distinct from missing.
PresetItem::PreviewStatus previewStatusFrom (const juce::String& text)
{
    const auto status = text.trim().toLowerCase();
    if (status == "ready" || status == "attached")
        return PresetItem::PreviewStatus::ready;
    if (status == "pending")
        return PresetItem::PreviewStatus::pending;
    if (status == "missing")
        return PresetItem::PreviewStatus::missing;
    return PresetItem::PreviewStatus::unrecognised;
}

void fillItem (PresetItem& item, const juce::var& object)
{
    item.id = readJsonInt (object, "id", 0);
    item.slug = jsonPropertyAsString (object, "slug");
    item.title = jsonPropertyAsString (object, "title");
    item.excerpt = jsonPropertyAsString (object, "excerpt");
    item.source = jsonPropertyAsString (object, "source");
    item.creator = jsonPropertyAsString (object, "creator");
    item.author = jsonPropertyAsString (object, "author");
    // Author and creator stand in for each other: if one is given, both end up filled, and if
    // neither is, both stay empty.
    if (item.author.isEmpty())
        item.author = item.creator;
    if (item.creator.isEmpty())
        item.creator = item.author;
    item.assetClass = jsonPropertyAsString (object, "asset_class");
    item.genres = readJsonStringList (object, "genres");
    item.tags = readJsonStringList (object, "tags");
    // If the nested object is absent this is a void value, and the reads below fall back, with 0
    // for the length.
    const auto preview = object.getProperty ("preview", {});
    item.previewStatus = previewStatusFrom (jsonPropertyAsString (preview, "status"));
    item.previewUrl = jsonPropertyAsString (preview, "url");
    item.previewLengthMs = readJsonInt (preview, "length_ms", 0);
    const auto artwork = object.getProperty ("artwork", {});
    item.artworkUrl = jsonPropertyAsString (artwork, "url").trim();
    item.artworkSha256 = jsonPropertyAsString (artwork, "sha256").trim();
    const auto links = object.getProperty ("links", {});
    item.selfLink = jsonPropertyAsString (links, "self");
    item.webLink = jsonPropertyAsString (links, "web");
    item.updatedAt = jsonPropertyAsString (object, "updated_at");
}
} // namespace

// Works on the UTF-8 bytes, not on characters, so a space becomes %20 and "é" becomes %C3%A9. The
// padding keeps two digits for small values: a line feed gives %0A, not %A.
juce::String escapeQueryValue (const juce::String& text)
{
    juce::String out;
    const auto* bytes = text.toRawUTF8();
    for (auto* p = bytes; *p != 0; ++p)
    {
        const auto c = (unsigned char) *p;
        // Bytes from 128 up belong to multi-byte characters and must be escaped even if the letter
        // test accepts them.
        if (juce::CharacterFunctions::isLetterOrDigit ((char) c) && c < 128)
            out << (char) c;
        else if (c == '_' || c == '-' || c == '.' || c == '~' || c == '(' || c == ')')
            out << (char) c;
        else
            out << "%" << juce::String::toHexString ((int) c).toUpperCase().paddedLeft ('0', 2);
    }
    return out;
}

// Page numbers of zero or less and blank fields are left out. Page 2 with the search " warm pad "
// gives "/presets?page=2&q=warm%20pad", and an empty query gives plain "/presets".
juce::String buildCatalogListUrl (const ListQuery& query)
{
    juce::StringArray parameters;
    if (query.page > 0)
        parameters.add ("page=" + juce::String (query.page));
    if (query.perPage > 0)
        parameters.add ("per_page=" + juce::String (query.perPage));
    // Holds pointers into query rather than copies; they are used within this call alone.
    const std::pair<const char*, const juce::String*> fields[] = {
        { "q", &query.q }, { "source", &query.source }, { "asset_class", &query.assetClass }, { "genre", &query.genre }, { "tag", &query.tag }, { "orderby", &query.orderBy }, { "order", &query.order }, { "has_preview", &query.hasPreview }
    };
    for (const auto& [key, value] : fields)
        if (const auto trimmed = value->trim(); trimmed.isNotEmpty())
            parameters.add (juce::String (key) + "=" + escapeQueryValue (trimmed));
    return parameters.isEmpty() ? juce::String ("/presets") : "/presets?" + parameters.joinIntoString ("&");
}

// The default covers an absent key, blank text, a non-finite number or another type. Numbers are
// clamped to the int range and lose their fraction: 3000000000 gives 2147483647 and 3.9 gives 3.
// Text that is not blank goes through leadingInteger, so "abc" gives 0 and not the default.
int readJsonInt (const juce::var& object, const juce::String& key, int defaultValue)
{
    if (! object.isObject())
        return defaultValue;
    const auto value = object.getProperty (key, {});
    if (value.isInt() || value.isInt64() || value.isDouble() || value.isBool())
    {
        const auto d = (double) value;
        // Clamped while still a double, because converting one outside the int range is undefined.
        return std::isfinite (d) ? (int) juce::jlimit (-2147483648.0, 2147483647.0, d) : defaultValue;
    }
    if (value.isString())
    {
        const auto text = value.toString().trim();
        return text.isEmpty() ? defaultValue : (int) juce::jlimit ((juce::int64) INT_MIN, (juce::int64) INT_MAX, leadingInteger (text));
    }
    return defaultValue;
}

// Goes through text instead of double, which cannot hold every integer above 2 to the power of 53.
// Unlike readJsonInt, it gives 0 for a boolean.
juce::int64 readJsonInt64 (const juce::var& object, const juce::String& key)
{
    if (! object.isObject())
        return 0;
    const auto value = object.getProperty (key, {});
    if (value.isInt() || value.isInt64() || value.isDouble() || value.isString())
        return leadingInteger (value.toString());
    return 0;
}

// Text other than the four accepted words is false, as is a missing key, so a caller that must
// tell "false" from "absent" has to check for the key itself.
bool readJsonBool (const juce::var& object, const juce::String& key)
{
    if (! object.isObject())
        return false;
    const auto value = object.getProperty (key, {});
    if (value.isBool())
        return (bool) value;
    if (value.isInt() || value.isInt64() || value.isDouble())
        return (int) value != 0;
    if (value.isString())
    {
        const auto text = value.toString().trim().toLowerCase();
        return text == "true" || text == "1" || text == "yes" || text == "enabled";
    }
    return false;
}

PresetItem parsePresetItem (const juce::var& object)
{
    PresetItem item;
    fillItem (item, object);
    return item;
}

// If data is not an array the page has no items, while the meta values still get their defaults:
// page 1, 12 per page and zero totals.
CatalogListPage parseCatalogListResponse (const juce::var& root)
{
    CatalogListPage page;
    if (const auto* data = root.getProperty ("data", {}).getArray())
        for (const auto& element : *data)
            page.items.push_back (parsePresetItem (element));
    const auto meta = root.getProperty ("meta", {});
    page.meta.page = readJsonInt (meta, "page", 1);
    page.meta.perPage = readJsonInt (meta, "per_page", 12);
    page.meta.total = readJsonInt (meta, "total", 0);
    page.meta.totalPages = readJsonInt (meta, "total_pages", 0);
    if (root.isObject())
    {
        const auto links = root.getProperty ("links", {});
        page.next = jsonPropertyAsString (links, "next");
        page.prev = jsonPropertyAsString (links, "prev");
    }
    return page;
}

DetailResponse parseDetailResponse (const juce::var& root)
{
    DetailResponse detail;
    fillItem (detail, root);
    detail.description = jsonPropertyAsString (root, "description");
    // The excerpt was read by fillItem above, so that call has to come first.
    if (detail.description.isEmpty())
        detail.description = detail.excerpt;

    auto& d = detail.delivery;
    const auto delivery = root.getProperty ("delivery", {});
    if (delivery.isObject())
    {
        const auto available = delivery.getProperty ("available", {});
        // Separates an explicit answer from none: a missing key or a JSON null leaves
        // availableKnown false, and available is then not read.
        d.availableKnown = delivery.hasProperty ("available") && ! available.isVoid();
        if (d.availableKnown)
            d.available = readJsonBool (delivery, "available");
        d.reason = jsonPropertyAsString (delivery, "reason");
        d.packageId = jsonPropertyAsString (delivery, "package_id");
        d.presetId = jsonPropertyAsString (delivery, "preset_id");
        d.sha256 = jsonPropertyAsString (delivery, "sha256");
        d.sizeBytes = readJsonInt64 (delivery, "size_bytes");
        d.version = jsonPropertyAsString (delivery, "version");
    }
    const auto package = root.getProperty ("package", {});
    // Each delivery field falls back to the package object on its own, so the two sources can be
    // mixed: the id may come from delivery and the hash from package. A size below 1 counts as
    // absent.
    if (d.packageId.isEmpty())
        d.packageId = jsonPropertyAsString (package, "package_id");
    if (d.version.isEmpty())
        d.version = jsonPropertyAsString (package, "version");
    if (d.sha256.isEmpty())
        d.sha256 = jsonPropertyAsString (package, "sha256");
    if (d.sizeBytes < 1)
        d.sizeBytes = readJsonInt64 (package, "size_bytes");

    // Here the preference is reversed: the package's own id wins and the delivery id fills the
    // gap. If just one of the two objects names an id, both records end up with it.
    detail.package.packageId = jsonPropertyAsString (package, "package_id");
    if (detail.package.packageId.isEmpty())
        detail.package.packageId = d.packageId;
    detail.package.packageSchemaVersion = readJsonInt (package, "package_schema_version", 0);
    detail.package.validationStatus = jsonPropertyAsString (package, "validation_status");
    const auto compatibility = root.getProperty ("compatibility", {});
    detail.package.policyVersion = jsonPropertyAsString (compatibility, "policy_version");
    detail.package.ombrixVersionMin = jsonPropertyAsString (compatibility, "ombrix_version_min");
    return detail;
}
} // namespace ombrix::online
