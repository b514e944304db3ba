/*
    The block order of the parameter layout. Each family appends its block;
    the shared choice lists are made once before the first parameter.
*/
#include "processor/parameters/ParameterLayoutBuilder.h"

#include "processor/parameters/ArpeggiatorParameters.h"
#include "processor/parameters/ChoiceLists.h"
#include "processor/parameters/DeltaParameters.h"
#include "processor/parameters/DiverUrorParameters.h"
#include "processor/parameters/EnvelopeParameters.h"
#include "processor/parameters/FilterParameters.h"
#include "processor/parameters/FxLaneParameters.h"
#include "processor/parameters/FxParameters.h"
#include "processor/parameters/GlobalParameters.h"
#include "processor/parameters/GrainParameters.h"
#include "processor/parameters/LfoParameters.h"
#include "processor/parameters/MixerParameters.h"
#include "processor/parameters/ModulationSlotParameters.h"
#include "processor/parameters/OeqLaneParameters.h"
#include "processor/parameters/OscillatorParameters.h"
#include "processor/parameters/ParameterConstants.h"

ParameterSpecList buildParameterSpecs()
{
    const auto lists = makeSharedChoiceLists();

    ParameterSpecList list;
    list.reserve ((size_t) kNumLayoutParameters);

    addOscillatorParameters (list, lists);     //    0 ..   59
    addMixerParameters (list);                 //   60 ..   67
    addEnvelopeParameters (list, lists);       //   68 ..  120
    addFilterParameters (list, lists);         //  121 ..  136
    addLfoParameters (list, lists);            //  137 ..  184
    addArpeggiatorParameters (list, lists);    //  185 ..  318
    addModulationSlotParameters (list, lists); //  319 ..  414
    addFxParameters (list, lists);             //  415 ..  519
    addFxLaneParameters (list, lists);         //  520 .. 1551
    addGlobalVoiceParameters (list, lists);    // 1552 .. 1556
    addDisplayParameters (list);               // 1557 .. 1558
    addMacroParameters (list);                 // 1559 .. 1566
    addDeltaParameters (list);                 // 1567 .. 1578
    addSamplePlaybackParameters (list, lists); // 1579 .. 1598, the end of the base block
    addGrainParameters (list);                 // 1599 .. 1658
    addOeqLaneParameters (list);               // 1659 .. 2138
    addForgeLiveParameters (list);             // 2139 .. 2218

    jassert ((int) list.size() == kNumLayoutParameters);
    return list;
}

ParameterList buildParameterList()
{
    return createParameters (buildParameterSpecs());
}
