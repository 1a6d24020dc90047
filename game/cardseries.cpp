#include "game/cardseries.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <unordered_set>

namespace cardseries {

namespace {

// The numbers of column k: 1-9, 10-19, ..., 80-90.
constexpr int firstOf(int column)
{
    return column == 0 ? 1 : column * 10;
}
constexpr int lastOf(int column)
{
    return column == kColumns - 1 ? kNumbers : column * 10 + 9;
}
constexpr int sizeOf(int column)
{
    return lastOf(column) - firstOf(column) + 1;
}

// How many numbers each card of a strip has in each column: one to three, fifteen a card,
// each column's ten (nine, eleven) in all. False when the random choices ran into a corner
// (about one try in sixty): the caller tries again.
bool columnCounts(SecureBits& bits, std::array<std::array<int, kColumns>, kPerStrip>& counts)
{
    for (auto& card : counts)
        card.fill(1);
    std::array<int, kPerStrip> need{};
    need.fill(kPerCard - kColumns);
    // The columns with the most to share first, the rest in a random order.
    std::array<int, kColumns> order{};
    std::iota(order.begin(), order.end(), 0);
    for (int i = kColumns - 1; i > 0; --i)
        std::swap(order[std::size_t(i)], order[bits.below(quint32(i + 1))]);
    std::stable_sort(order.begin(), order.end(), [](int a, int b) { return sizeOf(a) > sizeOf(b); });
    for (const int column : order) {
        for (int unit = 0; unit < sizeOf(column) - kPerStrip; ++unit) {
            // A card that can take one more here, chosen in proportion to what it still needs.
            int total = 0;
            for (int c = 0; c < kPerStrip; ++c)
                if (counts[std::size_t(c)][std::size_t(column)] < kRows)
                    total += need[std::size_t(c)];
            if (total == 0)
                return false;
            int pick = int(bits.below(quint32(total)));
            int chosen = 0;
            for (int c = 0; c < kPerStrip; ++c) {
                if (counts[std::size_t(c)][std::size_t(column)] >= kRows)
                    continue;
                pick -= need[std::size_t(c)];
                if (pick < 0) {
                    chosen = c;
                    break;
                }
            }
            ++counts[std::size_t(chosen)][std::size_t(column)];
            --need[std::size_t(chosen)];
        }
    }
    return true;
}

// Which rows of a card hold a number in each column, five a row: the columns with most
// first, each to the rows with the most room left (ties broken at random), which always
// succeeds when every row wants the same.
std::array<std::array<bool, kColumns>, kRows> rowsFor(const std::array<int, kColumns>& counts, SecureBits& bits)
{
    std::array<std::array<bool, kColumns>, kRows> used{};
    std::array<int, kRows> room{};
    room.fill(kPerRow);
    std::array<int, kColumns> order{};
    std::iota(order.begin(), order.end(), 0);
    for (int i = kColumns - 1; i > 0; --i)
        std::swap(order[std::size_t(i)], order[bits.below(quint32(i + 1))]);
    std::stable_sort(order.begin(), order.end(),
                     [&counts](int a, int b) { return counts[std::size_t(a)] > counts[std::size_t(b)]; });
    for (const int column : order) {
        std::array<int, kRows> rows{0, 1, 2};
        for (int i = kRows - 1; i > 0; --i)
            std::swap(rows[std::size_t(i)], rows[bits.below(quint32(i + 1))]);
        std::stable_sort(rows.begin(), rows.end(),
                         [&room](int a, int b) { return room[std::size_t(a)] > room[std::size_t(b)]; });
        for (int k = 0; k < counts[std::size_t(column)]; ++k) {
            used[std::size_t(rows[std::size_t(k)])][std::size_t(column)] = true;
            --room[std::size_t(rows[std::size_t(k)])];
        }
    }
    return used;
}

// A strip's fingerprint, whatever the order of its cards: 64 bits of FNV-1a over its cards'
// cells, the cards taken in the order of their cells. Two strips alike always share it; a
// new strip that shares it with another by chance is only drawn again.
quint64 stripKey(const Strip& strip)
{
    std::array<const Card*, kPerStrip> cards{};
    for (int c = 0; c < kPerStrip; ++c)
        cards[std::size_t(c)] = &strip[std::size_t(c)];
    std::sort(cards.begin(), cards.end(),
              [](const Card* a, const Card* b) { return std::memcmp(&a->cells, &b->cells, sizeof(a->cells)) < 0; });
    quint64 key = 14695981039346656037ULL;
    for (const Card* card : cards)
        for (const auto& row : card->cells)
            for (const quint8 n : row) {
                key ^= n;
                key *= 1099511628211ULL;
            }
    return key;
}

const char kCodeLetters[] = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ"; // 32: no 0, O, 1 or I
constexpr int kCodeLength = 4;

} // namespace

std::array<int, kPerCard> Card::numbers() const
{
    std::array<int, kPerCard> all{};
    std::size_t k = 0;
    for (const auto& row : cells)
        for (const quint8 n : row)
            if (n != 0 && k < all.size())
                all[k++] = n;
    return all;
}

quint32 SecureBits::next()
{
    if (used_ == block_.size()) {
        QRandomGenerator::system()->fillRange(block_.data(), qsizetype(block_.size()));
        used_ = 0;
    }
    return block_[used_++];
}

quint32 SecureBits::below(quint32 bound)
{
    // Lemire's method: a multiply, and a retry only for the few values that would bias it.
    quint64 product = quint64(next()) * bound;
    auto low = quint32(product);
    if (low < bound) {
        const quint32 threshold = (0U - bound) % bound;
        while (low < threshold) {
            product = quint64(next()) * bound;
            low = quint32(product);
        }
    }
    return quint32(product >> 32);
}

Strip makeStrip(SecureBits& bits)
{
    std::array<std::array<int, kColumns>, kPerStrip> counts{};
    while (!columnCounts(bits, counts)) {
    }
    std::array<std::array<std::array<bool, kColumns>, kRows>, kPerStrip> used{};
    for (int c = 0; c < kPerStrip; ++c)
        used[std::size_t(c)] = rowsFor(counts[std::size_t(c)], bits);
    Strip strip{};
    for (int column = 0; column < kColumns; ++column) {
        // The column's numbers shuffled and dealt to the cards, each card's share put in
        // order down the rows it uses.
        std::array<int, 11> numbers{};
        const int size = sizeOf(column);
        for (int i = 0; i < size; ++i)
            numbers[std::size_t(i)] = firstOf(column) + i;
        for (int i = size - 1; i > 0; --i)
            std::swap(numbers[std::size_t(i)], numbers[bits.below(quint32(i + 1))]);
        int dealt = 0;
        for (int c = 0; c < kPerStrip; ++c) {
            const int share = counts[std::size_t(c)][std::size_t(column)];
            std::sort(numbers.begin() + dealt, numbers.begin() + dealt + share);
            for (int r = 0; r < kRows; ++r)
                if (used[std::size_t(c)][std::size_t(r)][std::size_t(column)])
                    strip[std::size_t(c)].cells[std::size_t(r)][std::size_t(column)] =
                        quint8(numbers[std::size_t(dealt++)]);
        }
    }
    for (int i = kPerStrip - 1; i > 0; --i)
        std::swap(strip[std::size_t(i)], strip[bits.below(quint32(i + 1))]);
    return strip;
}

std::vector<Strip> makeStrips(int count, SecureBits& bits)
{
    std::vector<Strip> strips;
    strips.reserve(std::size_t(std::max(0, count)));
    std::unordered_set<quint64> seen;
    seen.reserve(std::size_t(std::max(0, count)));
    while (int(strips.size()) < count) {
        const Strip strip = makeStrip(bits);
        if (seen.insert(stripKey(strip)).second)
            strips.push_back(strip);
    }
    return strips;
}

bool validCard(const Card& card)
{
    for (const auto& row : card.cells)
        if (std::count_if(row.begin(), row.end(), [](quint8 n) { return n != 0; }) != kPerRow)
            return false;
    for (int column = 0; column < kColumns; ++column) {
        int held = 0;
        int before = 0;
        for (int r = 0; r < kRows; ++r) {
            const int n = card.cells[std::size_t(r)][std::size_t(column)];
            if (n == 0)
                continue;
            if (n < firstOf(column) || n > lastOf(column) || n <= before)
                return false;
            before = n;
            ++held;
        }
        if (held < 1 || held > kRows)
            return false;
    }
    return true;
}

bool validStrip(const Strip& strip)
{
    std::array<int, kNumbers + 1> seen{};
    for (const Card& card : strip) {
        if (!validCard(card))
            return false;
        for (const int n : card.numbers())
            ++seen[std::size_t(n)];
    }
    return std::all_of(seen.begin() + 1, seen.end(), [](int times) { return times == 1; });
}

QByteArray newSecret()
{
    QByteArray secret(32, Qt::Uninitialized);
    std::array<quint32, 8> words{};
    QRandomGenerator::system()->fillRange(words.data(), qsizetype(words.size()));
    std::memcpy(secret.data(), words.data(), sizeof(words));
    return secret;
}

QString securityCode(const QByteArray& secret, int number, const Card& card)
{
    const QByteArray message = QByteArray::number(number) + ':' + cellsText(card).toLatin1();
    const QByteArray mac = QMessageAuthenticationCode::hash(message, secret, QCryptographicHash::Sha256);
    // Five bits a letter, from the first bytes of the code.
    quint32 bitsOf = (quint32(quint8(mac[0])) << 24) | (quint32(quint8(mac[1])) << 16) |
                     (quint32(quint8(mac[2])) << 8) | quint32(quint8(mac[3]));
    QString code;
    for (int k = 0; k < kCodeLength; ++k) {
        code += QLatin1Char(kCodeLetters[bitsOf >> 27]);
        bitsOf <<= 5;
    }
    return code;
}

QString cellsText(const Card& card)
{
    QStringList cells;
    for (const auto& row : card.cells)
        for (const quint8 n : row)
            cells << QString::number(n);
    return cells.join(QLatin1Char(','));
}

bool cardFromText(const QString& text, Card& card)
{
    const QStringList cells = text.split(QLatin1Char(','));
    if (cells.size() != kRows * kColumns)
        return false;
    Card read{};
    for (int i = 0; i < cells.size(); ++i) {
        bool ok = false;
        const int n = cells.at(i).toInt(&ok);
        if (!ok || n < 0 || n > kNumbers)
            return false;
        read.cells[std::size_t(i / kColumns)][std::size_t(i % kColumns)] = quint8(n);
    }
    if (!validCard(read))
        return false;
    card = read;
    return true;
}

} // namespace cardseries
