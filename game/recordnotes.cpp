/*
 * Keeps one short note in a block of 256 bytes at the start of a side file, rewritten in place
 * each time. reserve() or read() opens the file, and one of them must have done so before note()
 * or clear(), as write() fails on a closed file. The block holds a heading, then the game, its
 * ending and the time apart by spaces, then padding.
 */
#include "game/recordnotes.h"

#include <unistd.h>

namespace {

// The room reserved, in bytes: a heading and one note fit with room to spare.
constexpr qint64 kRoom = 256;
const QByteArray kHeading = QByteArrayLiteral("bolicanto notas 1\n");
const QByteArray kInPlay = QByteArrayLiteral("en-juego");

} // namespace

RecordNotes::RecordNotes(const QString& recordFile) : file_(recordFile + QStringLiteral("-notas")) {}

bool RecordNotes::reserve()
{
    if (!file_.isOpen() && !file_.open(QIODevice::ReadWrite))
        return false;
    // A file that already has its room is left as it is, so a note from an earlier run can still
    // be read.
    if (file_.size() >= kRoom)
        return true;
    // Written whole, so that the disk holds its blocks (a file only made longer may not).
    return write(kHeading);
}

bool RecordNotes::write(const QByteArray& text)
{
    // Cut to the room first, so that the length of the padding cannot come out negative.
    QByteArray whole = text.left(kRoom);
    whole.append(QByteArray(kRoom - whole.size(), ' '));
    return file_.isOpen() && file_.seek(0) && file_.write(whole) == kRoom && file_.flush() &&
           ::fsync(file_.handle()) == 0;
}

bool RecordNotes::note(const Note& note)
{
    const QByteArray ending = note.ending ? recordfile::nameOf(*note.ending).toLatin1() : kInPlay;
    return write(kHeading + QByteArray::number(note.game) + ' ' + ending + ' ' + QByteArray::number(note.atMs) + '\n');
}

std::optional<RecordNotes::Note> RecordNotes::read()
{
    if (!file_.isOpen() && !file_.open(QIODevice::ReadWrite))
        return std::nullopt;
    if (!file_.seek(0))
        return std::nullopt;
    const QByteArray text = file_.read(kRoom);
    if (!text.startsWith(kHeading))
        return std::nullopt;
    // After clear() only padding follows the heading: trimmed and split, it gives one empty word
    // instead of three, which reads as nothing noted.
    const QList<QByteArray> words = text.mid(kHeading.size()).trimmed().split(' ');
    if (words.size() != 3)
        return std::nullopt;
    Note found;
    bool numbers = false;
    bool time = false;
    found.game = words.at(0).toLongLong(&numbers);
    found.atMs = words.at(2).toLongLong(&time);
    if (!numbers || !time || found.game <= 0)
        return std::nullopt;
    if (words.at(1) != kInPlay) {
        found.ending = recordfile::endingNamed(QString::fromLatin1(words.at(1)));
        if (!found.ending)
            return std::nullopt;
    }
    return found;
}

bool RecordNotes::clear()
{
    return write(kHeading);
}
