// The main window's layout as each build places it, one line per control in the order of
// TForm1's members, so that the two builds' dumps compare with diff:
//   client 268 161
//   Edit1 200 8 57 21
//   Label1 16 16 text text
// A label sizes itself to its text in the face that draws it, which differs between the builds;
// only its left and top edges are the layout's.
#pragma once

#include <ostream>
#include <string_view>

struct PlacedControl {
    std::string_view name;
    int left, top, width, height;
    bool sizedByText;
};

inline void WriteClientSize(std::ostream& out, int width, int height) {
    out << "client " << width << ' ' << height << '\n';
}

inline void WritePlacedControl(std::ostream& out, const PlacedControl& control) {
    out << control.name << ' ' << control.left << ' ' << control.top << ' ';
    if (control.sizedByText) {
        out << "text text\n";
    } else {
        out << control.width << ' ' << control.height << '\n';
    }
}
