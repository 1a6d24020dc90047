#pragma once

#include "seams/seams.h"
#include "windows/helppage.h"

#include <QDialog>
#include <QElapsedTimer>
#include <array>

class ClassicLabel;
class FlatButton;
class PaintedPicture;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TabRows;

// The help window: eight pages of text, each with a picture of the window it talks about,
// three links to the maker's web site and a button that closes it. Made anew for every
// opening, so nothing of a previous one is left over.
class FrmAyuda : public QDialog
{
    Q_OBJECT
  public:
    FrmAyuda(const Seams& seams, QWidget* parent);

    void setPage(HelpPage page);

    TabRows* sstFichas = nullptr;
    std::array<QPlainTextEdit*, 8> Text{}; // the design's Text1..Text8, by page
    std::array<QLabel*, 8> Picture{};      // Picture1..Picture8, by page
    QPushButton* Command1 = nullptr;
    ClassicLabel* Label1 = nullptr;
    FlatButton* cmdAceptar = nullptr;
    PaintedPicture* Picture9 = nullptr;

    // The three links' common step: the site in the user's browser, the window as it was.
    // Opens the maker's site; the second click of a double click does not open it again.
    void openWebsite();
    void showPicture(int page);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    Seams seams_;
    QElapsedTimer sinceOpened_; // since the site was last opened
};

// The maker's logo: the program's name in its title lettering on a banner.
void paintLogoBanner(QPainter& painter, const QRectF& box);
