#include "seams/leave.h"

#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

void leaveProcess(int code)
{
    std::fflush(nullptr);
#if defined(__SANITIZE_ADDRESS__)
    // The check that would have run at exit; on a leak it ends the process with an error.
    __lsan_do_leak_check();
#endif
    std::_Exit(code);
}
