// What the program adds to the application object before its window is created.
#pragma once

class TApplication;

// Gives the application its icon, which its windows show in their title bars, and the name of
// its menu entry; loads Qt's Russian texts for a Russian user; keeps the decimal separator in
// step with the user's locale.
void SetUpApplication(TApplication& application);
