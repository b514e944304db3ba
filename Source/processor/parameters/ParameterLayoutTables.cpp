#include "processor/parameters/ParameterLayoutTables.h"

#include "platform/ProcessShared.h"
#include "processor/parameters/ListenedParameterIds.h"
#include "processor/parameters/ParameterLayoutBuilder.h"

ParameterLayoutTables::ParameterLayoutTables()
    : specs (buildParameterSpecs()),
      listenedIds (buildListenedParameterIds())
{
}

ParameterLayoutTables::~ParameterLayoutTables() = default;

std::shared_ptr<const ParameterLayoutTables> ParameterLayoutTables::acquire()
{
    return OMBRIX::ProcessShared<ParameterLayoutTables>::acquire();
}
