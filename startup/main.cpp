#include "platform/leave.h"
#include "startup/program.h"

#include <QApplication>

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
    // Everything of the program is gone when run() returns.
    leaveProcess(run(argc, argv));
}
