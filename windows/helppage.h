#pragma once

// The pages of the help window, in the order of its tabs.
enum class HelpPage {
    AcercaDe,
    Presentacion,
    Cartones,
    Partida,
    Linea,
    Pausa,
    Bingo,
    Final,
};
