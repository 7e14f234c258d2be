// The HTTP side of the live card: libmicrohttpd, one thread per connection (at most
// maxConnections; more are closed at once), each dropped after timeoutSeconds of silence,
// requests bounded to maxRequestBytes. The event stream sends one message per settled change.
#include <malloc.h>
#include <microhttpd.h>
#include <qrencode.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "serve/module.h"
#include "serve/page.h"
#include "serve/request.h"

namespace {

struct Server {
    const TpServeConfig* config = nullptr;
    const TpServeHost* host = nullptr;
    std::mutex hostLock;  // the host's functions are called one at a time
    std::mutex eventLock;
    std::condition_variable changed;
    unsigned long version = 0;
    bool stopping = false;
};

void Append(void* to, const char* bytes, size_t length) { static_cast<std::string*>(to)->append(bytes, length); }

std::vector<std::string> Missions(Server& s) {
    std::string text;
    {
        std::lock_guard<std::mutex> hold(s.hostLock);
        s.host->missions(s.host->closure, Append, &text);
    }
    std::vector<std::string> names;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        if (end > at) names.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return names;
}

// Escapes are left as sent: the request's rules decide on the raw target.
size_t KeepEscapes(void*, MHD_Connection*, char* s) { return std::strlen(s); }

struct Target {
    std::string text;
    size_t headerBytes = 0;
};

MHD_Result AddArgument(void* cls, MHD_ValueKind, const char* key, const char* value) {
    std::string& t = *static_cast<std::string*>(cls);
    t += t.empty() ? "?" : "&";
    t += key;
    if (value) t += std::string("=") + value;
    return MHD_YES;
}

MHD_Result CountHeader(void* cls, MHD_ValueKind, const char* key, const char* value) {
    *static_cast<size_t*>(cls) += std::strlen(key) + (value ? std::strlen(value) : 0) + 4;
    return MHD_YES;
}

MHD_Result Send(MHD_Connection* c, int status, MHD_Response* r) {
    MHD_add_response_header(r, "Cache-Control", "no-store");
    MHD_add_response_header(r, "X-Content-Type-Options", "nosniff");
    // The token is in every address: no other site is told it.
    MHD_add_response_header(r, "Referrer-Policy", "no-referrer");
    const MHD_Result ok = MHD_queue_response(c, static_cast<unsigned>(status), r);
    MHD_destroy_response(r);
    return ok;
}

MHD_Result SendBytes(MHD_Connection* c, int status, const std::string& bytes, const char* type) {
    MHD_Response* r = MHD_create_response_from_buffer(bytes.size(), const_cast<char*>(bytes.data()),
                                                      MHD_RESPMEM_MUST_COPY);
    if (!r) return MHD_NO;
    if (type) MHD_add_response_header(r, "Content-Type", type);
    if (status == 405) MHD_add_response_header(r, "Allow", "GET, HEAD");
    return Send(c, status, r);
}

MHD_Result SendStatus(MHD_Connection* c, int status) {
    const char* text = status == 403   ? "403 Forbidden\n"
                       : status == 404 ? "404 Not Found\n"
                       : status == 405 ? "405 Method Not Allowed\n"
                       : status == 431 ? "431 Request Header Fields Too Large\n"
                                       : "400 Bad Request\n";
    return SendBytes(c, status, text, "text/plain; charset=utf-8");
}

struct Stream {
    Server* server;
    unsigned long seen;
    std::string pending;
    size_t sent = 0;
};

// Blocks in its connection's own thread until there is something to send: a message when the
// files have changed (however often since the last one), else a comment that keeps the
// connection from being taken as idle.
ssize_t ReadStream(void* cls, uint64_t, char* buffer, size_t max) {
    Stream& st = *static_cast<Stream*>(cls);
    Server& s = *st.server;
    if (st.sent == st.pending.size()) {
        st.pending.clear();
        st.sent = 0;
        std::unique_lock<std::mutex> hold(s.eventLock);
        const auto keepAlive = std::chrono::seconds(std::max(1, s.config->timeoutSeconds / 2));
        s.changed.wait_for(hold, keepAlive, [&] { return s.stopping || s.version != st.seen; });
        if (s.stopping) return MHD_CONTENT_READER_END_OF_STREAM;
        if (s.version != st.seen) {
            st.seen = s.version;
            st.pending = "data: " + std::to_string(st.seen) + "\n\n";
        } else {
            st.pending = ":\n\n";
        }
    }
    const size_t n = std::min(max, st.pending.size() - st.sent);
    std::memcpy(buffer, st.pending.data() + st.sent, n);
    st.sent += n;
    return static_cast<ssize_t>(n);
}

void FreeStream(void* cls) { delete static_cast<Stream*>(cls); }

MHD_Result Handle(void* cls, MHD_Connection* c, const char* url, const char* method, const char*, const char*,
                  size_t* uploadSize, void** connectionState) {
    Server& s = *static_cast<Server*>(cls);
    // A body is never read: the first call for a request answers it.
    (void)uploadSize;
    (void)connectionState;
    std::string query;
    MHD_get_connection_values(c, MHD_GET_ARGUMENT_KIND, AddArgument, &query);
    size_t headerBytes = std::strlen(method) + std::strlen(url) + query.size() + 12;
    MHD_get_connection_values(c, MHD_HEADER_KIND, CountHeader, &headerBytes);
    if (headerBytes > s.config->maxRequestBytes) return SendStatus(c, 431);

    const char* hostHeader = MHD_lookup_connection_value(c, MHD_HEADER_KIND, MHD_HTTP_HEADER_HOST);
    if ((!s.config->token || !*s.config->token) && !IsLoopbackHost(hostHeader ? hostHeader : ""))
        return SendStatus(c, 403);
    const Answer a = Route(method, std::string(url) + query, s.config->token ? s.config->token : "", Missions(s));
    if (a.status != 200) return SendStatus(c, a.status);
    switch (a.resource) {
        case Resource::Page: return SendBytes(c, 200, ServePage(), kServePageType);
        case Resource::State: {
            std::string json;
            {
                std::lock_guard<std::mutex> hold(s.hostLock);
                s.host->state(s.host->closure, a.mission.c_str(), &a.look, Append, &json);
            }
            return SendBytes(c, 200, json, "application/json");
        }
        case Resource::Card: {
            std::string bytes;
            const char* type;
            {
                std::lock_guard<std::mutex> hold(s.hostLock);
                type = s.host->card(s.host->closure, a.mission.c_str(), a.flight, &a.look, Append, &bytes);
            }
            return type ? SendBytes(c, 200, bytes, type) : SendStatus(c, 404);
        }
        case Resource::Events: {
            Stream* st = new Stream{&s, 0, "", 0};
            {
                std::lock_guard<std::mutex> hold(s.eventLock);
                st->seen = s.version;
            }
            // The first message says where the count stands; a broken stream is taken up again
            // after a second.
            st->pending = "retry: 1000\ndata: " + std::to_string(st->seen) + "\n\n";
            MHD_Response* r = MHD_create_response_from_callback(MHD_SIZE_UNKNOWN, 1024, ReadStream, st, FreeStream);
            if (!r) return MHD_NO;
            MHD_add_response_header(r, "Content-Type", "text/event-stream");
            return Send(c, 200, r);
        }
    }
    return SendStatus(c, 404);
}

// The address as a QR code of half blocks, two rows of modules a line, dark on light whatever
// the terminal's own colours, with the quiet zone around it.
void PrintQrCode(const char* url) {
    QRcode* code = QRcode_encodeString(url, 0, QR_ECLEVEL_L, QR_MODE_8, 1);
    if (!code) return;
    const int w = code->width, quiet = 2, size = w + 2 * quiet;
    auto dark = [&](int x, int y) {
        x -= quiet, y -= quiet;
        return x >= 0 && y >= 0 && x < w && y < w && (code->data[y * w + x] & 1);
    };
    std::string out;
    for (int y = 0; y < size; y += 2) {
        out += "\033[30;47m";
        for (int x = 0; x < size; ++x) {
            const bool top = dark(x, y), bottom = y + 1 < size && dark(x, y + 1);
            out += top && bottom ? "\u2588" : top ? "\u2580" : bottom ? "\u2584" : " ";
        }
        out += "\033[0m\n";
    }
    QRcode_free(code);
    std::fputs(out.c_str(), stdout);
}

}  // namespace

extern "C" int TpServeRun(const TpServeConfig* config, const TpServeHost* host, char* error, size_t errorSize) {
    // A thread for every connection would otherwise get a malloc arena of its own, and the
    // memory held grow with the number of threads that ever ran.
    mallopt(M_ARENA_MAX, 2);
    Server s;
    s.config = config;
    s.host = host;
    s.version = host->look(host->closure);
    MHD_Daemon* d = MHD_start_daemon(
        MHD_USE_THREAD_PER_CONNECTION | MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_POLL | MHD_USE_ITC, 0, nullptr, nullptr, Handle,
        &s, MHD_OPTION_LISTEN_SOCKET, config->listenSocket, MHD_OPTION_CONNECTION_LIMIT,
        static_cast<unsigned>(config->maxConnections), MHD_OPTION_CONNECTION_TIMEOUT,
        static_cast<unsigned>(config->timeoutSeconds), MHD_OPTION_CONNECTION_MEMORY_LIMIT,
        // Room for the request line and headers, and for the answer's own headers beside them.
        config->maxRequestBytes * 2, MHD_OPTION_UNESCAPE_CALLBACK, KeepEscapes, nullptr, MHD_OPTION_END);
    if (!d) {
        std::snprintf(error, errorSize, "the server cannot be started");
        return 1;
    }
    std::printf("Open %s\n", config->url);
    if (config->showQrCode) {
        std::printf("or this QR code with a tablet's camera:\n");
        PrintQrCode(config->url);
    }
    std::printf("Ctrl-C ends the server.\n");
    std::fflush(stdout);
    int status;
    while ((status = host->wait(host->closure, config->lookIntervalMs)) < 0) {
        unsigned long now;
        {
            std::lock_guard<std::mutex> hold(s.hostLock);
            now = host->look(host->closure);
        }
        if (now != s.version) {
            std::lock_guard<std::mutex> hold(s.eventLock);
            s.version = now;
            s.changed.notify_all();
        }
    }
    {
        std::lock_guard<std::mutex> hold(s.eventLock);
        s.stopping = true;
        s.changed.notify_all();
    }
    MHD_stop_daemon(d);
    return status;
}
