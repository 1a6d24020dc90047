/*
 * Declares a ProgramEnd that borrows the sound output by reference, so the output must outlive it.
 */
#pragma once

#include "platform/programend.h"

class SoundOutput;

class QtProgramEnd : public ProgramEnd
{
  public:
    explicit QtProgramEnd(SoundOutput& sound);
    void endProgram() override;
    bool hasEnded() const { return ended_; }

  private:
    SoundOutput& sound_;
    bool ended_ = false;
};
