"""The sounds of the interface and of battles. Those that come in crowds are quieter."""
from art.sound.synth import (RATE, bell, block, decaying, drum, echoed, flute, glide, gong, horn, levelled, mix, pitch,
                             pluck, run, wind)


def save(out, loudness, **sounds):
    for name, sound in sounds.items():
        out.sound(f"audio/{name}.mp3", levelled(sound, loudness), RATE, 64)


def short_pluck(frequency):
    return pluck(frequency, 0.7)


def horn_call(degrees, gap, last):
    """The last note is held."""
    return mix(*((i * gap, horn(pitch(degree), last if i == len(degrees) - 1 else gap * 1.1), 1)
                 for i, degree in enumerate(degrees)))


def whoosh(seconds=0.16, start=700, end=2600):
    return wind(seconds, start, end, 0.6)


def rumble(seconds):
    return wind(seconds, 220, 60, 0.04)


def bake_interface(out):
    save(out, 0.1, ui_click_01=block(940), ui_close_01=mix((0, block(700), 1), (0.06, block(520), 0.7)),
         ui_open_01=mix((0, whoosh(0.14), 0.4), (0.08, short_pluck(pitch(5)), 1)),
         ui_refresh_01=run(short_pluck, (3, 4, 5, 6, 7), 0.035),
         ui_daoju_01=mix((0, block(600), 1), (0.04, bell(pitch(9), 0.5), 0.7)),
         ui_array_01=mix((0, drum(96, 0.3), 1), (0.11, drum(72, 0.4), 1)),
         Sound_30=mix((0, drum(110, 0.3), 1), (0.1, run(bell, (7, 10, 12), 0.07), 0.8)),
         # A hammer on the anvil: a dull knock under a ringing strike.
         Sound_26=mix((0, block(260), 1), (0, bell(2100, 0.45), 0.8), (0, bell(3150, 0.3), 0.4)),
         # A piece back into the fire: the bellows, a low roar, and the new blade ringing out of it.
         Sound_28=mix((0, wind(0.5, 400, 1800, 0.5), 0.7), (0, rumble(0.6), 0.6), (0.45, bell(1650, 0.7), 0.8)))
    save(out, 0.16, ui_chenggong_01=echoed(run(bell, (5, 7, 10), 0.08)),
         ui_reward_01=echoed(mix((0, run(short_pluck, (3, 5, 7, 8), 0.06), 1), (0.24, bell(pitch(10)), 1))),
         ui_gold_01=run(lambda frequency: bell(frequency, 0.35), (14, 16, 13, 17, 15), 0.05),
         ui_levelup_01=echoed(mix((0, run(pluck, range(11), 0.04), 0.7), (0.42, gong(147, 2), 1))),
         ui_zhaomu_01=echoed(mix((0, drum(), 1), (0.18, drum(), 1), (0.36, gong(), 1), (0.36, horn_call((0, 3), 0.2, 0.8), 0.7))),
         ui_tufei_01=mix((0, whoosh(0.5, 300, 3000), 0.7), (0.4, run(bell, (8, 10, 13), 0.06), 1)))


def bake_results(out):
    victory = mix((0, horn_call((-2, 0, 2, 3, 2, 3, 5), 0.2, 1.4), 0.9), (1.2, gong(), 0.9),
                  (0.9, run(pluck, range(3, 11), 0.04), 0.4), *((beat * 0.4, drum(), 0.7) for beat in range(4)))
    defeat = mix((0, run(pluck, (4, 3, 2, 0, -1), 0.45), 1), (1.8, flute(pitch(-1), 1.6), 0.6), (1.8, gong(73), 0.7))
    save(out, 0.18, bgm_victory_01=echoed(victory), bgm_lost_01=echoed(defeat))


def bake_blows(out):
    save(out, 0.07, atk_blade=mix((0, whoosh(0.1), 0.7), (0.07, bell(1750, 0.3), 0.8), (0.07, bell(2330, 0.2), 0.5)),
         atk_spear=mix((0, whoosh(0.09, 1200, 3000), 0.8), (0.07, block(380), 1)),
         atk_blunt=mix((0, drum(110, 0.2), 1), (0, block(240), 0.7)),
         atk_bow=mix((0, pluck(160, 0.2), 1), (0.02, wind(0.22, 3000, 1400, 0.15), 0.4)),
         atk_stone=mix((0, block(170), 1), (0.04, wind(0.4, 260, 700), 0.6)),
         atk_magic=mix((0, decaying(glide(600, 1500, 0.3, (1, 0.3), 0.04), 0.12), 0.7), (0, whoosh(0.25), 0.3)),
         die_soldier=mix((0, decaying(glide(210, 110, 0.3, (0.4, 0.5, 0.6, 0.4, 0.2)), 0.13), 0.6), (0.2, drum(80, 0.2), 1)),
         die_beast=decaying(glide(620, 240, 0.6, (0.5, 0.5, 0.3, 0.2), 0.09), 0.25),
         die_machine=mix((0, rumble(0.5), 0.7), *((i * 0.06, block(420 - 50 * i), 0.8) for i in range(5))))


def bake_skills(out):
    save(out, 0.17, skill_slash=mix((0, whoosh(0.28, 400, 3200), 1), (0.22, bell(1320, 0.7), 0.7), (0.22, drum(), 0.9)),
         skill_quake=mix((0, drum(46, 1), 1), (0, rumble(1.3), 0.9), (0.3, drum(52, 0.7), 0.6)),
         skill_arrows=mix(*((i * 0.07, wind(0.3, 3200, 1200, 0.3, i), 0.5) for i in range(9)),
                          *((0.35 + i * 0.08, block(300 + 37 * (i * 3 % 5)), 0.6) for i in range(8))),
         skill_fire=mix((0, wind(1.3, 250, 900, 0.2), 1), *((0.1 + i * i * 0.013, block(1900), 0.25) for i in range(9))),
         skill_thunder=echoed(mix((0, wind(0.25, 3200, 700, 0.01), 1), (0.05, rumble(1.6), 1), (0, drum(50, 0.8), 0.8))),
         skill_wind=mix((0, wind(0.9, 350, 1800, 0.5), 1), (0.45, wind(0.9, 1800, 400, 0.3, 2), 0.8)),
         skill_water=mix((0, wind(1.3, 1500, 400, 0.35), 1),
                         *((0.2 + i * 0.11, decaying(glide(400 + 90 * (i * 2 % 5), 1100, 0.08), 0.04), 0.3) for i in range(8))),
         skill_bless=echoed(run(bell, (5, 7, 8, 10, 12), 0.09)))


def bake_motifs(out):
    """A hero announces himself with a few notes."""
    save(out, 0.15, voice_warrior=echoed(mix((0, drum(), 0.9), (0, horn_call((-3, -1), 0.16, 0.6), 1))),
         voice_sage=echoed(run(pluck, (-2, 0, 3), 0.17)),
         voice_lady=echoed(run(lambda frequency: flute(frequency, 0.4), (7, 9, 8), 0.2)))
