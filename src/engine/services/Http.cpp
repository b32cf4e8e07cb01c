/*
 * Runs requests on one shared libcurl multi handle, which the scheduler polls each frame. A
 * transfer owns an easy handle and gathers its answer in memory or, after `saveAs`, in a draft
 * file that takes the target's name once a whole answer with status 200 is written. `poll` drops
 * abandoned transfers, lets libcurl move bytes, ends the finished ones, tells progress and last
 * runs the completions. A failure during the transfer reaches the completion as a response with an
 * error text.
 */
#include "engine/services/Http.h"

#include "engine/base/Guard.h"
#include "engine/base/Scheduler.h"

#include <curl/curl.h>
#include <fstream>

namespace velmora::engine {
namespace {

constexpr long ConnectTimeoutSeconds = 3;
/// A transfer fails once nothing has arrived for this long.
constexpr long StallSeconds = 20;
constexpr long MaxRedirects = 5;
constexpr long ReceiveBufferBytes = 512 << 10;
constexpr auto Protocols = "http,https";

} // namespace

/// One request, from its start until its completion has run.
class HttpClient::Transfer {
public:
    Transfer(const std::string& url, Lifetime owner, Completion completion)
        : _handle(curl_easy_init()), _owner(std::move(owner)), _completion(std::move(completion)) {
        if (!_handle) throw Error("cannot start a request");
        curl_easy_setopt(_handle, CURLOPT_URL, url.c_str());
        // `of` reads this pointer back to find the transfer of a finished handle. The object must
        // therefore keep its address, which it does behind a `unique_ptr` even when the client's
        // vector grows.
        curl_easy_setopt(_handle, CURLOPT_PRIVATE, this);
        curl_easy_setopt(_handle, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(_handle, CURLOPT_WRITEFUNCTION, &Transfer::onBytes);
        // Addresses come from servers, and none of them may name a local file.
        curl_easy_setopt(_handle, CURLOPT_PROTOCOLS_STR, Protocols);
        // An address starting with "https:" cannot be redirected to plain HTTP; any other may go
        // to either.
        curl_easy_setopt(_handle, CURLOPT_REDIR_PROTOCOLS_STR, url.starts_with("https:") ? "https" : Protocols);
        curl_easy_setopt(_handle, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(_handle, CURLOPT_MAXREDIRS, MaxRedirects);
        curl_easy_setopt(_handle, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(_handle, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(_handle, CURLOPT_CONNECTTIMEOUT, ConnectTimeoutSeconds);
        // Less than 1 byte per second over `StallSeconds` counts as a stall. Total time has no
        // limit, so a long download may go on while bytes arrive.
        curl_easy_setopt(_handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(_handle, CURLOPT_LOW_SPEED_TIME, StallSeconds);
        curl_easy_setopt(_handle, CURLOPT_BUFFERSIZE, ReceiveBufferBytes);
        curl_easy_setopt(_handle, CURLOPT_NOSIGNAL, 1L);
        // A proxy named by the environment cannot reach a server on this machine.
        if (url.starts_with("http://127.0.0.1:")) curl_easy_setopt(_handle, CURLOPT_PROXY, "");
    }

    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    ~Transfer() {
        // The multi handle still exists here, because `HttpClient` declares it before its
        // transfers and so destroys it after them.
        if (_multi) curl_multi_remove_handle(_multi, _handle);
        curl_easy_cleanup(_handle);
        std::error_code ignored;
        if (isDownload()) std::filesystem::remove(draftPath(), ignored);
    }

    // Must come before `join`, since a non-empty target is what sends the bytes to the draft
    // instead of to memory. A draft that did not open is noticed later, in `accept` or
    // `keepDownload`.
    void saveAs(const std::filesystem::path& target, Progress progress) {
        _target = target;
        _progress = std::move(progress);
        std::error_code ignored;
        std::filesystem::create_directories(target.parent_path(), ignored);
        _draft.open(draftPath(), std::ios::binary);
    }

    void join(CURLM* multi) {
        _multi = multi;
        curl_multi_add_handle(multi, _handle);
    }

    static Transfer& of(CURL* handle) {
        void* transfer = nullptr;
        curl_easy_getinfo(handle, CURLINFO_PRIVATE, &transfer);
        return *static_cast<Transfer*>(transfer);
    }

    bool abandoned() const { return !_owner.alive(); }
    bool ended() const { return _ended; }

    // The status is taken only from a whole answer, so one that began with 200 and broke off is
    // not `ok()`.
    void end(CURLcode result) {
        _ended = true;
        if (result == CURLE_OK)
            _response.status = status();
        else
            _response = {.error = curl_easy_strerror(result)};
        if (isDownload()) keepDownload();
    }

    void tellProgress() {
        if (!_progress || abandoned() || status() != 200) return;
        curl_off_t received = 0, total = 0;
        curl_easy_getinfo(_handle, CURLINFO_SIZE_DOWNLOAD_T, &received);
        curl_easy_getinfo(_handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
        // With 300 of 1200 bytes this gives 25. An unknown length gives 0 until `end` has made the
        // response `ok()`, and then 100.
        const int percent = _response.ok() ? 100 : total > 0 ? int(100.0 * double(received) / double(total)) : 0;
        if (std::exchange(_percent, percent) != percent) guarded(_progress, percent);
    }

    /// The completion with its response, to be called once this transfer is gone and no longer counts as busy.
    Callback takeCompletion() {
        if (!_completion) return [] {};
        return _owner.bind(
            [completion = std::move(_completion), response = std::move(_response)] { completion(response); });
    }

private:
    bool isDownload() const { return !_target.empty(); }
    /// Its own for each transfer, so that an abandoned one cannot take the draft of its successor with it.
    std::filesystem::path draftPath() const { return fmt::format("{}.{}.part", _target.string(), fmt::ptr(this)); }

    int status() const {
        long status = 0;
        curl_easy_getinfo(_handle, CURLINFO_RESPONSE_CODE, &status);
        return int(status);
    }

    // A result other than `count` makes libcurl abort the transfer with a write error, which
    // `poll` then hands to `end`.
    static size_t onBytes(char* bytes, size_t, size_t count, void* self) {
        return static_cast<Transfer*>(self)->accept({bytes, count}) ? count : 0;
    }

    bool accept(std::string_view bytes) {
        if (isDownload()) return bool(_draft.write(bytes.data(), std::streamsize(bytes.size())));
        if (_response.body.size() + bytes.size() > MaxBodyBytes) return false;
        _response.body += bytes;
        return true;
    }

    // Closing flushes the last bytes, so a failed write shows in the stream before the rename. A
    // broken stream replaces whatever the response said, while a 404 with a sound draft keeps its
    // status and leaves the target untouched.
    void keepDownload() {
        _draft.close();
        std::error_code error;
        if (_draft && _response.ok()) std::filesystem::rename(draftPath(), _target, error);
        if (!_draft || error) _response = {.error = "cannot write " + _target.string(), .fileError = true};
    }

    CURL* _handle;
    CURLM* _multi = nullptr;
    Lifetime _owner;
    Completion _completion;
    HttpResponse _response;
    bool _ended = false;

    std::filesystem::path _target;
    std::ofstream _draft;
    Progress _progress;
    int _percent = 0;
};

HttpClient::HttpClient() {
    scheduler().eachFrame(_scope, [this](float) { poll(); });
}

HttpClient::~HttpClient() = default;

void HttpClient::get(const std::string& url, Lifetime owner, Completion completion) {
    start(std::make_unique<Transfer>(url, std::move(owner), std::move(completion)));
}

void HttpClient::download(const std::string& url, const std::filesystem::path& target, Lifetime owner,
                          Progress progress, Completion completion) {
    auto transfer = std::make_unique<Transfer>(url, std::move(owner), std::move(completion));
    transfer->saveAs(target, std::move(progress));
    start(std::move(transfer));
}

void HttpClient::start(std::unique_ptr<Transfer> transfer) {
    if (!_multi) _multi.reset(curl_multi_init(), curl_multi_cleanup);
    transfer->join(_multi.get());
    _transfers.push_back(std::move(transfer));
}

void HttpClient::poll() {
    std::erase_if(_transfers, [](const auto& transfer) { return transfer->abandoned(); });
    if (_transfers.empty()) return;

    int count = 0;
    curl_multi_perform(_multi.get(), &count);
    // `end` leaves the handle in the multi handle, as removing it would invalidate `message`; the
    // erase below does that.
    while (const auto* message = curl_multi_info_read(_multi.get(), &count))
        if (message->msg == CURLMSG_DONE) Transfer::of(message->easy_handle).end(message->data.result);

    // By index, because a callback may start another request.
    for (size_t i = 0; i < _transfers.size(); ++i)
        _transfers[i]->tellProgress();

    // Completions are taken out first and run after the erase, because one may start a request and
    // grow `_transfers`.
    std::vector<Callback> completions;
    for (const auto& transfer : _transfers)
        if (transfer->ended()) completions.push_back(transfer->takeCompletion());
    std::erase_if(_transfers, [](const auto& transfer) { return transfer->ended(); });
    for (const auto& completion : completions)
        guarded(completion);
}

} // namespace velmora::engine
