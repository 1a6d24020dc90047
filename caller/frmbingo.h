#pragma once

#include "platform/drawtimer.h"
#include "platform/seams.h"
#include "windows/requests.h"

#include <QWidget>
#include <array>
#include <memory>

class ClassicLabel;
class MediaPlayer;
class PaintedPicture;
class QProgressBar;
class ShapeWidget;

// Flags of the game are 16-bit values holding 0 or -1.
inline constexpr qint16 kFalse = 0;
inline constexpr qint16 kTrue = -1;

// The values of `Alternativa`: the situation of the game, which the control panel's lamps
// show when it opens.
namespace alternativa {
inline constexpr qint16 kNoGame = 1;           // before the first game, after an accepted bingo
inline constexpr qint16 kClaimsTooEarly = 2;   // a game runs, too few numbers for a claim
inline constexpr qint16 kClaimsAdmissible = 3; // a game runs, enough numbers for a claim
inline constexpr qint16 kPaused = 4;
} // namespace alternativa

// The caller window: owns the game, draws the numbers on its timer, calls them aloud and
// takes the operator's keys. Every change of the game happens here: the other windows read
// the public state and call the named commands below, never assign the state themselves.
class FrmBingo : public QWidget
{
    Q_OBJECT
  public:
    static constexpr int kNumbers = 90;
    static constexpr int kNormalPace = 400;
    static constexpr int kMaxPace = 800;
    static constexpr int kPaceStep = 100;
    static constexpr int kIntervalStep = 1000;
    static constexpr int kNormalInterval = 7000;
    static constexpr int kLineMinimum = 5;
    static constexpr int kBingoMinimum = 15;

    // Builds the window's controls; the load step runs separately, once the window exists
    // for the others to reach.
    FrmBingo(const Seams& seams, WindowHost& host, QWidget* parent = nullptr);
    ~FrmBingo() override;

    // The load step: state and display as they are before the first game.
    void load();

    // Public game state, in its traditional order. Read by the other windows; assigned
    // only by this window's commands.
    qint16 cantados = 0;
    qint16 pausa = 0;
    qint16 Findejuego = kFalse;
    qint16 nummin = kLineMinimum;
    qint16 CantLinea = kTrue;
    qint16 FinalPartida = kTrue;
    qint16 Alternativa = alternativa::kNoGame;

    // The operator's commands, each with its guard, as the keys and the control panel's
    // buttons give them.
    void startGame();     // Enter: a new game, asking first if one is in progress
    void leave();         // Escape: end the program, asking first if a game is in progress
    void openCards();     // C: the card chooser, only while no game is in progress
    void pauseOrResume(); // Pause
    void speedUp();       // right arrow: one pace step faster while the draw runs
    void slowDown();      // left arrow: one pace step slower while the draw runs
    void claim();         // space bar: claim cue, draw halted, check window until a verdict
    void showHelp();      // F1 and the help icon: the help on the page that fits the game
    // The key hints (the two hint lines, their frame and the help icon), together.
    void showHints(bool shown);
    bool hintsShown() const;
    // Where the game is shown on screen, in global pixels: the number, the six before it,
    // the counters and the message line (with the end-of-draw notice). Another window
    // opened beside the caller window keeps clear of them.
    QList<QRect> gameDisplays() const;

    // The four verdicts of the check window, each with its cue, message and draw.
    void acceptLine();
    void rejectLine();
    void acceptBingo();
    void rejectBingo();

    // The classic procedures under the commands.
    void Comenzar();
    void LineaBingo();
    bool claimAdmissible() const;
    HelpPage helpPageForState() const;

    // Handlers, public so that tests can drive them without a real event.
    void drawTick();
    void stepFaster();
    void stepSlower();
    void MarcarVelocidad();
    void handleKey(int virtualKey);

    qint16 velocidad() const { return velocidad_; }
    qint16 intervalo() const { return intervalo_; }
    qint16 actual() const { return actual_; }
    bool alreadyDrawn(int number) const { return yaCantado_.at(static_cast<std::size_t>(number)); }
    const QString& ficheroNumero(int number) const { return ficheroNumero_.at(static_cast<std::size_t>(number)); }

    // The design, for reading by tests and by the pictures of the help window.
    DrawTimer Timer1;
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
    void buildControls();
    MediaPlayer& sonCantar(int number) { return *sonCantar_.at(static_cast<std::size_t>(number)); }
    // The leave question; true when the program has been ended.
    bool leaveOrStay();
    void showMessage(const QString& text);
    int drawUncalledNumber();
    void setPace(int pace);

    Seams seams_;
    WindowHost& host_;

    qint16 actual_ = 25;
    qint16 anterior_ = 0;
    std::array<bool, kNumbers + 1> yaCantado_{};
    std::array<QString, kNumbers + 1> ficheroNumero_;
    qint16 velocidad_ = kNormalPace;
    qint16 intervalo_ = kNormalInterval;
    std::array<std::unique_ptr<MediaPlayer>, kNumbers + 1> sonCantar_;
    std::unique_ptr<MediaPlayer> sonLinea, sonBingo, sonLincorr, sonLininco, sonBincorr, sonBininco, sonComen, sonBombo;
    bool centred_ = false;
};
