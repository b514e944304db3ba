// The genome geometry: the counts the settings give, the limits on sides
// and samples, the ornaments of fine rungs, the semantic markers, and a
// build that is a pure function of its settings.
#include "ui/performance/genome/GenomeGeometry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace
{
using namespace OMBRIX::UI::Genome;

// Builds genome meshes from chosen settings and checks their vertex, index and sample counts, the
// limits on the inputs, and which values the seed may change. countRole picks out one part of a
// rung mesh by the material role stored on its vertices: 2 is the rung core and 14 the ornaments.
// The last test compares two builds byte by byte, then blanks the fields that may follow the seed
// and compares again. The tests share no state, as each builds its own meshes.
size_t countRole (const std::vector<GenomeMeshVertex>& vertices, float role)
{
    return (size_t) std::count_if (vertices.begin(), vertices.end(), [role] (const auto& v)
                                   { return v.materialRole == role; });
}

TEST (GenomeGeometry, DefaultsGiveTheHelixOfFiftyThreeRungs)
{
    const GenomeMeshSettings settings;
    const auto mesh = buildGenomeMesh (settings);
    EXPECT_EQ (mesh.frameSamples.size(), 224u);
    EXPECT_EQ (mesh.backboneSamples.size(), 224u);
    EXPECT_EQ (genomeRungCount (settings), 53);
    // Two node points for each of the 53 rungs.
    EXPECT_EQ (mesh.nodePoints.size(), 106u);
    EXPECT_EQ (mesh.backboneVertices.size(), 12544u) << "2 x 224 x 14 tube vertices and 4 x 224 x 7 filament vertices";
    EXPECT_EQ (mesh.backboneIndices.size() % 3, 0u);
    // An index past the last vertex would make a draw read outside the buffer. ASSERT ends the
    // test at the first bad one, so a broken mesh does not print thousands of failures.
    for (auto index : mesh.backboneIndices)
        ASSERT_LT (index, mesh.backboneVertices.size());
    for (auto index : mesh.rungIndices)
        ASSERT_LT (index, mesh.rungVertices.size());
    EXPECT_EQ (countRole (mesh.rungVertices, 14.0f), 0u) << "no ornaments below 20 sides";

    // Strand B runs antiparallel; no frame flips along the spine.
    EXPECT_FLOAT_EQ (mesh.backboneVertices[0].tangent.x, mesh.frameSamples[0].tangent.x);
    // Strand A's tube fills the first 224 x 14 = 3136 vertices, so index 3136 is the first vertex
    // of strand B. A change in the order of the parts or in the default sides moves this offset.
    EXPECT_FLOAT_EQ (mesh.backboneVertices[224 * 14].tangent.x, -mesh.frameSamples[0].tangent.x);
    for (size_t i = 1; i < mesh.frameSamples.size(); ++i)
    {
        const auto& a = mesh.frameSamples[i - 1].normal;
        const auto& b = mesh.frameSamples[i].normal;
        // For unit normals a dot product above 0.99 means neighbours turn by less than about 8
        // degrees; a flipped frame would give a value near -1.
        ASSERT_GT (a.x * b.x + a.y * b.y + a.z * b.z, 0.99f) << i;
    }
    EXPECT_GT (mesh.backboneSamples[1].phaseA, mesh.backboneSamples[0].phaseA);

    GenomeMeshSettings left;
    left.rightHanded = false;
    const auto mirrored = buildGenomeMesh (left);
    EXPECT_LT (mirrored.backboneSamples[1].phaseA, mirrored.backboneSamples[0].phaseA);
}

TEST (GenomeGeometry, SidesAndSamplesHaveTheirFloors)
{
    GenomeMeshSettings coarse;
    // The three values all lie below their floors: 10 samples become 16, 3 backbone sides become 6
    // and 2 rung sides become 4. The filaments get 5 sides, so the backbone has 192 + 320 = 512
    // vertices.
    coarse.sampleCount = 10;
    coarse.backboneSides = 3;
    coarse.rungSides = 2;
    const auto mesh = buildGenomeMesh (coarse);
    EXPECT_EQ (mesh.frameSamples.size(), 16u);
    EXPECT_EQ (mesh.backboneVertices.size(), 2u * 16u * 6u + 4u * 16u * 5u);
    // The rung core is the first part: two rings of four.
    EXPECT_EQ (countRole (mesh.rungVertices, 2.0f), (size_t) genomeRungCount (coarse) * 8u);

    // The pairs fit half the sides, rounded down and held between 5 and 8: 13 gives 6, 15 gives 7,
    // 40 stops at 8 and 2 is raised to 5.
    for (const auto& [sides, expected] : { std::pair { 6, 5 }, std::pair { 11, 5 }, std::pair { 12, 6 }, std::pair { 13, 6 }, std::pair { 14, 7 },
                                           std::pair { 15, 7 }, std::pair { 16, 8 }, std::pair { 40, 8 }, std::pair { 2, 5 } })
        EXPECT_EQ (filamentSides (sides), expected) << sides;
}

TEST (GenomeGeometry, FineRungsCarryTheirOrnaments)
{
    // The pairs sit on both sides of each step: nothing at 19, 84 segments from 20 to 29, and 98
    // at 30. With 20 sides a rung carries 84 x 14 = 1176 ornament vertices.
    for (const auto& [sides, coilSegments] : { std::pair { 19, 0 }, std::pair { 20, 84 }, std::pair { 29, 84 }, std::pair { 30, 98 } })
    {
        GenomeMeshSettings settings;
        settings.rungSides = sides;
        settings.turns = 0.5f; // the floor of 8 rungs keeps the fine meshes small
        const auto mesh = buildGenomeMesh (settings);
        // A capped 6-sided coil segment has 2 x 6 + 2 vertices.
        EXPECT_EQ (countRole (mesh.rungVertices, 14.0f), (size_t) genomeRungCount (settings) * (size_t) coilSegments * 14u) << sides;
    }
}

TEST (GenomeGeometry, SemanticMarkersSitInTheMiddle)
{
    GenomeMeshSettings settings;
    settings.semanticRungCount = 8;
    const auto mesh = buildGenomeMesh (settings);
    // Many vertices share one marker, and the set folds them into one entry each. A marker's
    // baseType is 64 plus its index, so values below 64 are ordinary base types.
    std::set<int> markers;
    for (const auto& v : mesh.rungVertices)
        if (v.baseType >= 64.0f)
            markers.insert ((int) v.baseType - 64);
    EXPECT_EQ (markers, (std::set<int> { 0, 1, 2, 3, 4, 5, 6, 7 }));
    // Eight markers centred on 53 rungs leave 45 over, and half of that rounded down is 22, so the
    // markers take rungs 22 to 29.
    const auto first = genomeRungSample (mesh, settings, 22);
    ASSERT_TRUE (first.valid);
    const auto marker = std::find_if (mesh.rungVertices.begin(), mesh.rungVertices.end(), [] (const auto& v)
                                      { return v.baseType == 64.0f; });
    ASSERT_NE (marker, mesh.rungVertices.end());
    EXPECT_FLOAT_EQ (marker->s01, first.s01) << "marker 0 is on rung 22";

    // Rungs run from 0 to 52, so 53 is the first index past the end. The sample is then marked
    // invalid and its midpoint reads 0, so a caller has to test valid before using the position.
    EXPECT_FALSE (genomeRungSample (mesh, settings, 53).valid);
    EXPECT_EQ (genomeRungSample (mesh, settings, 53).midpoint.x, 0.0f);
    EXPECT_FALSE (genomeRungSample (mesh, settings, -1).valid);
}

// Compares raw bytes, which is stricter than comparing floats: 0.0 and -0.0 count as different.
// Both buffers must hold at least the given number of bytes.
bool sameBytes (const void* a, const void* b, size_t bytes)
{
    return std::memcmp (a, b, bytes) == 0;
}

TEST (GenomeGeometry, ABuildIsAPureFunctionOfItsSettings)
{
    GenomeMeshSettings settings;
    settings.semanticRungCount = 5;
    const auto one = buildGenomeMesh (settings), two = buildGenomeMesh (settings);
    // The sizes have to match first, because the byte comparison below takes its length from the
    // first mesh and reads that much from the second.
    ASSERT_EQ (one.rungVertices.size(), two.rungVertices.size());
    EXPECT_TRUE (sameBytes (one.backboneVertices.data(), two.backboneVertices.data(), one.backboneVertices.size() * sizeof (GenomeMeshVertex)));
    EXPECT_TRUE (sameBytes (one.rungVertices.data(), two.rungVertices.data(), one.rungVertices.size() * sizeof (GenomeMeshVertex)));
    EXPECT_EQ (one.rungIndices, two.rungIndices);

    // A new seed may change the base types and the node seeds, but no count, position or index.
    settings.seed = 4242;
    const auto reseeded = buildGenomeMesh (settings);
    ASSERT_EQ (reseeded.backboneVertices.size(), one.backboneVertices.size());
    ASSERT_EQ (reseeded.rungVertices.size(), one.rungVertices.size());
    ASSERT_EQ (reseeded.nodePoints.size(), one.nodePoints.size());
    bool baseChanged = false, seedChanged = false;
    for (size_t i = 0; i < one.backboneVertices.size(); ++i)
    {
        // Works on copies, so the meshes stay whole while the seeded field is blanked.
        auto a = one.backboneVertices[i], b = reseeded.backboneVertices[i];
        baseChanged |= a.baseType != b.baseType;
        // With baseType set to 0 on both sides, the remaining bytes must agree, which shows that
        // the seed touches nothing else in the vertex.
        a.baseType = b.baseType = 0.0f;
        ASSERT_TRUE (sameBytes (&a, &b, sizeof (a))) << i;
    }
    for (size_t i = 0; i < one.rungVertices.size(); ++i)
    {
        auto a = one.rungVertices[i], b = reseeded.rungVertices[i];
        // Marker vertices, at 64 and above, keep their baseType in the comparison, so the seed
        // must not change which marker a vertex belongs to.
        if (a.baseType < 64.0f)
            a.baseType = b.baseType = 0.0f;
        ASSERT_TRUE (sameBytes (&a, &b, sizeof (a))) << i;
    }
    for (size_t i = 0; i < one.nodePoints.size(); ++i)
    {
        auto a = one.nodePoints[i], b = reseeded.nodePoints[i];
        seedChanged |= a.seed != b.seed;
        a.seed = b.seed = a.baseType = b.baseType = 0.0f;
        ASSERT_TRUE (sameBytes (&a, &b, sizeof (a))) << i;
    }
    // Without these two checks the test would also pass if the seed were ignored altogether.
    EXPECT_TRUE (baseChanged);
    EXPECT_TRUE (seedChanged);
    EXPECT_EQ (one.rungIndices, reseeded.rungIndices);
}
} // namespace
