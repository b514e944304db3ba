/*
    MessageThreadDelivery: the ResultDelivery that runs each task on the
    message thread, as an asynchronous call of the message manager. One
    serves the whole process; it keeps no state.
*/
#pragma once

#include "platform/ResultDelivery.h"

namespace OMBRIX::Platform
{
/** The process's delivery to the message thread. */
ResultDelivery& messageThreadDelivery();
} // namespace OMBRIX::Platform
