/*
 * Takes the full spec list and creates the parameters from it.
 */
#include "processor/parameters/ParameterLayoutBuilder.h"

namespace OMBRIX::Processor
{
using namespace OMBRIX::Parameters;

ParameterList buildParameterList()
{
    return createParameters (buildParameterSpecs());
}
} // namespace OMBRIX::Processor
