#include "platform/leave.h"
#include "platform/session.h"
#include "startup/program.h"

#include <QApplication>
#include <cstdio>

namespace {

int run(int argc, char* argv[])
{
    QApplication app(argc, argv);
    Program program(app);
    program.start();
    return QApplication::exec();
}

} // namespace

int main(int argc, char* argv[])
{
    if (!graphicalSessionReachable()) {
        std::fputs(noGraphicalSessionMessage(), stderr);
        return 1;
    }
    // Everything of the program is gone when run() returns.
    leaveProcess(run(argc, argv));
}
