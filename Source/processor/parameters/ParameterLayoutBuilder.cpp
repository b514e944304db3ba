#include "processor/parameters/ParameterLayoutBuilder.h"

ParameterList buildParameterList()
{
    return createParameters (buildParameterSpecs());
}
