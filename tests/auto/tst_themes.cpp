// The halted program under real desktop themes, loaded by Qt as on a user's
// desktop (ctest runs this once per theme, see CMakeLists.txt): KDE's Breeze
// Dark and a high-contrast scheme through Qt's KDE theme, GNOME's Adwaita-dark
// through the gtk3 theme, and qt6ct with a dark scheme and its own font. Every
// text must keep 4.5 : 1 contrast against what is behind it, and the windows
// keep their own font, so that the layout still fits.
#include "TestSupport.h"
#include "UnMT.h"
#include "kommands.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QMdiArea>
#include <QToolButton>

#include <cmath>
#include <map>

namespace {

// WCAG's relative luminance and contrast ratio.
double Luminance(QRgb colour)
{
    const auto channel = [](int value) {
        const double v = value / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) + 0.0722 * channel(qBlue(colour));
}

double Contrast(QRgb a, QRgb b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of a text's strongest pixels against its background, the most
// common colour of the picture of it.
double TextContrast(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    }
    const QRgb background =
        std::max_element(counts.begin(), counts.end(), [](auto a, auto b) { return a.second < b.second; })->first;
    double strongest = 1;
    for (const auto &[colour, count] : counts)
        strongest = std::max(strongest, Contrast(colour, background));
    return strongest;
}

QImage CellPicture(CellGrid *grid, int column, int row)
{
    return grid->viewport()->grab(grid->visualItemRect(grid->item(row, column))).toImage();
}

} // namespace

class tst_themes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The theme is really in force: its dark (or high-contrast) palette
        // reached the application, and qt6ct its own font.
        QVERIFY2(QApplication::palette().color(QPalette::Window).lightness() < 100,
                 qPrintable(QApplication::palette().color(QPalette::Window).name()));
        QVERIFY(StartProgram());
        if (qEnvironmentVariable("QT_QPA_PLATFORMTHEME") == QLatin1String("qt6ct"))
            QCOMPARE(QFontDatabase::systemFont(QFontDatabase::GeneralFont).pointSize(), 9);
        QTest::mouseClick(FMain->SpeedButton5, Qt::LeftButton);
        QTest::mouseClick(FMain->SpeedButton5, Qt::LeftButton);
        QCOMPARE(FMT->Label1->caption(), Caption("Q0 (Остановка)"));
        QTest::mouseClick(FMain->SpeedButton1, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(FList));
    }
    void cleanupTestCase() { DestroyForms(); }

    void textContrast_data()
    {
        QTest::addColumn<QImage>("text");
        QTest::newRow("state caption") << FMT->Label1->grab().toImage();
        QTest::newRow("command 1 (white)") << Form1->Label3->grab().toImage();
        QTest::newRow("command 2 (silver mark)") << Form1->Label4->grab().toImage();
        QTest::newRow("description 1") << Form1->Label1->grab().toImage();
        QTest::newRow("description 2") << Form1->Label2->grab().toImage();
        QTest::newRow("tape cell") << CellPicture(FMT->StringGrid1, 14, 0);
        QTest::newRow("table header cell") << CellPicture(FList->StringGrid1, 1, 0);
        QTest::newRow("table command cell") << CellPicture(FList->StringGrid1, 2, 2);
        for (QToolButton *button :
             {FMain->SpeedButton7, FMain->SpeedButton6, FMain->SpeedButton5, FMain->SpeedButton1}) {
            const int textLeft = 3 + button->iconSize().width() + 2; // the caption, without the picture
            QTest::newRow(qPrintable(button->text()))
                << button->grab(QRect(textLeft, 0, button->width() - textLeft, button->height())).toImage();
        }
    }
    void textContrast()
    {
        QFETCH(QImage, text);
        const double contrast = TextContrast(text);
        QVERIFY2(contrast >= 4.5, qPrintable(QString::number(contrast, 'f', 2)));
    }

    // The marks stay as the design draws them.
    void marks()
    {
        QCOMPARE(Form1->Label3->grab().toImage().pixelColor(1, 1), QColor(Qt::white));
        QCOMPARE(Form1->Label4->grab().toImage().pixelColor(1, 1), QColor(192, 192, 192));
        QCOMPARE(FMT->client()->grab().toImage().pixelColor(560, 4), QColor(Qt::white));
    }

    // The workspace is filled with the theme's button face, as the design
    // fills it, not its window colour: Breeze Dark, Adwaita-dark and qt6ct's
    // schemes tell the two apart.
    void workspaceInButtonFace()
    {
        const QImage workspace = FMain->Workspace->viewport()->grab().toImage();
        QCOMPARE(workspace.pixelColor(workspace.width() - 3, workspace.height() - 3),
                 FMain->palette().color(QPalette::Button));
    }

    // The windows keep their own font whatever the theme's: the caption's
    // two lines, the commands before their descriptions, the captions beside
    // their pictures.
    void layoutFits()
    {
        for (QWidget *widget : {static_cast<QWidget *>(FMT->Label1), static_cast<QWidget *>(Form1->Label3),
                                static_cast<QWidget *>(FMain->SpeedButton5), static_cast<QWidget *>(FList->StringGrid1)}) {
            const QFontInfo font(widget->font());
            QCOMPARE(font.family(), QStringLiteral("Liberation Sans"));
            QCOMPARE(font.pixelSize(), 11);
        }
        CaptionLabel unthemed(nullptr); // the caption in the windows' font, as laid out
        unthemed.setFont(Application::windowFont());
        unthemed.setCaption(FMT->Label1->caption());
        QCOMPARE(FMT->Label1->size(), unthemed.size());
        QVERIFY(Form1->Label3->geometry().right() < Form1->Label1->x());
        QVERIFY(Form1->Label4->geometry().right() < Form1->Label2->x());
        for (QToolButton *button :
             {FMain->SpeedButton7, FMain->SpeedButton6, FMain->SpeedButton5, FMain->SpeedButton1})
            QVERIFY2(ToolButtonWidthNeeded(button) <= button->width(), qPrintable(button->text()));
    }
};

// The platform theme's own look: no style or palette pinned by the test.
int main(int argc, char *argv[])
{
    Application app(argc, argv);
    tst_themes test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_themes.moc"
