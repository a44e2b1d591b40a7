// Programmer-error checks: on in every build but release, they stop the program with the failed condition.
#pragma once

#include <cstdio>
#include <cstdlib>

#if defined(KITE_ASSERTS)
// The do/while (false) wrapper makes the macro a single statement that takes its own semicolon, so
// it can stand as an unbraced branch before an else.
#define KITE_ASSERT(condition)                                                                     \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: assertion failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)
#else
// sizeof does not evaluate its operand, so a side effect in a condition happens only with
// KITE_ASSERTS defined; the condition must still compile.
#define KITE_ASSERT(condition)   \
    do {                         \
        (void)sizeof(condition); \
    } while (false)
#endif
