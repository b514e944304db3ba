#include "processor/parameters/ParameterLayoutBuilder.h"

using namespace OMBRIX::Parameters;

ParameterList buildParameterList()
{
    return createParameters (buildParameterSpecs());
}
