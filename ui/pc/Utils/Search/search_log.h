/*
 * Gives the search code its own log category and two guards that log a failed condition and leave
 * the calling function.
 */
#pragma once

#include <Kwo/Core/Logging/Logger.h>

// Search sources and their models log under a category of their own.
#define SEARCH_LOG(level) KWO_LOG_CAT((level), "ContactSearchLogger")

// For functions without a return value. The do/while(0) makes the macro one statement, so it can
// stand in an if/else without braces.
#define SEARCH_GUARD_RETURN(cond)                                                              \
    do {                                                                                        \
        if (!(cond)) {                                                                          \
            SEARCH_LOG(4) << #cond " failed. Returning from failed assertion";                  \
            return;                                                                             \
        }                                                                                       \
    } while (0)
// The same guard for functions that return something; value is evaluated only when cond is false,
// and the log line carries the text of cond.
#define SEARCH_GUARD_RETURN_VALUE(cond, value)                                                 \
    do {                                                                                        \
        if (!(cond)) {                                                                          \
            SEARCH_LOG(4) << #cond " failed. Returning from failed assertion with return value"; \
            return (value);                                                                     \
        }                                                                                       \
    } while (0)
