#pragma once

class Browser;
class Printing;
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
    Printing& printing;

    // The same bundle with one seam swapped, for a test that needs one real piece.
    Seams withSound(SoundOutput& other) const { return {other, random, questions, end, browser, printing}; }
    Seams withRandom(RandomSource& other) const { return {sound, other, questions, end, browser, printing}; }
    Seams withQuestions(Questions& other) const { return {sound, random, other, end, browser, printing}; }
    Seams withPrinting(Printing& other) const { return {sound, random, questions, end, browser, other}; }
};
