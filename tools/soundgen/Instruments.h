#pragma once

#include <cstddef>

namespace soundgen {

class Random;
class Track;

// Each voice adds one note to a track: `start` and `held` are in samples, `gain` is the
// linear level before the track is normalised. Every voice rises from and decays back to
// exact silence, so notes never click on or off.
namespace voice {

// Struck-bar lead: a clear fundamental with soft bell overtones that die away first.
void Celesta(Track& track, std::size_t start, std::size_t held, double hz, double gain);
// Bright plucked synth lead of the runway tune.
void Pluck(Track& track, std::size_t start, std::size_t held, double hz, double gain);
// Slow-breathing chord tone, two slightly detuned copies for warmth.
void Pad(Track& track, std::size_t start, std::size_t held, double hz, double gain);
// Short, round chord hit on the off-beats.
void Stab(Track& track, std::size_t start, double hz, double gain);
// Rounded bass with just enough overtones to be heard on a phone speaker.
void Bass(Track& track, std::size_t start, std::size_t held, double hz, double gain);

void Kick(Track& track, std::size_t start, double gain);
void Woodblock(Track& track, std::size_t start, double gain);
void Shaker(Track& track, std::size_t start, double decaySeconds, double gain, Random& random);
void Clap(Track& track, std::size_t start, double gain, Random& random);
// A small high ping, the grain of the glitter effect.
void Twinkle(Track& track, std::size_t start, double hz, double gain);

}  // namespace voice

double NoteHz(int midi);

}  // namespace soundgen
