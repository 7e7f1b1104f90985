// The font configuration, read in the background while the application connects to the display.
#pragma once

#include <thread>

// Starts reading fontconfig's configuration and font cache on a thread of its own, which the
// object waits for as it goes. The first font Qt resolves would otherwise read them on the spot,
// after the display connection: the longest single step before the window shows. Fontconfig sets
// its configuration up once however many threads ask. Where no thread can be started, Qt reads
// it itself as before.
class FontConfigWarmUp {
public:
    FontConfigWarmUp();

private:
    std::jthread reader_;
};
