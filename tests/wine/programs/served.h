// What the test programs that can serve many commands in one process share
// (scripts/wine-env/served.sh keeps one running per test: a process start costs
// seconds where the 32-bit Wine is emulated): their output, which while
// serving goes out behind the request's ID, and the loop that reads the
// requests.
//
// A request is one line of stdin, "ID<US>COMMAND<US>ARG...", the fields
// parted by U+001F and written in UTF-8. Each answer line starts with the
// request's ID: "ID o LINE" for a line of stdout, "ID e LINE" for one of
// stderr, and last "ID = EXIT_CODE". The loop ends at the end of its input.
#pragma once

#include "tools/support/utf8.h"
#include "win/win32.h"

#include <string>
#include <vector>

namespace bench {

struct Serving {
    bool on = false;
    std::string id;  // of the request being answered
};

inline Serving& TheServing()
{
    static Serving serving;
    return serving;
}

inline void WriteHandle(DWORD which, const std::string& s)
{
    DWORD written = 0;
    ::WriteFile(::GetStdHandle(which), s.data(), static_cast<DWORD>(s.size()), &written, nullptr);
}

// One line of output (UTF-8, without its line feed).
inline void OutLine(const std::string& line)
{
    const Serving& s = TheServing();
    if (s.on)
        WriteHandle(STD_OUTPUT_HANDLE, s.id + " o " + line + "\n");
    else
        WriteHandle(STD_OUTPUT_HANDLE, line + "\n");
}

// One line of what went wrong.
inline void ErrLine(const std::string& line)
{
    const Serving& s = TheServing();
    if (s.on)
        WriteHandle(STD_OUTPUT_HANDLE, s.id + " e " + line + "\n");
    else
        WriteHandle(STD_ERROR_HANDLE, line + "\n");
}

// Answers the requests of stdin until its end; run gets the command and its
// arguments and returns the exit code a process of its own would have.
inline int ServeStdin(int (*run)(const std::vector<std::wstring>& argv))
{
    Serving& serving = TheServing();
    serving.on = true;
    const HANDLE in = ::GetStdHandle(STD_INPUT_HANDLE);
    std::string pending;
    char buffer[4096];
    DWORD got = 0;
    while (::ReadFile(in, buffer, sizeof(buffer), &got, nullptr) && got > 0) {
        pending.append(buffer, got);
        size_t eol;
        while ((eol = pending.find('\n')) != std::string::npos) {
            std::string line = pending.substr(0, eol);
            pending.erase(0, eol + 1);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty()) continue;
            std::vector<std::wstring> argv;
            size_t start = line.find('\x1f');
            serving.id = line.substr(0, start);
            while (start != std::string::npos) {
                const size_t end = line.find('\x1f', start + 1);
                argv.push_back(support::FromUtf8(
                    line.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1)));
                start = end;
            }
            const int rc = run(argv);
            WriteHandle(STD_OUTPUT_HANDLE, serving.id + " = " + std::to_string(rc) + "\n");
        }
    }
    serving.on = false;
    return 0;
}

}  // namespace bench
