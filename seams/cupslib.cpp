#include "seams/cupslib.h"

#include <QLibrary>

namespace {

const CupsLib* opened()
{
    // Never unloaded: Qt's printing may hold the same library, and a job's follower its
    // functions, until the very end.
    static QLibrary library(QStringLiteral("cups"), 2);
    if (!library.load())
        return nullptr;
    static CupsLib lib;
    bool whole = true;
#define BOLICANTO_CUPS_RESOLVE(name)                                                                                   \
    lib.name = reinterpret_cast<decltype(lib.name)>(library.resolve(#name));                                           \
    whole = whole && lib.name != nullptr;
    BOLICANTO_CUPS_FUNCTIONS(BOLICANTO_CUPS_RESOLVE)
#undef BOLICANTO_CUPS_RESOLVE
    return whole ? &lib : nullptr;
}

} // namespace

const CupsLib* cupsLib()
{
    // A static's first initialisation is made once, whichever thread comes first.
    static const CupsLib* const lib = opened();
    return lib;
}
