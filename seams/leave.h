#pragma once

// Ends the process with `code` once the program's own objects are gone, skipping the
// libraries' static destructors. Qt 6.4 closes its PulseAudio connection in one of those
// without taking the lock that its sound thread works under, and now and then the thread is
// caught half-way and libpulse aborts: after the last window has gone, or after every test
// has passed. Output is flushed first, and a sanitizer build checks for leaks first.
[[noreturn]] void leaveProcess(int code);
