#pragma once

#include <QTimer>
#include <QWidget>
#include <array>

class ClassicLabel;
class ProgramEnd;
class RandomSource;
class StartupRequests;
struct Seams;

// The splash window: four bingo balls and three boards on which random numbers keep
// changing, until a key or a click brings up the caller window. Closing it any other way
// ends the program.
class FrmPresentacion : public QWidget
{
    Q_OBJECT
  public:
    FrmPresentacion(const Seams& seams, StartupRequests& host);

    qint16 pulsado = 0;
    QTimer tmrAlea;
    std::array<ClassicLabel*, 8> lblNum{}; // 1..7

    // One step of the animation, also the timer's handler.
    void animationTick();

  signals:
    // The window is on screen, its picture whole: the work it should not wait for can begin.
    void firstFramePainted();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void dismiss();
    // Once the first frame is out: the whole picture painted, and the window's icon given.
    void completePicture();

    RandomSource& random_;
    ProgramEnd& end_;
    StartupRequests& host_;
    bool painted_ = false;
};

// A hand pressing a key, the splash window's icon.
QIcon handPressingKeyIcon();
