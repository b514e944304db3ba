/*
    The instrument's host-visible parameters, created from the parameter
    table in its fixed order (see engine/parameters/ParameterTable.h).
*/
#pragma once

#include "engine/parameters/ParameterTable.h"
#include "processor/parameters/ParameterList.h"

namespace OMBRIX::Processor
{
/** New parameters of the full layout in creation order; every call yields the same parameters. */
ParameterList buildParameterList();
} // namespace OMBRIX::Processor
