#pragma once

#include <QString>

#include <vector>

// The format every clip is turned into before it goes to the sound server: mono, 16-bit, at
// this rate. The program's own clips are made in it already.
constexpr int kMixRate = 22050;

// The sound of a clip file in the mix format: channels averaged, the rate changed; empty
// when the file cannot be played (see inspectWav) or is of a rare layout (24-bit, say).
std::vector<qint16> readClip(const QString& path);
