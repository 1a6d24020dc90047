#pragma once

#include <QTimer>
#include <QWidget>
#include <array>
#include <memory>

class CallerHost;
class ClassicLabel;
class LineWidget;
class MediaPlayer;
class PaintedPicture;
class ProgramEnd;
class QProgressBar;
class Questions;
class RandomSource;
class ShapeWidget;
class SoundOutput;

// Flags of the game are 16-bit values holding 0 or -1.
inline constexpr qint16 kFalse = 0;
inline constexpr qint16 kTrue = -1;

// The seams the caller window talks to the outside world through.
struct CallerSeams {
    SoundOutput& sound;
    RandomSource& random;
    Questions& questions;
    ProgramEnd& end;
};

// Pages of the help window that the caller window opens.
namespace helppage {
inline constexpr int kPresentacion = 1;
inline constexpr int kPartida = 3;
inline constexpr int kLinea = 4;
inline constexpr int kPausa = 5;
inline constexpr int kBingo = 6;
inline constexpr int kFinal = 7;
} // namespace helppage

// The caller window: owns the game, draws the numbers on its timer, calls them aloud and
// takes the operator's keys. The other windows read and change its public state directly.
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
    // for the others to reach (the check window it creates needs it).
    FrmBingo(CallerSeams seams, CallerHost& host, QWidget* parent = nullptr);
    ~FrmBingo() override;

    // The load step: state and display as they are before the first game.
    void load();

    // Public game state, in its traditional order.
    qint16 cantados = 0;
    qint16 pausa = 0;
    qint16 Findejuego = kFalse;
    qint16 nummin = kLineMinimum;
    qint16 CantLinea = kTrue;
    qint16 FinalPartida = kTrue;
    qint16 Alternativa = 1;

    void Comenzar();
    void LineaBingo();

    // The claim as the space bar and the panel run it: guard, claim cue, draw halted,
    // check window until a verdict.
    void claimSequence();
    bool claimAdmissible() const;
    void pauseOrResume();
    int helpPageForState() const;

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

    // Controls other windows drive directly.
    QTimer Timer1;
    ClassicLabel* lblMensajes = nullptr;
    MediaPlayer& sonCantar(int number) { return *sonCantar_.at(static_cast<std::size_t>(number)); }
    std::unique_ptr<MediaPlayer> sonLinea, sonBingo, sonLincorr, sonLininco, sonBincorr, sonBininco, sonComen, sonBombo;

    // The rest of the design, for tests and for the pictures of the help window.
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
    PaintedPicture* picAyuda = nullptr;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void buildControls();
    void startCommand();
    // The leave question; true when the program has been ended.
    bool leaveOrStay();
    void showHelp();
    int drawUncalledNumber();
    void setPace(int pace);

    CallerSeams seams_;
    CallerHost& host_;

    qint16 actual_ = 25;
    qint16 anterior_ = 0;
    std::array<bool, kNumbers + 1> yaCantado_{};
    std::array<QString, kNumbers + 1> ficheroNumero_;
    qint16 velocidad_ = kNormalPace;
    qint16 intervalo_ = kNormalInterval;
    std::array<std::unique_ptr<MediaPlayer>, kNumbers + 1> sonCantar_;
    bool centred_ = false;
};
