// Measures one start-up of a GUI program from outside, through the X server: the time from
// spawning it to the first drawing into its first mapped top-level window, and its resident
// memory once it has stopped drawing.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

struct StartupSample {
    std::chrono::duration<double, std::milli> toMapped{};
    std::chrono::duration<double, std::milli> toPainted{};
    std::int64_t residentKiB = 0;
    int width = 0;  // the mapped window's inner size, to show both programs open at one size
    int height = 0;
};

class StartupWatch {
public:
    // Connects to the X server named by DISPLAY; throws std::runtime_error when it cannot, or
    // when the server lacks the DAMAGE extension.
    StartupWatch();
    ~StartupWatch();
    StartupWatch(const StartupWatch&) = delete;
    StartupWatch& operator=(const StartupWatch&) = delete;

    // Starts `program`, waits for its window to be mapped and painted, waits until it has drawn
    // nothing for `quiet`, reads its VmRSS, then ends it. Throws std::runtime_error when the
    // program exits early or shows no painted window within `timeout`.
    StartupSample Measure(const std::string& program, std::chrono::milliseconds quiet,
                          std::chrono::milliseconds timeout);

private:
    struct Connection;
    std::unique_ptr<Connection> x_;
};
