// Filter type table: which model realises each of the thirteen types.
#include "engine/filters/FilterModelFactory.h"

#include "engine/filters/AdvancedVowelFilterModel.h"
#include "engine/filters/CombFilterModel.h"
#include "engine/filters/FilterConstants.h"
#include "engine/filters/FormantFilterModel.h"
#include "engine/filters/LadderFilterModel.h"
#include "engine/filters/MorphingSvfModel.h"
#include "engine/filters/MultiModeLadderModel.h"
#include "engine/filters/PhaseFilterModel.h"
#include "engine/filters/SemFilterModel.h"
#include "engine/filters/SvfFilterModel.h"

namespace OMBRIXFilters
{

// Maps a filter type number to a newly allocated model, which the caller owns alone and uses
// through the BaseFilter interface. Nothing here prepares the model or gives it parameters, so the
// caller does both before playing or querying it.
std::unique_ptr<BaseFilter> createFilterModel (int type)
{
    switch (type)
    {
        case lp12:
        case hp12:
        case bp12:
        case notch:
        // The cast turns the type number into a mode by position: type n becomes SvfMode value n -
        // 1. The five types must therefore stay consecutive and in the order of SvfMode;
        // reordering either enumeration would pick wrong modes without a compile error.
        case peak: return std::make_unique<SvfFilterModel> (static_cast<SvfMode> (type - 1));
        case formant: return std::make_unique<FormantFilterModel>();
        case comb: return std::make_unique<CombFilterModel>();
        case morph: return std::make_unique<MorphingSvfModel>();
        case vowel: return std::make_unique<AdvancedVowelFilterModel>();
        case phaseFilter: return std::make_unique<PhaseFilterModel>();
        case sem: return std::make_unique<SemFilterModel>();
        case varislopeLpf: return std::make_unique<MultiModeLadderModel>();
        case lp24Ladder:
        default: return std::make_unique<LadderFilterModel>();
    }
}

} // namespace OMBRIXFilters
