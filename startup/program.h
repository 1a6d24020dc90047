#pragma once

#include "game/random.h"
#include "input/inputguard.h"
#include "seams/qtbrowser.h"
#include "seams/qtprinting.h"
#include "seams/qtprogramend.h"
#include "seams/qtquestions.h"
#include "seams/seams.h"
#include "sound/serversound.h"
#include "startup/forms.h"
#include "startup/options.h"

class QApplication;

// The program as it runs: the application set up for it, the real seams over Qt and the
// window set on them. Made once, by main (and by the start-up benchmark, which measures
// exactly this).
class Program
{
  public:
    explicit Program(QApplication& app, const Options& options = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The splash comes first; the caller window is made once its first frame is out.
    void start() { forms_.start(); }

    ServerSoundOutput& sound() { return sound_; }
    Forms& forms() { return forms_; }

  private:
    // In front of every window, from the first.
    InputGuard inputGuard_;
    ServerSoundOutput sound_;
    ClockSeededRandom random_;
    QtQuestions questions_;
    QtProgramEnd end_;
    QtBrowser browser_;
    QtPrinting printing_;
    // Made last and so destroyed first: the windows use the seams above.
    Forms forms_;
};
