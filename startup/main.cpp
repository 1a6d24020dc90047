#include "seams/session.h"
#include "startup/options.h"
#include "startup/program.h"

#include <QApplication>
#include <cstdio>

namespace {

int run(int argc, char* argv[], const Options& options)
{
    QApplication app(argc, argv);
    Program program(app, options);
    program.start();
    return QApplication::exec();
}

} // namespace

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const Options options = parseOptions(arguments);
    if (options.outcome == Options::Outcome::Usage) {
        std::fputs(usage().toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (options.outcome == Options::Outcome::Wrong) {
        std::fprintf(stderr, "bolicanto: opción desconocida / unknown option: %s\n\n",
                     options.wrong.toLocal8Bit().constData());
        std::fputs(usage().toLocal8Bit().constData(), stderr);
        return 2;
    }
    if (!graphicalSessionReachable()) {
        std::fputs(noGraphicalSessionMessage(), stderr);
        return 1;
    }
    // Everything of the program, its sound server connection included, is gone when run()
    // returns; the process then ends as any other does.
    return run(argc, argv, options);
}
