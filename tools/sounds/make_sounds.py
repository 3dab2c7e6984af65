#!/usr/bin/env python3
"""Synthesises the game's sound effects and writes them as WAV files.

Run from the repository root:

    python3 tools/sounds/make_sounds.py            # writes assets/sounds/*.wav
    python3 tools/sounds/make_sounds.py --out DIR  # writes them somewhere else

Every clip is mono, 22050 Hz, 16-bit PCM, and made only from oscillators,
envelopes and seeded noise (Python standard library only), so the output is
the same on every machine and the committed files can be rebuilt at will.
One file per sound the game names; the file name is the sound's name in
snake_case ("obstacleHitAudioClip" -> obstacle_hit.wav), plus a short music
loop for the music list.
"""

import argparse
import math
import os
import random
import struct
import wave
import zlib

RATE = 22050
PEAK = 0.8  # normalised peak, about -2 dBFS, leaving room when sounds overlap


# --- Building blocks ---------------------------------------------------------

def silence(seconds):
    return [0.0] * int(seconds * RATE)


def times(seconds):
    return [i / RATE for i in range(int(seconds * RATE))]


def sine_sweep(f0, f1, seconds, curve=1.0):
    """A sine whose frequency glides from f0 to f1 (curve > 1 glides late)."""
    out, phase = [], 0.0
    n = int(seconds * RATE)
    for i in range(n):
        u = (i / max(1, n - 1)) ** curve
        f = f0 + (f1 - f0) * u
        phase += 2 * math.pi * f / RATE
        out.append(math.sin(phase))
    return out


def tone(freq, seconds, harmonics=(1.0,), vibrato=0.0, vib_rate=5.0):
    """Additive tone: harmonics[k] is the level of partial k+1 (band-limited, no aliasing)."""
    out, phase = [], 0.0
    for t in times(seconds):
        f = freq * (1.0 + vibrato * math.sin(2 * math.pi * vib_rate * t))
        phase += 2 * math.pi * f / RATE
        s = 0.0
        for k, a in enumerate(harmonics):
            if a and freq * (k + 1) < RATE / 2.2:
                s += a * math.sin((k + 1) * phase)
        out.append(s)
    return out


def bell(freq, seconds, decay=4.0):
    """A soft bell: a few inharmonic partials with their own decays."""
    partials = ((1.0, 1.0, 1.0), (2.0, 0.5, 1.6), (3.01, 0.25, 2.4), (4.2, 0.12, 3.5))
    out = []
    for t in times(seconds):
        s = 0.0
        for ratio, amp, dk in partials:
            s += amp * math.exp(-decay * dk * t) * math.sin(2 * math.pi * freq * ratio * t)
        out.append(s * min(1.0, t * 400))  # 2.5 ms attack, no click
    return out


def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(int(seconds * RATE))]


def lowpass(x, cutoff):
    """One-pole low-pass; `cutoff` is a number or a list (per sample) in Hz."""
    out, y = [], 0.0
    for i, s in enumerate(x):
        c = cutoff[i] if isinstance(cutoff, list) else cutoff
        a = 1.0 - math.exp(-2 * math.pi * c / RATE)
        y += a * (s - y)
        out.append(y)
    return out


def highpass(x, cutoff):
    low = lowpass(x, cutoff)
    return [s - l for s, l in zip(x, low)]


def env_exp(x, decay, attack=0.003):
    out = []
    for i, s in enumerate(x):
        t = i / RATE
        a = min(1.0, t / attack) if attack > 0 else 1.0
        out.append(s * a * math.exp(-decay * t))
    return out


def env_adsr(x, attack, decay, sustain, release):
    n = len(x)
    rel_start = n - int(release * RATE)
    out = []
    for i, s in enumerate(x):
        t = i / RATE
        if t < attack:
            g = t / attack
        elif t < attack + decay:
            g = 1.0 - (1.0 - sustain) * (t - attack) / decay
        else:
            g = sustain
        if i >= rel_start:
            g *= max(0.0, (n - i) / max(1, n - rel_start))
        out.append(s * g)
    return out


def mix(*tracks):
    n = max(len(t) for t in tracks)
    out = [0.0] * n
    for t in tracks:
        for i, s in enumerate(t):
            out[i] += s
    return out


def gain(x, g):
    return [s * g for s in x]


def place(x, offset_seconds, total, wrap=False):
    """x delayed by offset inside a buffer of `total` samples (cut at the end, or wrapped)."""
    out = [0.0] * total
    o = int(offset_seconds * RATE)
    for i, s in enumerate(x):
        if wrap:
            out[(o + i) % total] += s
        elif o + i < total:
            out[o + i] += s
    return out


def soft_clip(x, drive=1.0):
    return [math.tanh(drive * s) for s in x]


def finish(x, fade=0.004):
    """Normalise to PEAK and fade both ends so no clip starts or stops with a click."""
    peak = max((abs(s) for s in x), default=0.0) or 1.0
    x = [s * PEAK / peak for s in x]
    f = int(fade * RATE)
    n = len(x)
    for i in range(min(f, n)):
        x[i] *= i / f
        x[n - 1 - i] *= i / f
    return x


def note(name):
    """Frequency of a note name like "C5" or "F#4" (A4 = 440 Hz)."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((semis + 12 * (octave - 4)) / 12)


# --- The sounds ----------------------------------------------------------------

def s_button(rng):
    # A short, round tick: a high sine pop over a tiny filtered noise transient.
    body = env_exp(sine_sweep(1500, 900, 0.06), 70, attack=0.001)
    tick = env_exp(highpass(noise(0.06, rng), 2000), 260, attack=0.0005)
    return mix(body, gain(tick, 0.35))


def s_finish(rng):
    # Car leaves the lot: a bright rising three-note chime.
    total = int(0.75 * RATE)
    notes = (("E6", 0.0), ("G6", 0.08), ("C7", 0.16))
    return mix(*[place(bell(note(n), 0.55, decay=3.0), t, total) for n, t in notes])


def s_obstacle_hit(rng):
    # A dull bump: a low sine thud with a pitch drop and a soft knock of noise.
    thud = env_exp(sine_sweep(170, 55, 0.28, curve=0.5), 14, attack=0.001)
    knock = env_exp(lowpass(noise(0.28, rng), 900), 45, attack=0.0005)
    return mix(thud, gain(knock, 0.6))


def s_driving_away(rng):
    # Engine revving off: a buzzy tone climbing in pitch, with road noise, fading out.
    secs = 0.9
    n = int(secs * RATE)
    out, phase = [], 0.0
    road = lowpass(noise(secs, rng), 700)
    for i in range(n):
        u = i / n
        f = 70 + 90 * u ** 0.7
        phase += 2 * math.pi * f / RATE
        s = sum(math.sin(k * phase) / k for k in range(1, 7))
        g = min(1.0, u * 12) * (1.0 - u) ** 1.5
        out.append((0.7 * s + 0.5 * road[i]) * g)
    return out


def s_final_coin_collect(rng):
    # A coin: two quick bright bell notes (pitched by the game per coin).
    total = int(0.35 * RATE)
    return mix(place(bell(note("B5"), 0.3, decay=6), 0.0, total), place(bell(note("E6"), 0.3, decay=5), 0.05, total))


def s_bounce_spawn(rng):
    # Something pops into place: an upward "bloop".
    return env_exp(sine_sweep(320, 880, 0.16, curve=0.6), 18, attack=0.002)


def s_bounce_hide(rng):
    # Something pops away: the same bloop going down.
    return env_exp(sine_sweep(900, 300, 0.16, curve=0.6), 18, attack=0.002)


def horn(seconds):
    # Two reedy tones a major third apart, like a small car's twin horn.
    h = (1.0, 0.6, 0.45, 0.3, 0.2, 0.12, 0.08)
    a = tone(392.0, seconds, h, vibrato=0.002, vib_rate=7)
    b = tone(494.0, seconds, h, vibrato=0.002, vib_rate=6)
    body = soft_clip(mix(a, b), drive=0.6)
    return env_adsr(lowpass(body, 2600), 0.01, 0.05, 0.85, 0.04)


def s_horn_short(rng):
    return horn(0.28)


def s_horn_long(rng):
    return horn(0.9)


def s_boom(rng):
    # Explosion: a noise burst whose brightness falls fast, over a deep rumble.
    secs = 1.4
    n = int(secs * RATE)
    cutoff = [200 + 3800 * math.exp(-6.0 * i / RATE) for i in range(n)]
    burst = env_exp(lowpass(noise(secs, rng), cutoff), 3.2, attack=0.001)
    rumble = env_exp(sine_sweep(70, 32, secs, curve=0.5), 2.6, attack=0.002)
    return soft_clip(mix(gain(burst, 1.2), gain(rumble, 0.9)), drive=1.4)


def s_portal(rng):
    # A shimmering magic sweep: detuned rising sines with a fast tremolo.
    secs = 0.8
    a = sine_sweep(300, 1400, secs, curve=1.3)
    b = sine_sweep(306, 1430, secs, curve=1.3)
    c = sine_sweep(600, 2800, secs, curve=1.3)
    out = []
    for i, (x, y, z) in enumerate(zip(a, b, c)):
        t = i / RATE
        trem = 0.75 + 0.25 * math.sin(2 * math.pi * 14 * t)
        out.append((x + y + 0.3 * z) * trem)
    return env_adsr(out, 0.05, 0.2, 0.7, 0.3)


def s_helicopter(rng):
    # Rotor: low noise chopped at the blade rate, over a turbine whine.
    secs = 1.6
    n = int(secs * RATE)
    wash = lowpass(noise(secs, rng), 500)
    whine = tone(880.0, secs, (1.0, 0.3))
    out = []
    for i in range(n):
        t = i / RATE
        chop = 0.5 + 0.5 * math.cos(2 * math.pi * 11.0 * t)
        out.append(wash[i] * (0.15 + chop ** 4) * 2.2 + 0.05 * whine[i])
    return env_adsr(out, 0.25, 0.1, 1.0, 0.35)


def s_win(rng):
    # Level won: a rising major arpeggio landing on a held chord.
    total = int(1.6 * RATE)
    parts = [place(bell(note(n), 0.5, decay=3.5), t, total)
             for n, t in (("C5", 0.0), ("E5", 0.11), ("G5", 0.22), ("C6", 0.33))]
    for n in ("C5", "E5", "G5", "C6"):
        parts.append(place(gain(bell(note(n), 1.15, decay=1.6), 0.6), 0.48, total))
    return mix(*parts)


def s_lose(rng):
    # Level lost: a soft descending "wah wah" on a mellow tone with vibrato.
    total = int(1.5 * RATE)
    h = (1.0, 0.35, 0.15, 0.07)
    parts = []
    for i, (n, length) in enumerate((("G4", 0.3), ("F#4", 0.3), ("F4", 0.3), ("E4", 0.6))):
        t = tone(note(n), length, h, vibrato=0.012 if i == 3 else 0.004, vib_rate=5.5)
        parts.append(place(env_adsr(lowpass(t, 1500), 0.03, 0.08, 0.8, 0.12), 0.3 * i, total))
    return mix(*parts)


def s_bulldozer(rng):
    # Diesel engine: a low pulse train with a rattle of filtered noise on each firing.
    secs = 1.6
    n = int(secs * RATE)
    rattle = highpass(lowpass(noise(secs, rng), 2500), 300)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        f = 38 + 4 * math.sin(2 * math.pi * 0.8 * t)
        phase += 2 * math.pi * f / RATE
        pulse = sum(math.sin(k * phase) * (0.8 ** k) for k in range(1, 10))
        fire = (0.5 + 0.5 * math.cos(phase)) ** 6
        out.append(0.8 * pulse + 0.5 * rattle[i] * fire)
    return env_adsr(lowpass(out, 1800), 0.08, 0.1, 1.0, 0.3)


def s_firework(rng):
    # A whistle climbing up, a pop, then crackles fading out.
    total = int(1.5 * RATE)
    whistle = env_adsr(sine_sweep(900, 2200, 0.5, curve=0.8), 0.05, 0.1, 0.6, 0.05)
    pop = env_exp(lowpass(noise(0.6, rng), 2500), 9, attack=0.001)
    crackle = [0.0] * total
    for _ in range(60):
        start = int((0.6 + rng.random() ** 1.5 * 0.8) * RATE)
        level = rng.uniform(0.2, 0.6) * (1.0 - (start / total)) ** 0.5
        for k in range(int(0.006 * RATE)):
            if start + k < total:
                crackle[start + k] += level * rng.uniform(-1, 1) * math.exp(-k / (0.0015 * RATE))
    return mix(place(gain(whistle, 0.35), 0.0, total), place(pop, 0.5, total), highpass(crackle, 1500))


def s_music_loop(rng):
    # A gentle four-chord loop (C, Am, F, G) of soft arpeggios over a bass; 8 s. Tails that
    # run past the end wrap to the start, so the loop joins without a click.
    beat = 0.25  # eighth notes at 120 bpm
    chords = (("C4", "E4", "G4", "C5"), ("A3", "C4", "E4", "A4"), ("F3", "A3", "C4", "F4"), ("G3", "B3", "D4", "G4"))
    bass = ("C3", "A2", "F2", "G2")
    total = int(8.0 * RATE)
    parts = []
    h = (1.0, 0.25, 0.1)
    for c, chord in enumerate(chords):
        bar = c * 2.0
        parts.append(place(gain(env_adsr(tone(note(bass[c]), 1.9, h), 0.02, 0.3, 0.6, 0.3), 0.55), bar, total, wrap=True))
        pattern = (0, 1, 2, 3, 2, 1, 2, 3)
        for k, idx in enumerate(pattern):
            parts.append(place(gain(bell(note(chord[idx]), 0.45, decay=5.0), 0.3), bar + k * beat, total, wrap=True))
    return mix(*parts)


SOUNDS = {
    "finish": s_finish,
    "obstacle_hit": s_obstacle_hit,
    "driving_away": s_driving_away,
    "final_coin_collect": s_final_coin_collect,
    "bounce_spawn": s_bounce_spawn,
    "bounce_hide": s_bounce_hide,
    "button": s_button,
    "horn_short": s_horn_short,
    "horn_long": s_horn_long,
    "boom": s_boom,
    "portal": s_portal,
    "helicopter": s_helicopter,
    "win": s_win,
    "lose": s_lose,
    "bulldozer": s_bulldozer,
    "firework": s_firework,
    "music_loop": s_music_loop,
}


def write_wav(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, s)) * 32767))) for s in samples))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.normpath(os.path.join(here, "..", "..", "assets", "sounds")))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, make in SOUNDS.items():
        rng = random.Random(zlib.crc32(name.encode()))  # seeded by name: each file is stable on its own
        samples = make(rng)
        # The music loop must join end to start without a fade; effects get faded edges.
        samples = finish(samples, fade=0.0 if name == "music_loop" else 0.004)
        path = os.path.join(args.out, name + ".wav")
        write_wav(path, samples)
        print("%-20s %5.2f s  %s" % (name, len(samples) / RATE, path))


if __name__ == "__main__":
    main()
