#!/usr/bin/env python3
"""Makes every sound clip of Bolicanto from Debian packages only: espeak-ng (Spanish voice)
for the calls and messages, sox for processing and for the drum and the chime.

    python3 tools/make_clips.py [output folder]     (default: assets/sounds)

Each clip is mono 16-bit PCM at 22 050 Hz, trimmed so the sound starts at once, brought to
one loudness (RMS) and kept below -1 dBFS peak; the claims, the verdicts and the start of a
game are exclaimed, and louder. Run it again to remake them all; the drum uses a fixed seed
and sox runs repeatably, so a run gives the same files on the same tools.
"""
import array
import math
import os
import random
import re
import subprocess
import sys
import tempfile
import wave

RATE = 22050
TARGET_RMS_DB = -21.0  # every clip ends at this RMS level
EXCLAIMED_RMS_DB = -18.5  # but what is exclaimed, which stands out of a hall's noise
PEAK_CEILING_DB = -1.5  # and never above this peak

# A slower, lower voice than espeak-ng's default carries better over a hall's chatter.
VOICE = ["-s", "130", "-p", "38", "-g", "3"]
# A number is said as a plain statement: the hall must understand it, and hears ninety of
# them. The claims, the verdicts and the start of a game are called out: the pitch climbs
# high on the word that matters and falls from there, as a caller's voice does.
#
# Spanish's own tune for "!" keeps a lone word nearly level (under one semitone), and
# SSML's range hardly widens it; so the lone words ("¡Línea!", "¡Bingo!") are said by a
# variant of the voice with a wider pitch range (82-180 Hz against 82-118) and the falling
# tune everywhere, and the sentences by the plain voice with the word that matters raised
# by SSML's prosody (its punctuation inside the element: outside, espeak-ng reads it out),
# and in "Línea correcta" the first word a little lower, so that the verdict's word climbs.
CALLING_VARIANT = """language variant
name pregon
pitch 82 180
tunes s1 c1 q1 s1
"""
SPOKEN = "es"
CALLED_OUT = "es+pregon"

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


def raised(words):
    return f'<prosody pitch="+80%">{words}</prosody>'


def lowered(words):
    return f'<prosody pitch="-15%">{words}</prosody>'


# file: (voice, SSML text, exclaimed)
SPEECH = {f"{n:02d}.wav": (SPOKEN, spanish_number(n), False) for n in range(1, 91)}
SPEECH.update({
    "Comen.wav": (SPOKEN, f"{raised('Comienza')} la partida.", True),
    "Línea.wav": (CALLED_OUT, "¡Línea!", True),
    "Bingo.wav": (CALLED_OUT, "¡Bingo!", True),
    "Lincorr.wav": (SPOKEN, f"{lowered('Línea')} {raised('correcta.')}", True),
    "Lininco.wav": (SPOKEN, f"La línea {raised('no')} es correcta.", True),
    "Bincorr.wav": (SPOKEN, f"{lowered('Bingo')} {raised('correcto.')}", True),
    "Bininco.wav": (SPOKEN, f"El bingo {raised('no')} es correcto.", True),
})


def run(*args):
    # sox dithers and makes noise from a random source: its repeatable mode seeds it.
    if args[0] == "sox":
        args = ("sox", "-R") + args[1:]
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


def finish(raw, out, loudness_db=TARGET_RMS_DB):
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
        gain = loudness_db - rms
        if peak + gain <= PEAK_CEILING_DB:
            run("sox", shaped, "-b", "16", out, "gain", f"{gain:.3f}")
            return
        # Louder than its peaks allow: the few peaks above the ceiling are held down by a
        # limiter that looks 2 ms ahead (no overshoot, no clipped sample), and the gain is
        # found again, as holding peaks down takes a little of the loudness.
        margin = 0.3
        for _ in range(8):
            knee = PEAK_CEILING_DB - gain - margin - 3.0
            top = PEAK_CEILING_DB - gain - margin
            run("sox", shaped, "-b", "16", out,
                "compand", "0.0005,0.08", f"-90,-90,{knee:.2f},{knee:.2f},{peak:.2f},{top:.2f}",
                "0", "-90", "0.002",
                "gain", f"{gain:.3f}")
            limited_peak, limited_rms = levels_db(read_samples(out))
            if limited_peak > PEAK_CEILING_DB:
                margin += limited_peak - PEAK_CEILING_DB + 0.1
            elif abs(limited_rms - loudness_db) < 0.05:
                return
            gain += loudness_db - limited_rms
        raise SystemExit(f"{out}: {loudness_db} dB RMS cannot be reached under {PEAK_CEILING_DB} dBFS peak")


# A private copy of espeak-ng's data folder, its own files linked, with our variant of the
# voice among the variants.
def voice_data(tmp):
    version = subprocess.run(["espeak-ng", "--version"], check=True, capture_output=True, text=True).stdout
    found = re.search(r"Data at: (\S+)", version)
    if not found:
        raise SystemExit("espeak-ng does not say where its data is")
    system = found.group(1)
    data = os.path.join(tmp, "espeak-ng-data")
    os.makedirs(os.path.join(data, "voices", "!v"))
    for name in os.listdir(system):
        if name != "voices":
            os.symlink(os.path.join(system, name), os.path.join(data, name))
    for name in os.listdir(os.path.join(system, "voices")):
        if name != "!v":
            os.symlink(os.path.join(system, "voices", name), os.path.join(data, "voices", name))
    variants = os.path.join(system, "voices", "!v")
    for name in os.listdir(variants) if os.path.isdir(variants) else []:
        os.symlink(os.path.join(variants, name), os.path.join(data, "voices", "!v", name))
    with open(os.path.join(data, "voices", "!v", "pregon"), "w", encoding="utf-8") as f:
        f.write(CALLING_VARIANT)
    return tmp


def speak(voice, text, exclaimed, out, data):
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, "voice.wav")
        if "<" in text:
            run("espeak-ng", f"--path={data}", "-m", "-v", voice, *VOICE, "-w", raw, f"<speak>{text}</speak>")
        else:
            run("espeak-ng", f"--path={data}", "-v", voice, *VOICE, "-w", raw, text)
        finish(raw, out, EXCLAIMED_RMS_DB if exclaimed else TARGET_RMS_DB)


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
    with tempfile.TemporaryDirectory() as tmp:
        data = voice_data(tmp)
        for name, (voice, text, exclaimed) in SPEECH.items():
            speak(voice, text, exclaimed, os.path.join(out_dir, name), data)
    drum(os.path.join(out_dir, "Bombo.wav"))
    chime(os.path.join(out_dir, "Cartón.wav"))
    for name in sorted(os.listdir(out_dir)):
        if name.endswith(".wav"):
            peak, rms = levels_db(read_samples(os.path.join(out_dir, name)))
            print(f"{name:12s} peak {peak:6.1f} dBFS  rms {rms:6.1f} dBFS")


if __name__ == "__main__":
    main()
