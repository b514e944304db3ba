/*
    MessageThreadDelivery: the ResultDelivery that runs each task on the
    message thread, as an asynchronous call of the message manager. One
    serves the whole process; it keeps no state. postResult hands one result
    there and counts it as an arrival once it was taken.
*/
#pragma once

#include "platform/ResultDelivery.h"

#include <functional>

namespace OMBRIX::Platform
{
/** The process's delivery to the message thread. */
ResultDelivery& messageThreadDelivery();

/** Hands a result to the message thread: deliver runs there and says whether the result was taken
    (false when its owner has gone or a newer request superseded it); a taken result counts as an
    arrival once deliver has run. False when there is no message thread to post to. Any thread. */
bool postResult (std::function<bool()> deliver);
} // namespace OMBRIX::Platform
