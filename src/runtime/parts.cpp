/*
 * Plays an object's sounds and launches its particles: an AudioSource tracks one voice that play()
 * restarts, with one-shots left untracked beside it, while emit() turns four random numbers from 0
 * to 1 into one particle.
 */
#include "platform/parts.h"

#include <algorithm>
#include <cmath>

#include "platform/audio_out.h"

namespace sip {

void AudioSource::play() {
    // Counted even with no output attached, so the count does not depend on sound.
    ++playCount_;
    if (!out_) return;
    if (voice_ >= 0) out_->stop(voice_);
    voice_ = out_->play(clip, volume, loop);
}

void AudioSource::stop() {
    if (out_ && voice_ >= 0) out_->stop(voice_);
    voice_ = -1;
}

void AudioSource::playOneShot(const std::string& oneShotClip) {
    ++playCount_;
    if (out_) out_->play(oneShotClip, volume, false);
}

bool AudioSource::isPlaying() const { return out_ && voice_ >= 0 && out_->playing(voice_); }

void ParticleEffect::play() {
    ++playCount_;
    playing_ = true;
    pendingBurst_ += settings.burst;
}

void ParticleEffect::stop() { playing_ = false; }

void ParticleEffect::emit(Vec2 emitter, float r1, float r2, float r3, float r4) {
    constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
    const float angle = (settings.direction + (r1 * 2 - 1) * settings.spread) * kDegToRad;
    const float speed = settings.speed * (0.6f + 0.4f * r2);
    Particle p;
    p.position = emitter;
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.life = settings.lifetime * (0.7f + 0.3f * r3);
    p.size = settings.size * (0.7f + 0.6f * r2);
    p.spin = (r3 * 2 - 1) * 360;
    const std::size_t n = settings.colors.size();
    // With three colours, an r4 of 0.5 gives 1.5 and picks index 1; the min keeps an r4 of exactly
    // 1 inside the list.
    p.color = n == 0 ? settings.startColor : settings.colors[std::min(n - 1, static_cast<std::size_t>(r4 * n))];
    particles_.push_back(p);
}

}  // namespace sip
