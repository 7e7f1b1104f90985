// The reference for the start-up benchmark: an empty Qt Widgets window with the main window's
// client area, nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(268, 161);
    window.show();
    return app.exec();
}
