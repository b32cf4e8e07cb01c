/*
 * Takes slow jobs from the serving thread, runs them on worker threads and gives the results back
 * when `finish` is called. A job goes from `_queued` through a worker to `_done`, and an event
 * descriptor turns readable to say so. `_mutex` guards the queues and counts, while jobs and their
 * callbacks run outside it. Without threads a job stays queued until `finish` runs it.
 */
#include "server/core/Hashing.h"

#include "engine/base/Guard.h"

#include <sodium.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace velmora::server {

Hashing::Hashing(bool cheap, int threads) : _cheap(cheap) {
    if (sodium_init() < 0) throw engine::Error("libsodium cannot start");
    if (threads <= 0) return;
    // Four threads allow an owner three at once. A lone thread still allows one, or no job would
    // ever be picked.
    _mostOfOwner = std::max(1, threads - 1);
    _ready = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (_ready < 0) throw engine::Error("cannot make an event descriptor");
    for (int thread = 0; thread < threads; ++thread)
        _threads.emplace_back([this] { serve(); });
}

Hashing::~Hashing() {
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
    }
    // A worker in the middle of a job completes it before it sees the flag; jobs still queued are
    // dropped and their callbacks never run.
    _wanted.notify_all();
    for (std::thread& thread : _threads)
        thread.join();
    // Only after the joins, since a worker completing its last job still writes to the descriptor.
    if (_ready >= 0) close(_ready);
}

void Hashing::check(std::string owner, std::string hash, std::string password, std::function<void(bool)> then) {
    submit({std::move(owner),
            [hash = std::move(hash), password = std::move(password)] {
                const bool matches =
                    !hash.empty() && crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
                return std::string(matches ? "1" : "");
            },
            [then = std::move(then)](const std::string& result) { then(!result.empty()); }});
}

void Hashing::make(std::string owner, std::string password, std::function<void(const std::string&)> then) {
    submit({std::move(owner), [this, password = std::move(password)] { return makeNow(password); }, std::move(then)});
}

void Hashing::work(std::string owner, std::function<std::string()> work, std::function<void(const std::string&)> then) {
    submit({std::move(owner), std::move(work), std::move(then)});
}

std::string Hashing::makeNow(const std::string& password) const {
    const auto passes = _cheap ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const auto memory = _cheap ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, password.data(), password.size(), passes, memory) != 0)
        throw engine::Error("no memory to hash a password");
    return hash;
}

void Hashing::run(Job& job) {
    try {
        // An exception that left a worker thread would end the process, so its text travels with
        // the job and `result` stays empty.
        job.result = job.work();
    } catch (const std::exception& error) {
        job.failure = error.what();
    }
}

void Hashing::submit(Job job) {
    {
        const std::lock_guard lock(_mutex);
        _queued.push_back(std::move(job));
    }
    _wanted.notify_one();
}

std::deque<Hashing::Job>::iterator Hashing::nextJob() {
    // Call it with `_mutex` held. With a limit of 1, a queue of A, A, B and one A at work, it
    // picks B.
    return std::ranges::find_if(_queued, [this](const Job& job) {
        const auto working = _working.find(job.owner);
        return working == _working.end() || working->second < _mostOfOwner;
    });
}

void Hashing::serve() {
    for (std::unique_lock lock(_mutex);;) {
        _wanted.wait(lock, [this] { return _stopping || nextJob() != _queued.end(); });
        if (_stopping) return;
        const auto next = nextJob();
        Job job = std::move(*next);
        _queued.erase(next);
        ++_working[job.owner];
        // The owner is already counted, so other workers see the limit while this job runs
        // unlocked.
        lock.unlock();
        run(job);
        lock.lock();
        // The owner's next job, if it waits for this, is taken by this thread as it goes back to the queue.
        if (--_working[job.owner] == 0) _working.erase(job.owner);
        _done.push_back(std::move(job));
        // Written under the lock that `finish` reads under, so a result is either taken by that
        // call or leaves the descriptor readable.
        const uint64_t one = 1;
        [[maybe_unused]] const auto written = write(_ready, &one, sizeof one);
    }
}

void Hashing::finish() {
    std::deque<Job> done;
    {
        const std::lock_guard lock(_mutex);
        if (_threads.empty()) std::swap(done, _queued);
        done.insert(done.end(), std::make_move_iterator(_done.begin()), std::make_move_iterator(_done.end()));
        _done.clear();
        uint64_t count = 0;
        if (_ready >= 0) [[maybe_unused]]
            const auto read = ::read(_ready, &count, sizeof count);
    }
    // The lock is free by now, so a callback may submit another job; without threads that one
    // waits for the next `finish`.
    for (Job& job : done) {
        if (_threads.empty()) run(job);
        // A hash that could not be worked out matches nothing, and makes nothing.
        if (!job.failure.empty()) engine::reportFailure(job.failure);
        job.then(job.result);
    }
}

} // namespace velmora::server
