#pragma once

// Whether a graphical session can be reached: a platform chosen by the user, a Wayland
// display, or an X display that answers. Qt aborts when it finds no screen; this lets the
// program say so in a sentence instead.
bool graphicalSessionReachable();

// The sentence, in Spanish and English.
const char* noGraphicalSessionMessage();
