// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

#pragma once

// The desktop's programs the window tests drive (xdotool, wmctrl, weston's clients and debug
// tool, xmessage, Notepad), started and waited for. On Linux through posix_spawn rather than
// QProcess: Qt 6 clones its children with CLONE_PIDFD, which the qemu-user of Debian 12
// (7.2) refuses, so under emulation on arm64 no QProcess starts; posix_spawn's plain vfork it
// serves.

#include "Eventually.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>
#include <QStringList>

#ifdef Q_OS_WIN
#include <QProcess>
#else
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;
#endif

class HelperProgram {
public:
    // Whether it started at all.
    bool started() const { return started_; }

    // Starts `program`, found on PATH, its standard output read by the test, its standard
    // error the test's.
    HelperProgram(const QString &program, const QStringList &arguments)
    {
#ifdef Q_OS_WIN
        process_.start(program, arguments);
        started_ = process_.waitForStarted();
#else
        std::vector<QByteArray> words{program.toLocal8Bit()};
        for (const QString &argument : arguments)
            words.push_back(argument.toLocal8Bit());
        std::vector<char *> argv;
        for (QByteArray &word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        int pipe[2];
        if (::pipe2(pipe, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
        started_ = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipe[1]);
        output_ = pipe[0];
#endif
    }

    HelperProgram(const HelperProgram &) = delete;
    HelperProgram &operator=(const HelperProgram &) = delete;

    ~HelperProgram()
    {
        kill();
#ifndef Q_OS_WIN
        if (output_ >= 0)
            ::close(output_);
#endif
    }

    // Waits up to `milliseconds` for it to end, reading what it writes meanwhile.
    bool waitForFinished(int milliseconds)
    {
#ifdef Q_OS_WIN
        return process_.waitForFinished(milliseconds);
#else
        if (!started_)
            return false;
        const QDeadlineTimer deadline(milliseconds);
        while (!finished_) {
            // Its output as it comes, or, once it has closed it, only the time.
            pollfd readable{output_, POLLIN, 0};
            const int remaining = int(qMin<qint64>(deadline.remainingTime(), 50));
            if (::poll(&readable, closed_ ? 0 : 1, remaining) > 0) {
                char buffer[4096];
                const ssize_t got = ::read(output_, buffer, sizeof buffer);
                if (got > 0)
                    read_.append(buffer, got);
                else
                    closed_ = true;
            }
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                finished_ = true;
                exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            } else if (deadline.hasExpired()) {
                return false;
            }
        }
        for (char buffer[4096];;) {
            const ssize_t got = ::read(output_, buffer, sizeof buffer);
            if (got <= 0)
                break;
            read_.append(buffer, got);
        }
        return true;
#endif
    }

    // What it wrote on its standard output until it ended.
    QByteArray output()
    {
#ifdef Q_OS_WIN
        return process_.readAllStandardOutput();
#else
        return read_;
#endif
    }

    // Its exit status, once it has ended; -1 where it did not end by exiting.
    int exitCode() const
    {
#ifdef Q_OS_WIN
        return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
#else
        return exitCode_;
#endif
    }

    // Ends it, if it still runs, and waits for it.
    void kill()
    {
#ifdef Q_OS_WIN
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
#else
        if (started_ && !finished_) {
            ::kill(pid_, SIGKILL);
            while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
            }
            finished_ = true;
        }
#endif
    }

private:
    bool started_ = false;
#ifdef Q_OS_WIN
    QProcess process_;
#else
    pid_t pid_ = -1;
    int output_ = -1;
    bool finished_ = false;
    bool closed_ = false;
    int exitCode_ = -1;
    QByteArray read_;
#endif
};

// Runs `program` to its end: its exit status, or -1 where it did not start or end by exiting.
inline int RunHelperProgram(const QString &program, const QStringList &arguments,
                            int milliseconds = Allowance(30000))
{
    HelperProgram helper(program, arguments);
    return helper.waitForFinished(milliseconds) ? helper.exitCode() : -1;
}
