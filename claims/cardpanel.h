#pragma once

#include <QWidget>

class ClaimCheck;

// The card typed in the check window, over the lower rows of its board while digits are
// typed: the card's number as typed, its series and code, its fifteen numbers with those
// called struck, and what the program finds for the prize in play. Hidden when nothing is
// typed; it takes no keys and no clicks.
class CardPanel : public QWidget
{
  public:
    CardPanel(const ClaimCheck& check, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const ClaimCheck& check_;
};
