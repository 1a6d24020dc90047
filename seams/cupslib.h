#pragma once

// The printing system's library, opened at the first print rather than at start: a caller
// who never prints never maps it, nor what it brings behind it (TLS, Kerberos, PKCS#11:
// some 3 MB of a program that is otherwise under 45 MB). When Qt has sent a job to a CUPS
// queue its printing has the library loaded already: this opens that same copy, whose last
// answer (cupsLastError) is the one Qt's request got.

#include <cups/cups.h>

// Every function of the library this program calls, each under its own name.
#define BOLICANTO_CUPS_FUNCTIONS(X)                                                                                    \
    X(cupsLastError)                                                                                                   \
    X(cupsGetJobs2)                                                                                                    \
    X(cupsFreeJobs)                                                                                                    \
    X(cupsGetDests2)                                                                                                   \
    X(cupsGetDest)                                                                                                     \
    X(cupsGetOption)                                                                                                   \
    X(cupsFreeDests)                                                                                                   \
    X(cupsCancelJob2)                                                                                                  \
    X(cupsUser)                                                                                                        \
    X(cupsServer)                                                                                                      \
    X(cupsEncryption)                                                                                                  \
    X(cupsDoRequest)                                                                                                   \
    X(ippNewRequest)                                                                                                   \
    X(ippAddString)                                                                                                    \
    X(ippFindAttribute)                                                                                                \
    X(ippGetCount)                                                                                                     \
    X(ippGetString)                                                                                                    \
    X(ippGetInteger)                                                                                                   \
    X(ippGetStatusCode)                                                                                                \
    X(ippDelete)                                                                                                       \
    X(ippPort)                                                                                                         \
    X(httpAssembleURIf)                                                                                                \
    X(httpConnect2)                                                                                                    \
    X(httpSetTimeout)                                                                                                  \
    X(httpClose)

struct CupsLib {
#define BOLICANTO_CUPS_POINTER(name) decltype(&::name) name = nullptr;
    BOLICANTO_CUPS_FUNCTIONS(BOLICANTO_CUPS_POINTER)
#undef BOLICANTO_CUPS_POINTER
};

// The library, opened on the first call from any thread; null where it cannot be opened or
// lacks one of the functions (then nothing is asked of the printing system).
const CupsLib* cupsLib();
