#pragma once

#include <QByteArray>

// A name on this machine that only one program holds at a time: a local socket in the
// kernel's abstract namespace, in no folder, let go by the system when its holder ends
// however it ends. Plain sockets, so that holding a name costs no library of its own.
namespace localname {

// The name held, as a listening socket (close it to let go); -1 with errno EADDRINUSE when
// another program holds it, -1 with another errno when the system refuses.
int hold(const QByteArray& name);

// A connection to the name's holder; -1 when nobody holds it.
int reach(const QByteArray& name);

} // namespace localname
