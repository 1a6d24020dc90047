#pragma once

#include "game/prizedesk.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

// The sale window: the sale of the next game. The series and the first and last card sold
// (offered after the last game's sale), the price of a card, the prizes as shares of the
// takings or as fixed amounts, and the jackpot; what the hall sets once is remembered. "Vender"
// sets it for the next game, "Sin venta" plays the next game for nothing.
class FrmVenta : public QDialog
{
    Q_OBJECT
  public:
    using SeriesExists = std::function<bool(const QString&)>;
    // How the next game is drawn: the hall's drum or not, and the drum's recorded sound with
    // each ball of a drum game or not.
    struct Drawing {
        bool drum = false;
        bool drumSound = true;
    };
    using SetDrawing = std::function<void(const Drawing&)>;
    FrmVenta(PrizeDesk& desk, SeriesExists seriesExists, Drawing drawing, SetDrawing setDrawing, QWidget* parent);

    QCheckBox* chkBombo = nullptr;
    QCheckBox* chkSonidoBombo = nullptr;

    QLineEdit* txtSerie = nullptr;
    QSpinBox* spnDesde = nullptr;
    QSpinBox* spnHasta = nullptr;
    QLineEdit* txtPrecio = nullptr;
    QRadioButton* optPartes = nullptr;
    QRadioButton* optFijos = nullptr;
    QLineEdit* txtLinea = nullptr; // a share (%) or an amount, as chosen
    QLineEdit* txtBingo = nullptr;
    QCheckBox* chkPrima = nullptr;
    QLineEdit* txtPrima = nullptr;
    QLineEdit* txtPrimaBase = nullptr;
    QSpinBox* spnPrimaBola = nullptr;
    QLineEdit* txtPrimaParte = nullptr;
    QLineEdit* txtMoneda = nullptr;
    QLineEdit* txtSala = nullptr; // the hall's name, printed on its cards
    QLabel* lblCuentas = nullptr; // the takings and the prizes, as they stand
    QPushButton* cmdVender = nullptr;
    QPushButton* cmdSinVenta = nullptr;

    // The sale as the fields say, or why it cannot be.
    std::optional<Sale> read(QString& why) const;
    void sell();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void fill(const Sale& sale);
    void recount();

    void applyDrawing();

    PrizeDesk& desk_;
    SeriesExists seriesExists_;
    SetDrawing setDrawing_;
};
