// The browser benchmark's baseline: a bare QMainWindow showing one line of
// text in the font the program carries, built by the same Qt as the program
// and loaded by the same page.
#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/LiberationSans-Regular.ttf"));
    application.setFont(QFont(QStringLiteral("Liberation Sans")));
    QMainWindow window;
    window.resize(599, 363);
    window.setCentralWidget(new QLabel(QStringLiteral("Текущее состояние:")));
    window.show();
    return application.exec();
}
