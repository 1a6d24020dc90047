#pragma once

#include "cards/seriesstore.h"
#include "seams/seams.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QProgressDialog;
class QPushButton;
class QSpinBox;

// The series window: a series of numbered cards made and printed, or one printed again (the
// very same cards), whole or one card alone. The series' name, its strips (for a new one),
// the hall's name to print on each card (remembered), and the print dialog; a progress bar
// with a cancel button while the pages go out, and every outcome said.
class FrmSeries : public QDialog
{
    Q_OBJECT
  public:
    FrmSeries(const Seams& seams, SeriesStore& store, QWidget* parent);

    QLineEdit* txtNombre = nullptr;
    QSpinBox* spnTiras = nullptr;
    QSpinBox* spnCarton = nullptr; // 0: the whole series
    QLineEdit* txtSala = nullptr;
    QPushButton* cmdImprimir = nullptr;
    QPushButton* cmdCerrar = nullptr;
    QLabel* lblEstado = nullptr;

    // The series named (made first if it is new), printed through the print dialog.
    void print();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void say(const QString& text);

    Seams seams_;
    SeriesStore& store_;
};
