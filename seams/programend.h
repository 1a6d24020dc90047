#pragma once

// Ends the program from inside any handler: every sound stops, every window goes away and
// no other handler of ours runs after it.
class ProgramEnd
{
  public:
    virtual ~ProgramEnd() = default;
    virtual void endProgram() = 0;
};
