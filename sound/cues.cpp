/*
 * Turns the moments a game signals into sound: the constructor makes the players and connects to
 * the game, and from then on onMoment stops and starts them. lastCalled_ remembers whose player
 * may still sound, so that a later moment or repeatLast can stop it. CardCue stands apart, with a
 * single player and no tie to the game.
 */
#include "sound/cues.h"

#include "sound/mediaplayer.h"

Cues::Cues(Game& game, SoundOutput& sound, QObject* parent) : QObject(parent), game_(game)
{
    // Numbers index the arrays directly; slot 0 keeps a null player, so sonCantar must not be
    // asked for 0.
    for (int n = 1; n <= Game::kNumbers; ++n) {
        sonCantar_.at(static_cast<std::size_t>(n)) = sound.createPlayer(QStringLiteral("sonCantar(%1)").arg(n));
        // Padded to two digits: 7 gives "07.wav".
        ficheroNumero_.at(static_cast<std::size_t>(n)) = QStringLiteral("%1.wav").arg(n, 2, 10, QLatin1Char('0'));
    }
    sonLinea = sound.createPlayer(QStringLiteral("sonLínea"));
    sonBingo = sound.createPlayer(QStringLiteral("sonBingo"));
    sonLincorr = sound.createPlayer(QStringLiteral("sonLincorr"));
    sonLininco = sound.createPlayer(QStringLiteral("sonLininco"));
    sonBincorr = sound.createPlayer(QStringLiteral("sonBincorr"));
    sonBininco = sound.createPlayer(QStringLiteral("sonBininco"));
    sonComen = sound.createPlayer(QStringLiteral("sonComen"));
    sonBombo = sound.createPlayer(QStringLiteral("sonBombo"));
    // onMoment uses the players without checking them, so all must exist before a moment can
    // arrive.
    connect(&game_, &Game::happened, this, &Cues::onMoment);
}

// Defined here, where MediaPlayer is a complete type, as destroying the unique_ptr members
// requires.
Cues::~Cues() = default;

bool Cues::repeatLast()
{
    const Game::Moment moment = game_.lastMoment();
    // A claim blocks the repeat only while it is the last moment; once a line's verdict follows,
    // repeating is possible again.
    if (game_.FinalPartida() || game_.cantados() == 0 || moment == Game::Moment::LineClaimed ||
        moment == Game::Moment::BingoClaimed)
        return false;
    // Stopped before lastCalled_ changes: TakenBack and Restored leave that field alone, so it may
    // differ from actual().
    cue::stop(sonCantar(lastCalled_));
    cue::stop(*sonBombo);
    lastCalled_ = game_.actual();
    // Tells the next draw to cut this clip.
    repeated_ = true;
    cue::play(sonCantar(lastCalled_), ficheroNumero(lastCalled_));
    return true;
}

void Cues::onMoment(Game::Moment moment)
{
    switch (moment) {
    // Nothing is stopped here either, so a clip under way plays on through a pause.
    case Game::Moment::Waiting:
    case Game::Moment::Paused:
    case Game::Moment::Resumed:
    case Game::Moment::Restored: // brought back in silence, paused
        break;
    case Game::Moment::Started:
        // The last game's number, if it still sounds, gives way to the opening cue.
        cue::stop(sonCantar(lastCalled_));
        cue::play(*sonComen, QStringLiteral("Comen.wav"));
        break;
    case Game::Moment::Drawn: {
        // A number said again gives way to the next.
        if (repeated_) {
            cue::stop(sonCantar(lastCalled_));
            repeated_ = false;
        }
        cue::stop(*sonComen);
        cue::stop(*sonLincorr);
        cue::stop(*sonLininco);
        cue::stop(*sonBininco);
        cue::stop(*sonBombo);
        lastCalled_ = game_.actual();
        cue::play(sonCantar(lastCalled_), ficheroNumero(lastCalled_));
        // Outside drum games the drum always sounds; in one, with drumInDrumGames_ false, the
        // number is heard alone.
        if (!game_.drum() || drumInDrumGames_)
            cue::play(*sonBombo, QStringLiteral("Bombo.wav"));
        break;
    }
    case Game::Moment::LineClaimed:
    case Game::Moment::BingoClaimed:
        // The number and the drum are cut before the claim cue.
        cue::stop(sonCantar(lastCalled_));
        cue::stop(*sonBombo);
        if (moment == Game::Moment::LineClaimed)
            cue::play(*sonLinea, QStringLiteral("Línea.wav"));
        else
            cue::play(*sonBingo, QStringLiteral("Bingo.wav"));
        break;
    case Game::Moment::LineAccepted:
        cue::play(*sonLincorr, QStringLiteral("Lincorr.wav"));
        break;
    case Game::Moment::LineRejected:
        cue::play(*sonLininco, QStringLiteral("Lininco.wav"));
        break;
    case Game::Moment::BingoAccepted:
        cue::play(*sonBincorr, QStringLiteral("Bincorr.wav"));
        break;
    case Game::Moment::BingoRejected:
        cue::play(*sonBininco, QStringLiteral("Bininco.wav"));
        break;
    // lastCalled_ keeps the withdrawn number; the next draw or repeat reads actual() afresh.
    case Game::Moment::TakenBack:
        // The ball entered by mistake is heard no more.
        cue::stop(sonCantar(lastCalled_));
        cue::stop(*sonBombo);
        break;
    }
}

CardCue::CardCue(SoundOutput& sound) : sonCarton(sound.createPlayer(QStringLiteral("sonCartón"))) {}

CardCue::~CardCue() = default;

void CardCue::play()
{
    cue::play(*sonCarton, QStringLiteral("Cartón.wav"));
}
