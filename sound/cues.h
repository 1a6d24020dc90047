#pragma once

#include "game/game.h"

#include <QObject>
#include <QString>
#include <array>
#include <memory>

class MediaPlayer;
class SoundOutput;

// The card chooser's cue, on a player of its own.
class CardCue
{
  public:
    explicit CardCue(SoundOutput& sound);
    ~CardCue();
    void play();

  private:
    std::unique_ptr<MediaPlayer> sonCarton;
};

// The game called aloud: a player per clip, each cue played or cut as the game tells what
// happened. A new number cuts whatever was sounding before it; a claim cuts the number and
// the drum before its own cue.
class Cues : public QObject
{
    Q_OBJECT
  public:
    Cues(Game& game, SoundOutput& sound, QObject* parent = nullptr);
    ~Cues() override;

    // The clip of number n: "01.wav" .. "90.wav".
    const QString& ficheroNumero(int number) const { return ficheroNumero_.at(static_cast<std::size_t>(number)); }

    // In a drum game the hall's own drum may be heard already: its recorded sound with each
    // ball, or the number alone.
    void setDrumSoundInDrumGames(bool heard) { drumInDrumGames_ = heard; }
    // The last number called said again, its clip alone (no drum), while a game is in play
    // and no claim is being checked; cut like any cue by the next draw or a claim. False when
    // there was nothing to say.
    bool repeatLast();
    bool drumSoundInDrumGames() const { return drumInDrumGames_; }

  private:
    void onMoment(Game::Moment moment);
    MediaPlayer& sonCantar(int number) { return *sonCantar_.at(static_cast<std::size_t>(number)); }

    Game& game_;
    // The number called last, in this game or the one before: its clip may still sound. 25
    // before any number, an idle player like any other.
    int lastCalled_ = 25;
    bool drumInDrumGames_ = true;
    bool repeated_ = false; // the last number was said again since it was drawn
    std::array<QString, Game::kNumbers + 1> ficheroNumero_;
    std::array<std::unique_ptr<MediaPlayer>, Game::kNumbers + 1> sonCantar_;
    std::unique_ptr<MediaPlayer> sonLinea, sonBingo, sonLincorr, sonLininco, sonBincorr, sonBininco, sonComen, sonBombo;
};
