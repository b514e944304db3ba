// The Note DNA compiler: every verdict and text as one table of fixtures,
// the counts of its report, the runtime records it builds (slot map, choice
// indices, the FNV-1a content hash) and the independence from the order of
// children.
#include <gtest/gtest.h>

#include "processor/notedna/NoteDnaCompiler.h"

#include <cmath>
#include <limits>

using namespace OMBRIX::Processor;

using namespace OMBRIX::NoteDNA;

namespace
{
// Builds small PARAMS_V2 trees, compiles them and reads back the runtime table and the report. The
// helpers nest: lock() makes the leaves, note() collects them and sound() wraps the notes in a
// versioned NoteDNA node. A void argument leaves its property out, so a fixture can drop a single
// property by passing {}. The tests go from verdicts and texts to the built records and on to the
// bytes behind the hash.
juce::ValueTree lock (const juce::var& target, const juce::var& mode, const juce::var& value,
                      const juce::var& nativeIndex = {})
{
    juce::ValueTree l ("Lock");
    if (! target.isVoid())
        l.setProperty ("target", target, nullptr);
    if (! mode.isVoid())
        l.setProperty ("mode", mode, nullptr);
    if (! value.isVoid())
        l.setProperty ("value", value, nullptr);
    if (! nativeIndex.isVoid())
        l.setProperty ("nativeIndex", nativeIndex, nullptr);
    return l;
}

// A ValueTree node has at most one parent, so the locks passed in should be new nodes and not ones
// that already sit in another note.
juce::ValueTree note (const juce::var& midi, std::initializer_list<juce::ValueTree> locks)
{
    juce::ValueTree n ("Note");
    if (! midi.isVoid())
        n.setProperty ("midi", midi, nullptr);
    for (const auto& l : locks)
        n.appendChild (l, nullptr);
    return n;
}

// Passing {} as the version leaves the property out, which the compiler reports as -1; passing 2
// stores a version that it refuses.
juce::ValueTree sound (std::initializer_list<juce::ValueTree> notes, const juce::var& version = 1)
{
    juce::ValueTree root ("PARAMS_V2");
    juce::ValueTree dna ("NoteDNA");
    if (! version.isVoid())
        dna.setProperty ("version", version, nullptr);
    for (const auto& n : notes)
        dna.appendChild (n, nullptr);
    root.appendChild (dna, nullptr);
    return root;
}

// A valid lock for rows whose point lies elsewhere, such as in the MIDI number.
juce::ValueTree cutoff (double value = 0.5) { return lock ("FILTER1_CUTOFF", "abs", value); }

// Takes the first entries of the target table, so that the locks name different targets and the
// duplicate check stays quiet. With 16 the note is exactly full; 17 is one over the capacity.
juce::ValueTree manyLocks (int count)
{
    auto n = note (60, {});
    for (int i = 0; i < count; ++i)
        n.appendChild (lock (getNoteDnaTarget (i).parameterId, "rel", 0.1), nullptr);
    return n;
}

const char* const kPrefix = "Note DNA compile: ";
} // namespace

TEST (NoteDnaCompiler, EveryVerdictAndText)
{
    // NaN compares false against both ends of a range, so a check for "too low or too high" alone
    // would let it through.
    const auto nan = std::numeric_limits<double>::quiet_NaN();

    // OSC1_WAVE has the choices 0..3, so index 2 belongs to the value 2/3: 0.6 with index 2 is a
    // mismatch, and index 4 is out of range. An index stored as text is taken as "2" but not as
    // "2.0", and a double is refused even when it is whole. The row with NOT_A_TARGET and 2.0
    // shows that the value is checked before an unknown target is skipped.
    const struct
    {
        const char* what;
        juce::ValueTree root;
        const char* error; // empty: compiles
    } cases[] = {
        { "no Note DNA", juce::ValueTree ("PARAMS_V2"), "" },
        { "empty version 1", sound ({}), "" },
        { "sixteen locks", sound ({ manyLocks (16) }), "" },
        { "invalid root", juce::ValueTree(), "SOUND root is invalid." },
        { "missing version", sound ({}, {}), "unsupported schema version -1." },
        { "version 2", sound ({}, 2), "unsupported schema version 2." },
        { "foreign child", sound ({ juce::ValueTree ("Lock") }), "unexpected child under NoteDNA." },
        { "no midi", sound ({ note ({}, { cutoff() }) }), "Note is missing midi property." },
        { "midi 128", sound ({ note (128, { cutoff() }) }), "MIDI note out of range: 128." },
        { "midi -1", sound ({ note (-1, { cutoff() }) }), "MIDI note out of range: -1." },
        { "two notes 60", sound ({ note (60, { cutoff() }), note (60, { cutoff() }) }), "duplicate Note node for MIDI 60." },
        { "no locks", sound ({ note (61, {}) }), "sparse Note node for MIDI 61 contains no locks." },
        { "seventeen locks", sound ({ manyLocks (17) }), "MIDI 60 exceeds the 16-lock capacity." },
        { "foreign lock child", sound ({ note (60, { juce::ValueTree ("Note") }) }), "unexpected child under Note." },
        { "empty target", sound ({ note (60, { lock ("", "abs", 0.5) }) }), "lock has empty target ID." },
        { "same target twice", sound ({ note (62, { cutoff(), cutoff (0.2) }) }), "duplicate target 'FILTER1_CUTOFF' on MIDI 62." },
        { "bad mode", sound ({ note (60, { lock ("PAN", "absolute", 0.5) }) }), "invalid lock mode for target 'PAN'." },
        { "no value", sound ({ note (60, { lock ("PAN", "abs", {}) }) }), "lock is missing value for target 'PAN'." },
        { "absolute 1.5", sound ({ note (60, { lock ("PAN", "abs", 1.5) }) }), "invalid value for target 'PAN'." },
        { "relative -1.5", sound ({ note (60, { lock ("PAN", "rel", -1.5) }) }), "invalid value for target 'PAN'." },
        { "NaN", sound ({ note (60, { lock ("PAN", "rel", nan) }) }), "invalid value for target 'PAN'." },
        { "unknown target, bad value", sound ({ note (60, { lock ("NOT_A_TARGET", "abs", 2.0) }) }), "invalid value for target 'NOT_A_TARGET'." },
        { "relative choice", sound ({ note (60, { lock ("OSC1_WAVE", "rel", 0.5) }) }), "mode is not allowed for target 'OSC1_WAVE'." },
        { "index out of range", sound ({ note (60, { lock ("OSC1_WAVE", "abs", 1.0, 4) }) }), "invalid nativeIndex for target 'OSC1_WAVE'." },
        { "index as 2.0 text", sound ({ note (60, { lock ("OSC1_WAVE", "abs", 2.0 / 3.0, "2.0") }) }), "invalid nativeIndex for target 'OSC1_WAVE'." },
        { "index as a double", sound ({ note (60, { lock ("OSC1_WAVE", "abs", 2.0 / 3.0, 2.0) }) }), "invalid nativeIndex for target 'OSC1_WAVE'." },
        { "index and mirror apart", sound ({ note (60, { lock ("OSC1_WAVE", "abs", 0.6, 2) }) }), "nativeIndex/value mismatch for target 'OSC1_WAVE'." },
        { "index as text", sound ({ note (60, { lock ("OSC1_WAVE", "abs", 2.0 / 3.0, "2") }) }), "" },
    };

    for (const auto& c : cases)
    {
        // New for each row, so that no error text or lock carries over from the row before.
        NoteDnaRuntimeTable table;
        NoteDnaCompileReport report;
        const auto expectOk = juce::String (c.error).isEmpty();
        EXPECT_EQ (compileNoteDna (c.root, table, &report), expectOk) << c.what;
        EXPECT_EQ (report.ok, expectOk) << c.what;
        // All texts are joined before the comparison, so a second error in the report would fail
        // the row as well.
        EXPECT_EQ (report.errors.joinIntoString (" "), expectOk ? juce::String() : kPrefix + juce::String (c.error)) << c.what;
    }
}

TEST (NoteDnaCompiler, BuildsTheRecordsAndCountsWhatItSkipped)
{
    // Five locks go in: three with known targets and two named FUTURE_TARGET. An unknown target is
    // skipped and counted, not refused, so the compile succeeds with 3 locks and 2 unknown
    // targets.
    const auto root = sound ({ note (72, { lock ("OSC1_WAVE", "abs", 1.0 / 3.0), lock ("FUTURE_TARGET", "rel", 0.2) }),
                               note (60, { lock ("FILTER1_CUTOFF", "rel", -0.25), lock ("MOD2_SRC", "abs", 0.0, 0) }),
                               note (10, { lock ("FUTURE_TARGET", "abs", 0.2) }) });
    NoteDnaRuntimeTable table;
    table.sequence = 99;
    table.notes[5].count = 3; // a stale table is reset
    NoteDnaCompileReport report;
    ASSERT_TRUE (compileNoteDna (root, table, &report));

    EXPECT_EQ (table.sequence, 0u);
    EXPECT_EQ (table.notes[5].count, 0);
    // Note 10 is counted too, although its one lock was skipped.
    EXPECT_EQ (report.notesCompiled, 3);
    EXPECT_EQ (report.locksCompiled, 3);
    EXPECT_EQ (report.unknownTargets, 2);

    const auto& n60 = table.notes[60];
    ASSERT_EQ (n60.count, 2);
    EXPECT_EQ (n60.locks[0].targetId, OMBRIX::NoteDNA::FILTER1_CUTOFF);
    // Mode 0 is a relative lock and mode 1 an absolute one.
    EXPECT_EQ (n60.locks[0].mode, 0);
    // -0.25 is exact in a float, so plain equality holds.
    EXPECT_EQ (n60.locks[0].getFloat(), -0.25f);
    EXPECT_EQ (n60.locks[1].targetId, 201);
    // Choice 0 is a lock like any other. The count and the slot map tell it from an unused entry,
    // which is zero too.
    EXPECT_EQ (n60.locks[1].getIndex(), 0);
    EXPECT_EQ (n60.slotOfTarget[OMBRIX::NoteDNA::FILTER1_CUTOFF], 0);
    EXPECT_EQ (n60.slotOfTarget[201], 1);
    // Target 23 has no lock on this note, and find() answers null, so a caller has to check the
    // result before reading it.
    EXPECT_EQ (n60.find (23), nullptr);
    EXPECT_EQ (n60.locks[2].targetId, 0); // entries past the count stay zero

    // Without a stored index the normalised value names the choice.
    ASSERT_EQ (table.notes[72].count, 1);
    // The last index is 3, and 1/3 of 3 gives choice 1.
    EXPECT_EQ (table.notes[72].locks[0].getIndex(), 1);

    // A note whose every lock was skipped has no locks and the hash of the single byte 0.
    EXPECT_EQ (table.notes[10].count, 0);
    // XOR with 0 leaves the start value as it is, so one multiplication by the prime remains. A
    // note that was named but ended up empty thus differs from note 11, which the state does not
    // name and whose hash is 0.
    EXPECT_EQ (table.notes[10].contentHash, (0x811C9DC5u ^ 0u) * 0x01000193u);
    EXPECT_EQ (table.notes[11].contentHash, 0u);
}

TEST (NoteDnaCompiler, ContentHashIsFnv1aOverTheLockBytes)
{
    NoteDnaRuntimeTable table;
    // The report is optional, and this call leaves it out.
    ASSERT_TRUE (compileNoteDna (sound ({ note (60, { lock ("MOD1_DEPTH", "abs", 0.75) }) }), table));

    // Bytes: count, target low, target high, mode, the float's four bytes (least significant first).
    std::uint32_t expected = 0x811C9DC5u;
    const std::uint32_t bits = 0x3F400000u; // 0.75f
    // Target 124 fits in the low byte, so the eight bytes are 01 7C 00 01 00 00 40 3F.
    for (const std::uint8_t b : { (std::uint8_t) 1, (std::uint8_t) 124, (std::uint8_t) 0, (std::uint8_t) 1,
                                  (std::uint8_t) (bits & 0xFF), (std::uint8_t) ((bits >> 8) & 0xFF),
                                  (std::uint8_t) ((bits >> 16) & 0xFF), (std::uint8_t) (bits >> 24) })
    {
        // The XOR has to come before the multiplication; the reverse order is FNV-1 and gives
        // other numbers. The product wraps at 32 bits, which the algorithm relies on.
        expected ^= b;
        expected *= 0x01000193u;
    }

    EXPECT_EQ (table.notes[60].contentHash, expected);
    // Run on the finished record, the function must give what the compiler stored, so both have to
    // hash the same bytes.
    EXPECT_EQ (computeNoteDnaContentHash (table.notes[60]), expected);

    // Another value gives another hash; the same locks in another order of properties the same one.
    NoteDnaRuntimeTable other;
    ASSERT_TRUE (compileNoteDna (sound ({ note (60, { lock ("MOD1_DEPTH", "abs", 0.5) }) }), other));
    EXPECT_NE (other.notes[60].contentHash, expected);

    juce::ValueTree reordered ("Lock");
    reordered.setProperty ("value", 0.75, nullptr);
    reordered.setProperty ("mode", "abs", nullptr);
    reordered.setProperty ("target", "MOD1_DEPTH", nullptr);
    // The table still holds the 0.5 lock from above, so a match also needs the old contents to be
    // replaced.
    ASSERT_TRUE (compileNoteDna (sound ({ note (60, { reordered }) }), other));
    EXPECT_EQ (other.notes[60].contentHash, expected);
}
