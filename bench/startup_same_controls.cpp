// A second reference for the start-up benchmark: the main window's controls, texts, face and
// position in plain Qt Widgets, with none of our own code. What any program showing this window
// pays, as the bare window is what any window at all pays.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("\"Мотвела\" от Velmor"));
    window.setGeometry(175, 100, 268, 161);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    window.setFont(font);
    const struct {
        const char* text;
        int y;
    } labels[] = {{"Внешний диаметр рулона, мм", 16},
                  {"Внутренний диаметр рулона, мм", 48},
                  {"Толщина материала,мм", 80}};
    for (const auto& label : labels) {
        (new QLabel(QString::fromUtf8(label.text), &window))->move(16, label.y);
    }
    for (const int y : {8, 40, 72}) {
        (new QLineEdit(QStringLiteral("0"), &window))->setGeometry(200, y, 57, 21);
    }
    (new QPushButton(QStringLiteral("Расчет"), &window))->setGeometry(8, 128, 89, 25);
    (new QPushButton(QStringLiteral("Выход"), &window))->setGeometry(144, 128, 89, 25);
    window.show();
    window.activateWindow();
    return app.exec();
}
