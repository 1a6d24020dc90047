#pragma once

#include "game/recordfile.h"

#include <QFile>
#include <QString>

#include <optional>

// What the record could not write, kept beside it until the next start puts it in: the game
// whose record was cut short (a full disk, say) and, once it has one, how it ended. The
// room for it is reserved when the record is opened, so that it can be written in place
// when the disk has no room left for anything else. One game at a time: once a record is cut
// the program records no further game.
class RecordNotes
{
  public:
    struct Note {
        qint64 game = 0;
        std::optional<RecordedGame::Ending> ending; // none while the game is in play
        qint64 atMs = 0;                            // when it was cut, or ended
    };

    explicit RecordNotes(const QString& recordFile);

    // The file beside the record, made with its room if it is not there.
    bool reserve();
    // Replaces what is noted (written through to the disk). False if it could not be.
    bool note(const Note& note);
    // What is noted, if anything.
    std::optional<Note> read();
    bool clear();
    QString fileName() const { return file_.fileName(); }

  private:
    bool write(const QByteArray& text);

    QFile file_;
};
