// The yardstick for the Maker's start-up: a bare Qt window of 30 rows, each of
// two edits, a list and an edit, shown, ending at its first loop turn.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(850, 910);
    for (int row = 0; row < 30; ++row) {
        const int top = 10 + row * 28;
        auto* name = new QLineEdit(&window);
        name->setGeometry(10, top, 200, 24);
        auto* extra = new QLineEdit(&window);
        extra->setGeometry(215, top, 100, 24);
        auto* list = new QComboBox(&window);
        list->setEditable(true);
        list->addItems({"one", "two", "three"});
        list->setGeometry(320, top, 200, 24);
        auto* price = new QLineEdit(&window);
        price->setGeometry(525, top, 95, 24);
    }
    window.show();
    QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
    return app.exec();
}
