// The online library's records: the list question as a query string, and
// the replies read as untrusted JSON.
#include "services/online/CatalogRecords.h"

#include <gtest/gtest.h>

using namespace ombrix::online;

TEST (CatalogRecords, TheListQueryIsSentOnlyWithItsNonEmptyFieldsEscaped)
{
    ListQuery none;
    // Zero counts as unset, so no question mark is left on the path.
    none.page = 0;
    none.perPage = 0;
    EXPECT_EQ (buildCatalogListUrl (none), "/presets");

    ListQuery q;
    q.page = 2;
    q.perPage = 48;
    // Outer blanks are trimmed before escaping. An unescaped ampersand would start a second
    // parameter; parentheses need no escape and stay.
    q.q = " warm & (soft) pad ";
    q.source = "community";
    q.orderBy = "title";
    q.order = "asc";
    EXPECT_EQ (buildCatalogListUrl (q), "/presets?page=2&per_page=48&q=warm%20%26%20(soft)%20pad&source=community&orderby=title&order=asc");
    // Escaping works on UTF-8 bytes, so é (C3 A9) gives %C3%A9. An escaped slash cannot add a path
    // segment; dots pass unchanged.
    EXPECT_EQ (escapeQueryValue (juce::String (juce::CharPointer_UTF8 ("../x/\xc3\xa9"))), "..%2Fx%2F%C3%A9");
}

TEST (CatalogRecords, RepliesOfTheWrongShapeGiveDefaultsAndNeverFail)
{
    juce::var root;
    ASSERT_TRUE (juce::JSON::parse (R"({"data": [{"id": "12abc", "author": "Ann", "preview": {"status": " Attached ", "length_ms": "9000"},
                                                  "artwork": {"url": " https://store.example.com/a.png ", "sha256": 5}}, 7],
                                        "links": {"next": "/presets?page=2"}})",
                                    root)
                     .wasOk());
    const auto page = parseCatalogListResponse (root);
    // The bare 7 is no object, yet it keeps its place as an item of defaults, with id 0 and no
    // artwork.
    ASSERT_EQ (page.items.size(), 2u);
    // Values are coerced, not rejected: the leading digits of "12abc" give 12, and the number 5
    // becomes the text "5".
    EXPECT_EQ (page.items[0].id, 12);
    EXPECT_EQ (page.items[0].creator, "Ann");
    EXPECT_EQ (page.items[0].previewStatus, PresetItem::PreviewStatus::ready);
    EXPECT_EQ (page.items[0].previewLengthMs, 9000);
    EXPECT_EQ (page.items[0].artworkUrl, "https://store.example.com/a.png");
    EXPECT_EQ (page.items[0].artworkSha256, "5");
    EXPECT_EQ (page.items[1].id, 0);
    EXPECT_TRUE (page.items[1].artworkUrl.isEmpty());
    // Without a meta object the reply reads as page 1 of 12 per page.
    EXPECT_EQ (page.meta.page, 1);
    EXPECT_EQ (page.meta.perPage, 12);
    EXPECT_EQ (page.next, "/presets?page=2");

    juce::var array;
    juce::JSON::parse ("[1, 2]", array);
    EXPECT_TRUE (parseCatalogListResponse (array).items.empty());

    juce::var detailJson;
    ASSERT_TRUE (juce::JSON::parse (R"({"excerpt": "Short", "description": "", "delivery": {"available": "enabled", "size_bytes": 12.7},
                                        "package": {"package_id": "pkg-1", "package_schema_version": "2"}})",
                                    detailJson)
                     .wasOk());
    const auto detail = parseDetailResponse (detailJson);
    EXPECT_EQ (detail.description, "Short");
    EXPECT_TRUE (detail.delivery.availableKnown);
    EXPECT_TRUE (detail.delivery.available);
    EXPECT_EQ (detail.delivery.sizeBytes, 12);
    // The delivery object names no package, so its id is taken from the package object beside it.
    EXPECT_EQ (detail.delivery.packageId, "pkg-1");
    EXPECT_EQ (detail.package.packageId, "pkg-1");
    EXPECT_EQ (detail.package.packageSchemaVersion, 2);

    juce::var nullAvailable;
    juce::JSON::parse (R"({"delivery": {"available": null}})", nullAvailable);
    // A null says nothing about availability, which differs from a false.
    EXPECT_FALSE (parseDetailResponse (nullAvailable).delivery.availableKnown);
}
