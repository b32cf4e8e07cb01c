#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace velmora::server {

/// Works out password hashes, which are slow on purpose, away from the thread that serves requests. What waits on a
/// result runs back on the serving thread, in `finish`. Each hash has an owner, such as the address that asked for it,
/// and no owner has all the threads at once: another's hash never waits for a whole queue of his.
class Hashing {
public:
    /// With no threads, `finish` works the hashes out itself: bearable only when they are cheap, and it keeps a client
    /// on stepped time in step with the server.
    Hashing(bool cheap, int threads);
    Hashing(const Hashing&) = delete;
    Hashing& operator=(const Hashing&) = delete;
    ~Hashing();

    /// `then` learns whether `password` is the one whose hash is `hash`. An empty hash matches nothing.
    void check(std::string owner, std::string hash, std::string password, std::function<void(bool matches)> then);
    /// `then` receives the hash of `password`, or an empty text when there was no memory for it.
    void make(std::string owner, std::string password, std::function<void(const std::string& hash)> then);
    /// Any other slow work of an owner's, on the same threads and terms: `then` receives what `work` returns.
    void work(std::string owner, std::function<std::string()> work, std::function<void(const std::string&)> then);
    /// On the calling thread, for what the server does before it serves anyone.
    std::string makeNow(const std::string& password) const;

    /// Runs what waits on the results that have come.
    void finish();
    /// Readable while a result waits for `finish`; -1 without threads.
    int readyDescriptor() const { return _ready; }

private:
    struct Job {
        std::string owner;
        std::function<std::string()> work;
        std::function<void(const std::string&)> then;
        std::string result;
        std::string failure;
    };

    static void run(Job& job);
    void serve();
    void submit(Job job);
    /// The first queued job whose owner may have another thread.
    std::deque<Job>::iterator nextJob();

    const bool _cheap;
    int _ready = -1;
    int _mostOfOwner = 1;      ///< threads that work for one owner at once
    mutable std::mutex _mutex; ///< for the four that follow
    std::condition_variable _wanted;
    std::deque<Job> _queued, _done;
    std::map<std::string, int> _working; ///< by owner
    bool _stopping = false;
    std::vector<std::thread> _threads;
};

} // namespace velmora::server
