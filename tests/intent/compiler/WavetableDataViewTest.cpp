// The compiler's view of the wavetables: the built-in tables, all usable,
// each slot with the shipped behaviour model the gate's picture reads.
#include <gtest/gtest.h>

#include "intent/compiler/ApprovedWriteGate.h"

using namespace ombrix::intent;

TEST (WavetableDataView, TheBuiltInViewListsTheTablesWithTheirModels)
{
    const auto view = makeBuiltInWavetableDataView();
    ASSERT_NE (view, nullptr);
    ASSERT_EQ (view->entries.size(), 34u);
    ASSERT_EQ (view->usableSlots.size(), 34u);
    EXPECT_EQ (view->usableSlots.front(), 1);
    EXPECT_TRUE (view->hasModels());
    EXPECT_FALSE (view->isUsable (35));
    EXPECT_EQ (view->findEntryForSlot (35), nullptr);

    PatchCompilerContext context;
    context.wavetableData = view;
    int modelled = 0;

    for (const auto slot : view->usableSlots)
    {
        const auto* model = findBehaviourModelForSlot (context, slot);
        modelled += model != nullptr ? 1 : 0;

        if (model != nullptr)
        {
            EXPECT_EQ (model->stableId, view->findEntryForSlot (slot)->stableId) << slot;
        }
    }

    EXPECT_EQ (modelled, 34) << "every built-in table has its shipped model";
    EXPECT_EQ (findBehaviourModelForSlot ({}, 1), nullptr) << "no view, no model";
}
