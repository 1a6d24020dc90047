#include "platform/leave.h"
#include "platform/locale.h"
#include "platform/qtmediaplayer.h"
#include "platform/qtprogramend.h"
#include "platform/qtquestions.h"
#include "platform/random.h"
#include "startup/forms.h"

#include <QApplication>

namespace {

int run(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Bolicanto"));
    installSpanishLocale(app);
    // The program ends only through its own leave command, close question or splash.
    QApplication::setQuitOnLastWindowClosed(false);

    QtSoundOutput sound(QtSoundOutput::defaultClipFolder());
    ClockSeededRandom random;
    QtQuestions questions;
    QtProgramEnd end(sound);

    Forms forms(CallerSeams{sound, random, questions, end});
    forms.start();
    return QApplication::exec();
}

} // namespace

int main(int argc, char* argv[])
{
    // Everything of the program is gone when run() returns.
    leaveProcess(run(argc, argv));
}
