#pragma once

#include <QIcon>
#include <QRectF>
#include <array>

class QPainter;

// The twelve printable cards, drawn by code from their numbers so they stay sharp at any
// scale factor and on paper.
namespace cards {

inline constexpr int kCards = 12;
inline constexpr int kRows = 3;
inline constexpr int kPerRow = 5;
inline constexpr int kColumns = 9;
inline const QSizeF kCardSize{493, 335};     // pixels at scale 1
inline const QSizeF kThumbnailSize{183, 98}; // the grid alone

using Rows = std::array<std::array<int, kPerRow>, kRows>;

// The numbers of card 1..12, row by row, each row from left to right.
const Rows& numbers(int card);

// The column (0..8) a number stands in: its ten, with 90 among the eighties.
int column(int number);

// The whole card, filling `box`: red frame, the grid of numbers, and the strip with the
// card's number at both ends and the program's name in the middle.
void paintCard(QPainter& painter, const QRectF& box, int card);

// The card's grid of numbers alone, filling `box`: the choosers' thumbnails.
void paintGrid(QPainter& painter, const QRectF& box, int card);

// A yellow ticket: the icon of the windows that show the cards.
QIcon ticketIcon();

} // namespace cards
