// Everything a host, a saved sound, a route or a lock knows of a parameter,
// against fixtures written out before the parameter table took over making
// these lists: the layout (order, ids, names, kinds, ranges, defaults,
// choices), the modulation destinations (menu order, names, groups and the
// offsets a route to each writes), the Note DNA targets and the approved
// catalogue. A row that drifts fails naming its place and what moved.
// OMBRIX_WRITE_PARAMETER_FIXTURES=1 writes the fixtures instead.
#include <gtest/gtest.h>

#include "engine/modulation/ModulationDestinationTable.h"
#include "engine/modulation/ModulationMatrix.h"
#include "engine/notedna/NoteDnaTargetCatalog.h"
#include "processor/intent/ApprovedParameterCatalog.h"
#include "processor/parameters/ParameterLayoutBuilder.h"

#include <cmath>

using namespace OMBRIX;

using namespace OMBRIX::Processor;

using namespace OMBRIX::Modulation;

using namespace OMBRIX::NoteDNA;

namespace
{
juce::String number (double value)
{
    char text[32];
    std::snprintf (text, sizeof (text), "%.9g", value);
    return text;
}

juce::String rangeText (const juce::NormalisableRange<float>& range)
{
    // The positions a quarter, half and three quarters along show a mapping that the numbers do not.
    return number (range.start) + " " + number (range.end) + " " + number (range.interval) + " " + number (range.skew)
           + " " + number (range.convertFrom0to1 (0.25f)) + " " + number (range.convertFrom0to1 (0.5f)) + " "
           + number (range.convertFrom0to1 (0.75f));
}

juce::StringArray layoutLines()
{
    juce::StringArray lines;
    const auto list = buildParameterList();

    for (size_t i = 0; i < list.size(); ++i)
    {
        const auto& parameter = *list[i];
        const auto defaultValue = static_cast<const juce::AudioProcessorParameter&> (parameter).getDefaultValue();
        auto line = juce::String ((int) i) + "\t" + parameter.getParameterID() + "\t" + parameter.getName (1024) + "\t";

        if (auto* choice = dynamic_cast<const juce::AudioParameterChoice*> (&parameter))
            line << "choice\t" << juce::roundToInt (defaultValue * (float) (choice->choices.size() - 1)) << "\t"
                 << choice->choices.joinIntoString ("|");
        else if (dynamic_cast<const juce::AudioParameterBool*> (&parameter) != nullptr)
            line << "bool\t" << (defaultValue >= 0.5f ? "on" : "off");
        else if (auto* integer = dynamic_cast<const juce::AudioParameterInt*> (&parameter))
            line << "int\t" << integer->getRange().getStart() << " " << integer->getRange().getEnd() << "\t"
                 << number (integer->convertFrom0to1 (defaultValue));
        else
            line << "float\t" << rangeText (parameter.getNormalisableRange()) << "\t"
                 << number (parameter.convertFrom0to1 (defaultValue));

        lines.add (line);
    }

    return lines;
}

// What a route of depth 0.5 from a source at 1 writes for each destination, in lane 3 where the
// destination is one of the FX lanes': the field map and the factors, seen from outside.
juce::String offsetsWritten (int destination)
{
    ModulationMatrixInput input;
    input.slots[0].src = 1;
    input.slots[0].dst = destination;
    input.slots[0].depth = 0.5f;
    input.slots[0].lane = isFxLaneModulationDestination (destination) ? 3 : -1;
    ModulationSourceValues sources;
    sources.values.fill (1.0f);
    ModulationOutput output;
    evaluateModMatrix (input, sources, output);

    juce::StringArray written;

    for (size_t i = 0; i < output.offsets.size(); ++i)
        if (output.offsets[i] != 0.0f)
            written.add (juce::String ((int) i) + "=" + number (output.offsets[i]));

    return written.joinIntoString (" ");
}

juce::StringArray destinationLines()
{
    juce::StringArray lines;

    for (size_t i = 0; i < modulationDestinationTable.size(); ++i)
    {
        const auto& row = modulationDestinationTable[i];
        lines.add (juce::String ((int) i) + "\t" + juce::String (row.id) + "\t" + row.name + "\t" + juce::String (row.group)
                   + "\t" + offsetsWritten (row.id));
    }

    return lines;
}

juce::StringArray noteDnaLines()
{
    juce::StringArray lines;

    for (int i = 0; i < OMBRIX::NoteDNA::kNumTargets; ++i)
    {
        const auto& row = getNoteDnaTarget (i);
        lines.add (juce::String (row.id) + "\t" + row.parameterId + "\t" + row.displayName + "\t" + juce::String (row.valueKind)
                   + " " + juce::String (row.section) + " " + juce::String (row.lockClass) + " "
                   + juce::String (row.availability) + " " + juce::String (row.allowsRelative) + " "
                   + juce::String (row.allowsAbsolute) + "\t" + rangeText (row.range) + "\t" + juce::String (row.isDiscrete)
                   + " " + juce::String (row.discreteMin) + " " + juce::String (row.discreteMax));
    }

    return lines;
}

juce::StringArray approvedLines()
{
    juce::StringArray lines;
    const auto catalog = ombrix::intent::buildApprovedParameterCatalog();

    for (int i = 0; i < catalog.size(); ++i)
    {
        const auto& spec = catalog[i];
        lines.add (juce::String (i) + "\t" + spec.id + "\t" + number (spec.minimum) + " " + number (spec.maximum) + " "
                   + number (spec.defaultValue) + "\t" + (spec.discrete ? "discrete" : "-") + " "
                   + (spec.toggle ? "toggle" : "-") + "\t" + spec.description);
    }

    return lines;
}

juce::File fixture (const char* name)
{
    return juce::File (OMBRIX_PARAMETER_FIXTURE_DIR).getChildFile (name);
}

bool writingFixtures()
{
    return juce::SystemStats::getEnvironmentVariable ("OMBRIX_WRITE_PARAMETER_FIXTURES", {}).trim() == "1";
}

/** Compares line by line and names every line that differs, or writes the fixture when asked to. */
void expectLinesMatch (const char* name, const juce::StringArray& actual)
{
    const auto file = fixture (name);

    if (writingFixtures())
    {
        ASSERT_TRUE (file.replaceWithText (actual.joinIntoString ("\n") + "\n")) << file.getFullPathName();
        return;
    }

    juce::StringArray expected;
    expected.addLines (file.loadFileAsString());
    expected.removeEmptyStrings();
    ASSERT_FALSE (expected.isEmpty()) << "missing fixture " << file.getFullPathName();

    int differing = 0;

    for (int i = 0; i < juce::jmax (expected.size(), actual.size()) && differing < 20; ++i)
    {
        if (expected[i] != actual[i])
        {
            ADD_FAILURE() << name << " line " << i << "\n  expected: " << expected[i] << "\n  actual:   " << actual[i];
            ++differing;
        }
    }

    EXPECT_EQ (actual.size(), expected.size()) << name;
}
} // namespace

TEST (ParameterFacts, TheLayoutKeepsEveryIdNameRangeDefaultAndOrder)
{
    expectLinesMatch ("parameter-layout.txt", layoutLines());
}

TEST (ParameterFacts, TheDestinationsKeepTheirMenuOrderNamesGroupsAndFields)
{
    expectLinesMatch ("modulation-destinations.txt", destinationLines());
}

TEST (ParameterFacts, TheNoteDnaTargetsKeepTheirRows)
{
    expectLinesMatch ("note-dna-targets.txt", noteDnaLines());
}

TEST (ParameterFacts, TheApprovedCatalogueKeepsItsEntries)
{
    expectLinesMatch ("approved-parameters.txt", approvedLines());
}
