#pragma once

#include "seams/seams.h"

#include <QDialog>
#include <array>

class FlatButton;
class PaintedPicture;

// The printing window: one card at full size, "IMPRIMIR" to print it on one page and
// "CANCELAR" to leave. Made anew for every card.
class FrmImpcartones : public QDialog
{
    Q_OBJECT
  public:
    FrmImpcartones(const Seams& seams, QWidget* parent);

    // Card n alone, and its number in the caption.
    void showCard(int card);
    // showCard, then the window, modal, made for this one opening: it goes once closed.
    void openOnCard(int card);

    std::array<PaintedPicture*, 13> imgCarton{}; // 1..12
    FlatButton* cmdImprimir = nullptr;
    FlatButton* cmdCancelar = nullptr;

    // The print dialog, then the card on one page and the window closes; after a cancelled
    // dialog the window stays as it was, and after a failure too, with a warning.
    void print();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void paintPage(QPainter& painter, const QRectF& page);

    Seams seams_;
    int card_ = 1; // the card shown, which names the print job
};
