// The Note DNA compiler's verdicts on the states it can judge so far.
#include <gtest/gtest.h>

#include "engine/notedna/NoteDnaCompiler.h"

TEST (NoteDnaCompiler, JudgesTheRootAndTheSchemaVersion)
{
    // Builds a root with one NoteDNA child, so each case differs only in its version and in
    // whether a Note is present.
    const auto withDna = [] (const juce::var& version, bool withNote)
    {
        juce::ValueTree root ("PARAMS_V2");
        juce::ValueTree dna ("NoteDNA");
        // A void version leaves the property out altogether. This is how the "missing version"
        // case, which passes {}, reaches the compiler's -1.
        if (! version.isVoid())
            dna.setProperty ("version", version, nullptr);
        if (withNote)
            dna.appendChild (juce::ValueTree ("Note"), nullptr);
        root.appendChild (dna, nullptr);
        return root;
    };

    const struct
    {
        const char* what;
        juce::ValueTree root;
        bool ok;
        const char* error;
    } cases[] = {
        { "no Note DNA", juce::ValueTree ("PARAMS_V2"), true, "" },
        { "empty version 1", withDna (1, false), true, "" },
        { "invalid root", juce::ValueTree(), false, "Note DNA compile: SOUND root is invalid." },
        { "missing version", withDna ({}, false), false, "Note DNA compile: unsupported schema version -1." },
        { "version 2", withDna (2, false), false, "Note DNA compile: unsupported schema version 2." },
    };

    for (const auto& c : cases)
    {
        // A fresh table and report for each case keep errors from one verdict out of the next.
        NoteDnaRuntimeTable table;
        NoteDnaCompileReport report;
        EXPECT_EQ (compileNoteDna (c.root, table, &report), c.ok) << c.what;
        EXPECT_EQ (report.ok, c.ok) << c.what;
        // Joining the errors compares the whole list at once: a passing case must have none, and a
        // second message in a failing case would break the match.
        EXPECT_EQ (report.errors.joinIntoString (" "), c.error) << c.what;
    }

    // Locks cannot be compiled yet: they are refused rather than dropped.
    NoteDnaRuntimeTable table;
    // The "empty version 1" case compiles, so the added Note child alone causes this refusal. No
    // report is passed, which leaves the return value as the verdict.
    EXPECT_FALSE (compileNoteDna (withDna (1, true), table));
}
