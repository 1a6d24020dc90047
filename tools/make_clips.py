#!/usr/bin/env python3
"""Makes every sound clip of Bolicanto from Debian packages only: espeak-ng (Spanish voice)
for the calls and messages, sox for processing and for the drum and the chime.

    python3 tools/make_clips.py [output folder]     (default: assets/sounds)

Each clip is mono 16-bit PCM at 22 050 Hz, trimmed so the sound starts at once, brought to
one loudness (RMS) and kept below -1 dBFS peak. Run it again to remake them all; the drum
uses a fixed seed, so a run gives the same files on the same tools.
"""
import array
import math
import os
import random
import subprocess
import sys
import tempfile
import wave

RATE = 22050
TARGET_RMS_DB = -21.0  # every clip ends at this RMS level
PEAK_CEILING_DB = -1.5  # and never above this peak

# A slower, lower voice than espeak-ng's default carries better over a hall's chatter.
VOICE = ["-v", "es", "-s", "130", "-p", "38", "-g", "3"]

UNITS = ["", "uno", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve",
         "diez", "once", "doce", "trece", "catorce", "quince", "dieciséis", "diecisiete",
         "dieciocho", "diecinueve", "veinte", "veintiuno", "veintidós", "veintitrés",
         "veinticuatro", "veinticinco", "veintiséis", "veintisiete", "veintiocho",
         "veintinueve"]
TENS = {3: "treinta", 4: "cuarenta", 5: "cincuenta", 6: "sesenta", 7: "setenta",
        8: "ochenta", 9: "noventa"}


def spanish_number(n):
    if n < 30:
        return UNITS[n]
    tens, unit = divmod(n, 10)
    return TENS[tens] if unit == 0 else f"{TENS[tens]} y {UNITS[unit]}"


SPEECH = {f"{n:02d}.wav": spanish_number(n) for n in range(1, 91)}
SPEECH.update({
    "Comen.wav": "Comienza la partida.",
    "Línea.wav": "¡Línea!",
    "Bingo.wav": "¡Bingo!",
    "Lincorr.wav": "Línea correcta.",
    "Lininco.wav": "La línea no es correcta.",
    "Bincorr.wav": "Bingo correcto.",
    "Bininco.wav": "El bingo no es correcto.",
})


def run(*args):
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def read_samples(path):
    with wave.open(path, "rb") as w:
        assert w.getnchannels() == 1 and w.getsampwidth() == 2, path
        data = array.array("h", w.readframes(w.getnframes()))
    if sys.byteorder == "big":
        data.byteswap()
    return data


def levels_db(samples):
    peak = max(1, max(abs(s) for s in samples))
    rms = math.sqrt(sum(s * s for s in samples) / len(samples)) or 1.0
    return 20 * math.log10(peak / 32768), 20 * math.log10(rms / 32768)


def finish(raw, out):
    """Trim, level and write one clip."""
    with tempfile.TemporaryDirectory() as tmp:
        shaped = os.path.join(tmp, "shaped.wav")
        # Rumble off, a gentle compressor for an even voice, silence trimmed at both ends
        # (the tail fades over 10 ms, so no clip ends on a click).
        run("sox", raw, "-r", str(RATE), "-c", "1", "-b", "16", shaped,
            "highpass", "90",
            "compand", "0.003,0.15", "6:-60,-60,-30,-18,-10,-8,0,-5", "0", "-60", "0.003",
            "silence", "1", "0.001", "-50d",
            "reverse", "silence", "1", "0.001", "-55d", "fade", "t", "0.01", "reverse",
            "pad", "0", "0.04")
        peak, rms = levels_db(read_samples(shaped))
        gain = TARGET_RMS_DB - rms
        if peak + gain > PEAK_CEILING_DB:
            raise SystemExit(f"{out}: peak would reach {peak + gain:.1f} dBFS at the target loudness")
        run("sox", shaped, "-b", "16", out, "gain", f"{gain:.3f}")


def speak(text, out):
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, "voice.wav")
        run("espeak-ng", *VOICE, "-w", raw, text)
        finish(raw, out)


def drum(out):
    """The rattle of balls turning in a drum: bright clacks over a low rumble, about 1 s.
    The clacks sit above the voice's band and the rumble below it, so the call that starts
    with the drum stays clear."""
    rng = random.Random(90)
    length = 1.0
    with tempfile.TemporaryDirectory() as tmp:
        clacks = []
        for i in range(64):
            start = rng.uniform(0.0, length - 0.05)
            centre = rng.uniform(3200, 5200)
            clack = os.path.join(tmp, f"clack{i}.wav")
            run("sox", "-n", "-r", str(RATE), "-c", "1", "-b", "16", clack,
                "synth", "0.035", "pinknoise",
                "sinc", f"{centre - 1400:.0f}-{centre + 1400:.0f}",
                "fade", "l", "0.0005", "0.035", "0.0345",
                "vol", f"{rng.uniform(0.35, 0.9):.2f}",
                "pad", f"{start:.3f}", f"{length - start - 0.035:.3f}")
            clacks.append(clack)
        rumble = os.path.join(tmp, "rumble.wav")
        run("sox", "-n", "-r", str(RATE), "-c", "1", "-b", "16", rumble,
            "synth", f"{length}", "brownnoise", "lowpass", "180",
            "tremolo", "7", "60", "fade", "q", "0.05", f"{length}", "0.2", "vol", "0.6")
        # sox -m mixes its inputs; a few at a time keeps the command short.
        mixed = rumble
        for chunk in range(0, len(clacks), 8):
            nxt = os.path.join(tmp, f"mix{chunk}.wav")
            run("sox", "-m", "-v", "1", mixed, *clacks[chunk:chunk + 8], nxt)
            mixed = nxt
        finish(mixed, out)


def chime(out):
    """A short bright chime: two bell-like notes, the second a fifth above."""
    with tempfile.TemporaryDirectory() as tmp:
        notes = []
        for i, (freq, start) in enumerate(((1318.5, 0.0), (1975.5, 0.12))):
            note = os.path.join(tmp, f"note{i}.wav")
            run("sox", "-n", "-r", str(RATE), "-c", "1", "-b", "16", note,
                "synth", "0.55", "sine", f"{freq}", "sine", f"{freq * 2.76:.1f}",
                "remix", "1v0.8,2v0.2",
                "fade", "l", "0.002", "0.55", "0.53",
                "pad", f"{start}", f"{0.12 - start:.2f}")
            notes.append(note)
        mixed = os.path.join(tmp, "chime.wav")
        run("sox", "-m", *notes, mixed)
        finish(mixed, out)


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sounds")
    os.makedirs(out_dir, exist_ok=True)
    for name, text in SPEECH.items():
        speak(text, os.path.join(out_dir, name))
    drum(os.path.join(out_dir, "Bombo.wav"))
    chime(os.path.join(out_dir, "Cartón.wav"))
    for name in sorted(os.listdir(out_dir)):
        if name.endswith(".wav"):
            peak, rms = levels_db(read_samples(os.path.join(out_dir, name)))
            print(f"{name:12s} peak {peak:6.1f} dBFS  rms {rms:6.1f} dBFS")


if __name__ == "__main__":
    main()
