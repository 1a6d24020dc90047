#pragma once

class Browser;
class ProgramEnd;
class Questions;
class RandomSource;
class SoundOutput;

// Everything the windows reach the outside world through. The program makes one real set
// (startup/program); tests hand in fakes. A bundle of references: whoever made the seams
// keeps them alive for as long as the windows that use them.
struct Seams {
    SoundOutput& sound;
    RandomSource& random;
    Questions& questions;
    ProgramEnd& end;
    Browser& browser;

    // The same bundle with one seam swapped, for a test that needs one real piece.
    Seams withSound(SoundOutput& other) const { return {other, random, questions, end, browser}; }
    Seams withRandom(RandomSource& other) const { return {sound, other, questions, end, browser}; }
    Seams withQuestions(Questions& other) const { return {sound, random, other, end, browser}; }
};
