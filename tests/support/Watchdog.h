#pragma once
#include <QtGlobal>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

// Ends the whole test run, saying why, when the step it guards hangs or keeps growing the
// process (a read that never ends): a faulty program fails the test instead of stopping it.
class Watchdog {
public:
    explicit Watchdog(const char *what, int seconds = 30, qint64 growthMiB = 512)
        : m_what(what), m_limit(std::chrono::seconds(seconds)), m_growth(growthMiB * 1024 * 1024)
    {
        const qint64 start = resident();
        m_thread = std::thread([this, start] {
            const auto began = std::chrono::steady_clock::now();
            while (!m_stop) {
                const qint64 grown = resident() - start;
                const bool late = std::chrono::steady_clock::now() - began > m_limit;
                if (late || grown > m_growth) {
                    std::fprintf(stderr, "FAIL! Watchdog: %s %s\n", m_what,
                                 late ? "did not finish in time" : "keeps growing the process");
                    std::fflush(stderr);
                    std::_Exit(3);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }
    ~Watchdog()
    {
        m_stop = true;
        m_thread.join();
    }

private:
    // Resident bytes, from /proc/self/statm's second field.
    static qint64 resident()
    {
        char buf[128] = {};
        const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return 0;
        const ssize_t n = ::read(fd, buf, sizeof buf - 1);
        ::close(fd);
        long long size = 0, pages = 0;
        if (n <= 0 || std::sscanf(buf, "%lld %lld", &size, &pages) != 2)
            return 0;
        return pages * ::sysconf(_SC_PAGESIZE);
    }

    const char *m_what;
    std::chrono::steady_clock::duration m_limit;
    qint64 m_growth;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
