/*
 * Declares a ProgramEnd that borrows a SoundOutput and remembers having ended.
 */
#pragma once

#include "seams/programend.h"

class SoundOutput;

class QtProgramEnd : public ProgramEnd
{
  public:
    explicit QtProgramEnd(SoundOutput& sound);
    void endProgram() override;

  private:
    SoundOutput& sound_;
    bool ended_ = false;
};
