// What the program adds to the application object before its window is created.
#pragma once

class TApplication;

// Keeps the decimal separator in step with the user's locale. Over Qt it also gives the
// application its icon, which its windows show in their title bars, and the name of its menu
// entry, and loads Qt's Russian texts for a Russian user; on Windows the icon is a resource and
// the system's texts are the user's own.
void SetUpApplication(TApplication& application);
