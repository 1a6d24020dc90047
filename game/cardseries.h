#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <array>
#include <vector>

// Numbered cards as halls sell them: a 90-ball card is 3 rows of 9 columns, five numbers a
// row, column k holding its ten (1-9, 10-19 ... 80-90), ascending down a column, one to three
// numbers in every column; a strip is six cards that use each of 1-90 once. Cards are
// numbered through their series, 6k+1 ... 6k+6 making strip k+1, and each carries a short
// security code worked out from the series' secret, its number and its numbers.
namespace cardseries {

constexpr int kRows = 3;
constexpr int kColumns = 9;
constexpr int kPerRow = 5;
constexpr int kPerCard = kRows * kPerRow;
constexpr int kPerStrip = 6;
constexpr int kNumbers = 90;

struct Card {
    // 0 where a cell holds no number.
    std::array<std::array<quint8, kColumns>, kRows> cells{};
    // Its fifteen numbers, row by row, each row left to right.
    std::array<int, kPerCard> numbers() const;
    bool operator==(const Card& other) const { return cells == other.cells; }
};
using Strip = std::array<Card, kPerStrip>;

// Random words from the system's secure source, fetched in blocks so that a long series
// costs few calls to the system.
class SecureBits
{
  public:
    quint32 next();
    // Uniform in [0, bound), bound > 0.
    quint32 below(quint32 bound);

  private:
    std::array<quint32, 1024> block_{};
    std::size_t used_ = block_.size();
};

// A new strip, every card valid and its six cards in a random order.
Strip makeStrip(SecureBits& bits);
// `count` strips, none repeated.
std::vector<Strip> makeStrips(int count, SecureBits& bits);

// Whether a card, or a strip, keeps every rule above.
bool validCard(const Card& card);
bool validStrip(const Strip& strip);

// A series' own secret: 32 bytes from the system's secure source.
QByteArray newSecret();
// The card's security code: four letters and digits easy to read aloud (no 0, O, 1 or I),
// from the series' secret, the card's number and its numbers.
QString securityCode(const QByteArray& secret, int number, const Card& card);

// A card as the record keeps it (its 27 cells, row by row, 0 where empty) and back; an
// empty optional-like result (all zeros) for text that is not a card.
QString cellsText(const Card& card);
bool cardFromText(const QString& text, Card& card);

} // namespace cardseries
