/*
 * Keeps a table of running plays and passes changes on to the device, when there is one. `start`
 * enters a play once its file is located and the device has taken it; a stop erases the entry, and
 * `collectFinished` erases those that have run out each frame. A play missing from the table is
 * over, and calls naming it do nothing.
 */
#include "engine/services/Audio.h"

#include "engine/base/Guard.h"
#include "engine/files/Files.h"
#include "engine/services/AudioDevice.h"

#include <algorithm>

namespace velmora::engine {

Audio::Audio() {
    scheduler().eachFrame(_scope, [this](float) { collectFinished(); });
}

Audio::~Audio() = default;

void Audio::setDevice(std::unique_ptr<AudioDevice> device) {
    // The plays belong to the old device, so they are stopped on it before it is destroyed.
    stopAll();
    _device = std::move(device);
}

PlayId Audio::play(std::string_view file, PlayOptions options) {
    return start(file, options, &AudioDevice::playEffect);
}

PlayId Audio::playMusic(std::string_view file, PlayOptions options) {
    // Ids start at 1, so before the first track this finds nothing to stop.
    stop(_music);
    return _music = start(file, options, &AudioDevice::playMusic);
}

PlayId Audio::start(std::string_view file, PlayOptions options, DevicePlay devicePlay) {
    options.volume = std::clamp(options.volume, 0.0f, 1.0f);
    const auto id = PlayId(++_lastId);
    const bool started = guarded([&] {
        const auto path = files().locate(file);
        if (_device) std::invoke(devicePlay, *_device, id, path, options);
    });
    if (!started) return PlayId::Invalid;
    _plays[id] = {{std::string(file), options}};
    return id;
}

void Audio::preload(std::string_view file) {
    guarded([&] {
        const auto path = files().locate(file);
        if (_device) _device->preload(path);
    });
}

void Audio::setVolume(PlayId id, float volume) {
    const auto found = _plays.find(id);
    if (found == _plays.end()) return;
    found->second.options.volume = std::clamp(volume, 0.0f, 1.0f);
    if (_device) _device->setVolume(id, found->second.options.volume);
}

void Audio::setFinishCallback(PlayId id, Lifetime owner, Callback callback) {
    if (const auto found = _plays.find(id); found != _plays.end())
        found->second.onFinish = owner.bind(std::move(callback));
}

void Audio::stop(PlayId id) {
    if (_plays.erase(id) && _device) _device->stop(id);
}

void Audio::stopAll() {
    // `stop` erases the entry, so each round takes the first one afresh instead of keeping an
    // iterator.
    while (!_plays.empty())
        stop(_plays.begin()->first);
}

void Audio::setAllPaused(bool paused) {
    for (auto& [id, play] : _plays) {
        play.paused = paused;
        if (_device) _device->setPaused(id, paused);
    }
}

std::vector<Audio::Play> Audio::playing() const {
    std::vector<Play> plays;
    for (const auto& [id, play] : _plays)
        plays.push_back(play);
    return plays;
}

void Audio::collectFinished() {
    // Callbacks run only after the erase, because one may start or stop plays and so change
    // `_plays`.
    std::vector<Callback> callbacks;
    std::erase_if(_plays, [&](const auto& entry) {
        const auto& [id, play] = entry;
        const bool finished = !play.paused && (_device ? !_device->isPlaying(id) : !play.options.loop);
        if (finished && play.onFinish) callbacks.push_back(play.onFinish);
        return finished;
    });
    for (const auto& callback : callbacks)
        guarded(callback);
}

} // namespace velmora::engine
