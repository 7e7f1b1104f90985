// The font configuration, read in the background while the application connects to the display.
#pragma once

#include <thread>

// Starts reading fontconfig's configuration and font cache on a thread of its own; the thread
// ends once that is done, at the latest when the object goes. The first font Qt resolves would
// otherwise read it on the spot, after the display connection, the longest single step before
// the window shows. Fontconfig sets up its configuration once however many threads ask.
class FontConfigWarmUp {
public:
    FontConfigWarmUp();

private:
    std::jthread reader_;
};
