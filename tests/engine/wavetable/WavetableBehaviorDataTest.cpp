// Wavetable behaviour models: documents refused with their exact messages,
// the validity rules of a model, the two lookups, and the writer's exact
// text and round trip.
#include <gtest/gtest.h>

#include "engine/wavetable/WavetableBehaviorData.h"

using namespace OMBRIX::Wavetable;

namespace
{
// Builds a model that passes the validity rules, so a test can spoil one field and know what was
// refused. With points left at 0 the curve keeps its defaults.
WavetableBehaviorModel makeModel (int slot, const juce::String& stableId, int points = 0)
{
    WavetableBehaviorModel model;
    model.slot = slot;
    model.stableId = stableId;
    model.origin = 1;
    // 0.125 is exact in binary, while 0.3, 0.7 and 0.9 are not. The writer test uses both kinds to
    // show how floats appear in the text.
    model.aggregate.roughness01 = 0.125f;
    model.aggregate.shellWorthiness01 = 0.3f;
    model.aggregate.displayClass = 2;
    model.aggregate.brightnessProxy01 = 0.7f;
    model.aggregate.confidence01 = 0.9f;
    model.aggregate.available = true;
    model.analysisVersion = "atlas-structure-r1_behavior-r2_regions-provisional-1";

    if (points > 0)
    {
        model.curve.points = points;
        model.curve.brightness01.assign ((size_t) points, 0.1f);
        model.curve.roughness01.assign ((size_t) points, 0.2f);
        // One third has no finite decimal form, so the round trip works only if the writer puts
        // out enough digits. The last element exists because this branch needs at least one point.
        model.curve.brightness01.back() = 1.0f / 3.0f;
        // The calm region has to start no later than it ends, and the authority set below needs a
        // confidence above zero. Both rules have their own refusal case further down.
        model.curve.calmRegionStart01 = 0.25f;
        model.curve.calmRegionEnd01 = 0.5f;
        model.curve.dangerOnset01 = 0.75f;
        model.curve.curveConfidence01 = 0.85f;
        model.curve.authoritative = true;
    }

    return model;
}

// The document of one model, with edit applied to its JSON object first.
juce::String documentWith (const std::function<void (juce::DynamicObject&)>& edit, int points = 3)
{
    // The default of three points puts a curve into the JSON, which the curve edits need.
    // getDynamicObject points at the object that element shares, so the edit changes what goes
    // into the array below.
    auto element = wavetableBehaviorModelToJson (makeModel (1, "ombrix.basic.shapes", points));
    edit (*element.getDynamicObject());
    auto root = std::make_unique<juce::DynamicObject>();
    root->setProperty ("schemaVersion", "1.0.0");
    root->setProperty ("models", juce::Array<juce::var> { element });
    // The object is reference counted: release gives up the unique_ptr's hold, and the var made
    // for the call takes it over and frees it.
    return juce::JSON::toString (root.release());
}

// Returns the nested object itself, not a copy, so a change shows up in the parent document. The
// key must hold an object; for a missing or plain value the pointer would be null.
juce::DynamicObject& child (juce::DynamicObject& object, const char* key)
{
    return *object.getProperty (key).getDynamicObject();
}

// Parses into a fresh store, expects a refusal and hands back its message. It also checks that
// nothing was stored, so a document that fails at a late model must not leave the earlier ones
// behind.
juce::String parseError (const juce::String& text)
{
    WavetableBehaviorData store;
    juce::String error;
    EXPECT_FALSE (parseWavetableBehaviorData (store, text, &error)) << text;
    EXPECT_TRUE (store.models.empty());
    return error;
}
} // namespace

TEST (WavetableBehaviorData, RefusesDocumentsWithTheirMessage)
{
    const juce::String notObject = "Wavetable behavior data root is not a JSON object.";
    const juce::String noVersion = "Wavetable behavior data has no schemaVersion.";

    // Text that cannot be parsed and valid JSON with another kind of root share one message; the
    // caller cannot tell a syntax error from an array.
    for (const auto* text : { "", "[]", "\"x\"", "{ not json" })
        EXPECT_EQ (parseError (text), notObject) << text;

    // A version of blanks counts as missing. The empty models array is fine by itself, so the
    // version is the only fault.
    EXPECT_EQ (parseError (R"({"schemaVersion": "   ", "models": []})"), noVersion);
    EXPECT_EQ (parseError (R"({"models": []})"), noVersion);
    EXPECT_EQ (parseError (R"({"schemaVersion": "1.0.0", "models": {}})"), "Wavetable behavior data has no models array.");

    WavetableBehaviorData store;
    // The text set beforehand shows that a successful parse clears the message; otherwise an old
    // error could be taken for a new one.
    juce::String error = "stale";
    EXPECT_TRUE (parseWavetableBehaviorData (store, R"({"schemaVersion": "1.0.0", "models": []})", &error));
    EXPECT_TRUE (error.isEmpty());
    EXPECT_EQ (store.schemaVersion, "1.0.0");
    // On an empty store both lookups return null, so callers have to test the pointer before use.
    EXPECT_EQ (store.findBySlot (1), nullptr);
    EXPECT_EQ (store.findByStableId ("ombrix.basic.shapes"), nullptr);
}

TEST (WavetableBehaviorData, AnInvalidModelIsNamedByItsIndex)
{
    using Edit = std::function<void (juce::DynamicObject&)>;
    // Each edit spoils one thing in a valid model with three points. Two brightness values then
    // contradict the count of 3, and a calm start of 0.9 lies beyond the end at 0.5. The value
    // 1.0000001 is still above 1 after rounding to float (about 1.00000012), so the upper limit
    // has no tolerance.
    const std::pair<const char*, Edit> invalid[] = {
        { "slot 0", [] (juce::DynamicObject& m)
          { child (m, "id").setProperty ("slot", 0); } },
        { "blank stable id", [] (juce::DynamicObject& m)
          { child (m, "id").setProperty ("stableId", "  "); } },
        { "origin 5", [] (juce::DynamicObject& m)
          { child (m, "id").setProperty ("origin", 5); } },
        { "no slot", [] (juce::DynamicObject& m)
          { child (m, "id").removeProperty ("slot"); } },
        { "feature above 1", [] (juce::DynamicObject& m)
          { child (m, "aggregate").setProperty ("entropy01", 1.0000001); } },
        { "no available", [] (juce::DynamicObject& m)
          { child (m, "aggregate").removeProperty ("available"); } },
        { "display class 4", [] (juce::DynamicObject& m)
          { child (m, "aggregate").setProperty ("displayClass", 4); } },
        { "feature as text", [] (juce::DynamicObject& m)
          { child (m, "aggregate").setProperty ("flatness01", "2"); } },
        { "aggregate missing", [] (juce::DynamicObject& m)
          { m.removeProperty ("aggregate"); } },
        { "too few points", [] (juce::DynamicObject& m)
          { child (m, "curve").setProperty ("brightness01", juce::Array<juce::var> { 0.1, 0.2 }); } },
        { "calm start after end", [] (juce::DynamicObject& m)
          { child (m, "curve").setProperty ("calmRegionStart01", 0.9); } },
        { "authoritative without confidence", [] (juce::DynamicObject& m)
          { child (m, "curve").setProperty ("curveConfidence01", 0.0); } },
        { "curve not an object", [] (juce::DynamicObject& m)
          { m.setProperty ("curve", 3); } },
        { "no analysis version", [] (juce::DynamicObject& m)
          { m.setProperty ("analysisVersion", " "); } },
        { "empty element", [] (juce::DynamicObject& m)
          { m.clear(); } },
    };

    // The parser gives the same text for each broken rule, so the case name is what identifies a
    // failure here.
    for (const auto& [name, edit] : invalid)
        EXPECT_EQ (parseError (documentWith (edit)), "Invalid wavetable behavior model at index 0.") << name;

    // An empty curve claiming authority is invalid.
    EXPECT_EQ (parseError (documentWith ([] (juce::DynamicObject& m)
                                         {
                                             // The curve is built anew with zero points and
                                             // matching empty arrays. The calm region is in order
                                             // and the confidence is above zero, which leaves the
                                             // claim of authority as the only fault.
                                             auto curve = std::make_unique<juce::DynamicObject>();
                                             for (const auto* key : { "calmRegionStart01", "dangerOnset01", "curveConfidence01" })
                                                 curve->setProperty (key, 0.5);
                                             curve->setProperty ("calmRegionEnd01", 1.0);
                                             curve->setProperty ("points", 0);
                                             curve->setProperty ("brightness01", juce::Array<juce::var>());
                                             curve->setProperty ("roughness01", juce::Array<juce::var>());
                                             curve->setProperty ("authoritative", true);
                                             m.setProperty ("curve", curve.release()); })),
               "Invalid wavetable behavior model at index 0.");

    // The index is the element's: the fourth model here.
    std::vector<WavetableBehaviorModel> models { makeModel (1, "a"), makeModel (2, "b"), makeModel (3, "c") };
    auto text = writeWavetableBehaviorData (models, "1.0.0");
    // replace acts on every match, but these models have no curve and so no arrays of their own:
    // "]}" occurs only where the models array and the root close. The added element follows three
    // valid ones and gets index 3, since counting starts at 0.
    text = text.replace ("]}", ", {\"id\": {\"slot\": 4, \"stableId\": \"d\", \"origin\": 5}}]}");
    EXPECT_EQ (parseError (text), "Invalid wavetable behavior model at index 3.");

    // A model without a curve, or with a null one, is valid with the default curve; unknown keys are ignored.
    for (const auto& edit : { Edit ([] (juce::DynamicObject& m)
                                    { m.removeProperty ("curve"); }),
                              Edit ([] (juce::DynamicObject& m)
                                    { m.setProperty ("curve", juce::var()); m.setProperty ("future", 1); }) })
    {
        WavetableBehaviorData store;
        // The error pointer is optional, and null is accepted.
        ASSERT_TRUE (parseWavetableBehaviorData (store, documentWith (edit), nullptr));
        ASSERT_EQ (store.models.size(), 1u);
        EXPECT_EQ (store.models[0].curve.points, 0);
        EXPECT_FALSE (store.models[0].curve.authoritative);
        // The default calm region ends at 1.0 and not at 0, so a model read without a curve
        // differs from one whose fields are all zero.
        EXPECT_EQ (store.models[0].curve.calmRegionEnd01, 1.0f);
    }
}

TEST (WavetableBehaviorData, StableIdsAreUniqueAndSlotsFindTheFirstModel)
{
    // The first two share a slot, which is allowed. The third differs from the first only by a
    // trailing space, and it counts as a duplicate because ids are compared without surrounding
    // blanks.
    std::vector<WavetableBehaviorModel> models { makeModel (5, "first"), makeModel (5, "second"), makeModel (6, "first ") };
    const auto duplicateText = writeWavetableBehaviorData (models, "1.0.0");

    WavetableBehaviorData store;
    // This fills the store with the two models that do not clash, under another version than the
    // refused text, so a partial overwrite would show in the checks below.
    ASSERT_TRUE (parseWavetableBehaviorData (store, writeWavetableBehaviorData ({ models[0], models[1] }, "2.0.0"), nullptr));
    juce::String error;
    EXPECT_FALSE (parseWavetableBehaviorData (store, duplicateText, &error));
    EXPECT_EQ (error, "Duplicate wavetable behavior stableId: first");

    // The failed parse left the earlier content.
    ASSERT_EQ (store.models.size(), 2u);
    EXPECT_EQ (store.schemaVersion, "2.0.0");
    // When a slot occurs more than once, the model that comes first in the document wins.
    EXPECT_EQ (store.findBySlot (5)->stableId, "first");
    // The lookup trims the id it is given, but it does respect case, as the next line shows.
    EXPECT_EQ (store.findByStableId ("  second ")->slot, 5);
    EXPECT_EQ (store.findByStableId ("Second"), nullptr);
    // Slot 6 appeared only in the refused document.
    EXPECT_EQ (store.findBySlot (6), nullptr);
}

TEST (WavetableBehaviorData, TheWriterLaysOutValidModelsAndTheyReadBack)
{
    auto broken = makeModel (2, "broken");
    // A feature of 2.0 lies outside 0 to 1. The writer leaves such a model out without reporting
    // it, so a caller who needs every model has to check them beforehand.
    broken.aggregate.flatness01 = 2.0f;
    const auto full = makeModel (1, "ombrix.basic.shapes", 4);
    // The version passed is blank, and the expected text starts with "1.0.0": the writer puts that
    // in its place, as the parser would refuse a blank one.
    const auto text = writeWavetableBehaviorData ({ full, broken }, "  ");

    // Key order and spacing are compared as well, so a reordered field fails even though it would
    // read back the same.
    EXPECT_TRUE (text.startsWith (R"({"schemaVersion": "1.0.0", "models": [{"id": {"slot": 1, "stableId": "ombrix.basic.shapes", "origin": 1}, "aggregate": {"roughness01": 0.125, "flatness01": 0.0,)"))
        << text;
    // Floats are widened to double and written with 15 significant digits: 0.3f appears as
    // 0.300000011920929 and one third as 0.333333343267441.
    EXPECT_TRUE (text.contains (R"("shellWorthiness01": 0.300000011920929, "displayClass": 2, "brightnessProxy01": 0.699999988079071, "brightnessConfidence01": 0.0, "confidence01": 0.899999976158142, "available": true}, "curve": {"points": 4, "brightness01": [0.100000001490116, 0.100000001490116, 0.100000001490116, 0.333333343267441], )"))
        << text;
    EXPECT_TRUE (text.endsWith (R"("authoritative": true}, "analysisVersion": "atlas-structure-r1_behavior-r2_regions-provisional-1"}]})"
                                "\n"))
        << text;
    EXPECT_FALSE (text.contains ("broken"));
    // Lines end in a bare newline, so the text does not depend on the platform's line ending.
    EXPECT_FALSE (text.contains ("\r"));

    WavetableBehaviorData store;
    ASSERT_TRUE (parseWavetableBehaviorData (store, text, nullptr));
    ASSERT_EQ (store.models.size(), 1u);
    const auto& back = store.models[0];
    EXPECT_EQ (back.slot, full.slot);
    EXPECT_EQ (back.stableId, full.stableId);
    EXPECT_EQ (back.origin, full.origin);
    EXPECT_EQ (back.analysisVersion, full.analysisVersion);
    EXPECT_EQ (back.aggregate.shellWorthiness01, full.aggregate.shellWorthiness01);
    EXPECT_EQ (back.aggregate.brightnessProxy01, full.aggregate.brightnessProxy01);
    EXPECT_EQ (back.aggregate.displayClass, 2);
    EXPECT_TRUE (back.aggregate.available);
    // The floats are compared exactly. Nine significant digits are enough to recover a float, and
    // the writer gives 15, so even one third comes back with the same bits.
    EXPECT_EQ (back.curve.brightness01, full.curve.brightness01);
    EXPECT_EQ (back.curve.roughness01, full.curve.roughness01);
    EXPECT_EQ (back.curve.dangerOnset01, 0.75f);
    EXPECT_EQ (back.curve.curveConfidence01, 0.85f);
    EXPECT_TRUE (back.curve.authoritative);

    // A model without curve points writes no curve.
    EXPECT_FALSE (writeWavetableBehaviorData ({ makeModel (3, "plain") }, "1.0.0").contains ("\"curve\""));
}
