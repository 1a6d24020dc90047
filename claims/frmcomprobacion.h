#pragma once

#include <QDialog>
#include <array>

class CardPanel;
class ClaimCheck;
class ClassicLabel;
class Game;
class HelpRequests;
class LineWidget;
class QPushButton;

// The check window: a board of the 90 numbers with every number of the game struck through,
// and the verdict buttons of the prize in play, both read from the game as the window opens.
// Made once, hidden, and kept for the whole run. The verdicts are the game's; this window
// shows the buttons and passes the operator's choice on.
class FrmComprobacion : public QDialog
{
    Q_OBJECT
  public:
    // With `check`, a claimed card can be checked by typing its number (see CardPanel).
    FrmComprobacion(Game& game, HelpRequests& help, QWidget* parent = nullptr, ClaimCheck* check = nullptr);

    // The board and the verdict pair as the game stands: every number drawn in this game
    // struck, and the pair of the prize in play.
    void readGame();
    bool isMarked(int number) const;

    // Reads the game and opens the window, modal; a verdict hides it.
    void examine();

    // The buttons' click handlers: the game's verdict, then this window hides.
    void lineaCorrecta();
    void lineaIncorrecta();
    void bingoCorrecto();
    void bingoIncorrecto();

    QPushButton* cmdLineaCorr = nullptr;
    QPushButton* cmdLineaInc = nullptr;
    QPushButton* cmdBingoCorr = nullptr;
    QPushButton* cmdBingoInc = nullptr;
    ClassicLabel* Label1 = nullptr;
    std::array<LineWidget*, 91> Raya{}; // 1..90
    std::array<ClassicLabel*, 91> lblComproba{};

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // A marked number's stroke lies above everything, a cleared one's beneath the panel
    // that covers the board.
    void markNumber(int number);
    void clearNumber(int number);
    // The line pair shown, the bingo pair hidden, in that order; and the other way round.
    void showLinePhase();
    void showBingoPhase();

    // The verdict given: the card checked, if any, is settled first.
    void settleCard();

    Game& game_;
    HelpRequests& help_;
    ClaimCheck* check_ = nullptr;
    CardPanel* cardPanel_ = nullptr;
};
