// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

// Starts programs in turn on the X server in DISPLAY and measures, for each start, the time
// from exec to the first mapped top-level window and the resident memory once it is mapped.
// Run it on a server without a window manager, so that a map is the program's own.
//
// usage: start_bench ROUNDS PROGRAM...

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>
#include <xcb/xcb.h>

// Each start is spawned, timed to its first map event, sampled for memory, then terminated and
// reaped before the next begins. One X connection serves the whole run: main subscribes it to the
// root window's events before anything is launched, and WaitForMap reads them in arrival order. A
// map event is not matched to a process, so starts must never overlap. The samples are kept per
// program and reduced to medians and quartiles at the end.
extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Sample {
    double startMs;
    // -1 when no resident size could be read.
    long rssKiB;
};

// Returns -1 when the status file cannot be opened or has no VmRSS line, as once the process has
// exited. strtol skips the blanks after the 6-character label and stops at the unit.
long ResidentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

// Blocks without a time limit until a window is mapped; false means the connection broke, which is
// when xcb_wait_for_event returns null.
bool WaitForMap(xcb_connection_t *connection)
{
    while (xcb_generic_event_t *event = xcb_wait_for_event(connection)) {
        // XCB hands over each event in malloc'ed memory, so it must go back through free, also for
        // the events skipped here.
        const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
        // The top bit of response_type marks events sent by another client, so it is masked off
        // before comparing. Override-redirect windows, such as menus and tooltips, do not count as
        // the program's window.
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
            !reinterpret_cast<xcb_map_notify_event_t *>(event)->override_redirect)
            return true;
    }
    return false;
}

Sample StartOnce(xcb_connection_t *connection, const char *program)
{
    char *argv[] = {const_cast<char *>(program), nullptr};
    pid_t pid = 0;
    // Taken before the spawn, so that creating the process is part of the measured time.
    const Clock::time_point start = Clock::now();
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) {
        std::perror(program);
        std::exit(EXIT_FAILURE);
    }
    if (!WaitForMap(connection)) {
        std::fprintf(stderr, "start_bench: lost the X connection\n");
        std::exit(EXIT_FAILURE);
    }
    const double startMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // let the first paint settle
    // Must be read before the kill: the figure is gone once the process ends.
    const long rss = ResidentKiB(pid);
    kill(pid, SIGTERM);
    // Waits for the process to end, so that it neither lingers as a zombie nor competes with the
    // next start.
    waitpid(pid, nullptr, 0);
    return {startMs, rss};
}

template <typename T>
T Quantile(std::vector<T> values, double q)
{
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5)];
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: start_bench ROUNDS PROGRAM...\n");
        return 2;
    }
    // atoi gives 0 for text that is no number; at least one round keeps Quantile from getting an
    // empty vector.
    const int rounds = std::max(1, std::atoi(argv[1]));
    const std::vector<const char *> programs(argv + 2, argv + argc);

    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "start_bench: cannot open the display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // On the root window this mask reports maps of its direct children, the top-level windows.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    // Requests are buffered on the client side; without the flush the first program could map its
    // window before the server knows of the subscription.
    xcb_flush(connection);

    // Alternate the programs so that both see the same machine load and caches.
    std::vector<std::vector<Sample>> samples(programs.size());
    StartOnce(connection, programs.front()); // warm the file cache
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t p = 0; p < programs.size(); ++p)
            samples[p].push_back(StartOnce(connection, programs[p]));
    }

    std::printf("%-36s %26s %14s\n", "program", "start ms: median (q1-q3)", "RSS KiB: med");
    std::vector<double> startMedians;
    std::vector<long> rssMedians;
    for (std::size_t p = 0; p < programs.size(); ++p) {
        std::vector<double> starts;
        std::vector<long> rss;
        for (const Sample &sample : samples[p]) {
            starts.push_back(sample.startMs);
            rss.push_back(sample.rssKiB);
        }
        startMedians.push_back(Quantile(starts, 0.5));
        rssMedians.push_back(Quantile(rss, 0.5));
        std::printf("%-36s %12.1f (%5.1f-%5.1f) %14ld\n", programs[p], startMedians.back(),
                    Quantile(starts, 0.25), Quantile(starts, 0.75), rssMedians.back());
    }
    // Sets the first program against each other one: medians of 120 ms and 100 ms print as +20.0
    // %, so a plus means the first is slower or larger.
    for (std::size_t p = 1; p < programs.size(); ++p) {
        std::printf("%s against %s: start %+.1f %%, RSS %+.1f %%\n", programs[0], programs[p],
                    100.0 * (startMedians[0] / startMedians[p] - 1.0),
                    100.0 * (static_cast<double>(rssMedians[0]) / rssMedians[p] - 1.0));
    }
    xcb_disconnect(connection);
    return 0;
}
