#pragma once

#include "game/game.h"
#include "windows/requests.h"

#include <QPixmap>
#include <QWidget>
#include <array>

class ClassicLabel;
class Commands;
class PaintedPicture;
class QProgressBar;
class ShapeWidget;

// The caller window: shows the game (the number just called, the six before it, the
// counters, the message line, the pace) and maps the operator's keys and clicks to the
// commands (commands/commands), which keep the guards and ask the questions.
class FrmBingo : public QWidget, public CallerWindowRequests
{
    Q_OBJECT
  public:
    // Builds the window's controls; the load step runs separately, once the window exists
    // for the others to reach.
    FrmBingo(Game& game, Commands& commands, WindowHost& host, QWidget* parent = nullptr);
    ~FrmBingo() override;

    // The load step: the splash first, then the game and its display as they are before
    // the first game.
    void load();

    Game& game() const { return game_; }
    Commands& commands() const { return commands_; }

    // The key hints (the two hint lines, their frame and the help icon), together.
    void showHints(bool shown) override;
    bool hintsShown() const override;
    const QWidget& callerWindow() const override { return *this; }
    // Where the game is shown on screen, in global pixels: the number, the six before it,
    // the counters and the message line (with the end-of-draw notice).
    QList<QRect> gameDisplays() const override;

    // The pace marks: "L", "N" or "R" bordered at their pace, none in between.
    void MarcarVelocidad();
    // The key handler, public so that tests can drive it without a real event.
    void handleKey(int virtualKey);
    // The number typed for the next ball of a drum game, as it is typed.
    QString ballTyped() const { return ballTyped_; }

    // The design, for reading by tests and by the pictures of the help window.
    ClassicLabel* lblMensajes = nullptr;
    ClassicLabel* lblNumero = nullptr;
    std::array<ClassicLabel*, 7> lblVisor{}; // 1..6
    ClassicLabel* lblCantados = nullptr;
    ClassicLabel* lblFaltan = nullptr;
    ClassicLabel* lblTodos = nullptr;
    QProgressBar* proVelocidad = nullptr;
    ClassicLabel* Label1 = nullptr;
    ClassicLabel* Label2 = nullptr;
    ClassicLabel* Label3 = nullptr;
    ClassicLabel* Label4 = nullptr;
    ClassicLabel* Label5 = nullptr;
    ShapeWidget* Shape1 = nullptr;
    PaintedPicture* picAyuda = nullptr;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    // A key of a drum game's entry: true if it was one.
    bool enterKey(int key);
    QString ballTyped_;
    void buildControls();
    // What the game tells, shown.
    void showMoment(Game::Moment moment);
    void showDraw();
    void showPace();
    void showMessage(const QString& text);

    QPixmap background_; // the window's background as last drawn
    Game& game_;
    Commands& commands_;
    WindowHost& host_;
    bool centred_ = false;
};
