#pragma once

// Whether a graphical session can be reached: a platform chosen by the user, a Wayland
// display, or an X display that answers. Qt aborts when it finds no screen; this lets the
// program say so in a sentence instead.
bool graphicalSessionReachable();

// The sentence, in Spanish and English.
const char* noGraphicalSessionMessage();

// Before the application is made: where the user chose no platform (QT_QPA_PLATFORM) and
// an X server answers (XWayland on a Wayland desktop), Qt is asked for it rather than for
// Wayland, because the program places its windows and the hall board itself and Wayland
// lets no client do that. Where only Wayland is there, Qt's own choice.
void choosePlatform();
