// Shared by the tests: a main() that runs a test object under the program's
// own Application (error box, font), with the look pinned, and a few readers
// of what the machine shows.
#pragma once

#include "Application.h"
#include "Background.h"
#include "CellGrid.h"
#include "PaintWatcher.h"
#include "Pictures.h"
#include "Timer.h"
#include "UnMain.h"
#include "UnPanel.h"

#include <QStyleFactory>
#include <QTest>
#include <QToolButton>

#define TMDEMO_TEST_MAIN(TestObject)                                                                                   \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        Application app(argc, argv);                                                                                   \
        Application::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));                                       \
        TestObject test;                                                                                               \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }

// The tape view as 27 characters, '_' for a blank cell.
inline QString View()
{
    QString view;
    for (int column = 0; column < FMT->StringGrid1->columnCount(); ++column) {
        const QString text = FMT->StringGrid1->cell(column, 0);
        view += text.isEmpty() ? QStringLiteral("_") : text;
    }
    return view;
}

// Tape cells first..last as one string, '_' for a blank cell.
inline QString TapeCells(qint64 first, qint64 last)
{
    QString cells;
    for (qint64 i = first; i <= last; ++i)
        cells += Tape.at(i).isEmpty() ? QStringLiteral("_") : Tape.at(i);
    return cells;
}

// Starts the program as main() does, and waits until the frame is on the
// screen and its first repaint has filled the tape view. For QVERIFY().
[[nodiscard]] inline bool StartProgram()
{
    CreateForms();
    FMain->show();
    return QTest::qWaitForWindowExposed(FMain)
        && QTest::qWaitFor([] { return View() == QStringLiteral("____________0111___________"); });
}

// The width a tool button needs for its picture and caption: the picture
// 3 pixels in, 4 pixels to the caption and 3 pixels after it.
inline int ToolButtonWidthNeeded(const QToolButton *button)
{
    return 3 + button->iconSize().width() + 4 + button->fontMetrics().horizontalAdvance(button->text()) + 3;
}

// Where `control` lies in its window as drawn on the screen (a grab of the
// parent, in device pixels), the window shows the control's own drawing: no
// sibling lies over it. `part` limits the check to a part of the control, in
// its own coordinates, and to what of it lies inside the window. The control's last device row and column are left out,
// since at a fractional scale they are shared with what lies beside it.
// Returns why not, or nothing.
inline QString ShownWhole(QWidget *control, QRect part = QRect())
{
    if (part.isNull())
        part = control->rect();
    part &= control->parentWidget()->rect().translated(-control->pos());
    const qreal scale = control->devicePixelRatio();
    const QImage own = control->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage window = control->parentWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect device(qRound(part.x() * scale), qRound(part.y() * scale), int(part.width() * scale) - 1,
                       int(part.height() * scale) - 1);
    const QPoint offset(qRound(control->x() * scale), qRound(control->y() * scale));
    for (int y = device.top(); y <= device.bottom(); ++y) {
        for (int x = device.left(); x <= device.right(); ++x) {
            if (own.pixel(x, y) != window.pixel(offset + QPoint(x, y))) {
                return QStringLiteral("at device pixel (%1, %2) of the control the window shows #%3 over its #%4")
                    .arg(x)
                    .arg(y)
                    .arg(window.pixel(offset + QPoint(x, y)) & RGB_MASK, 6, 16, QLatin1Char('0'))
                    .arg(own.pixel(x, y) & RGB_MASK, 6, 16, QLatin1Char('0'));
            }
        }
    }
    return QString();
}

// The tape window's controls as the user must see them: the tape and the
// caption whole, the arrow down to the top of the tape, which lies over the
// arrow's white margin.
inline QWidget *TapeWindowControl(const QString &name, QRect *part)
{
    *part = QRect();
    if (name == QLatin1String("tape"))
        return FMT->StringGrid1;
    if (name == QLatin1String("state caption"))
        return FMT->Label1;
    *part = QRect(0, 0, FMT->Image4->width(), FMT->StringGrid1->y() - FMT->Image4->y());
    return FMT->Image4;
}

inline const QString Caption(const char *state)
{
    return StateCaption(QString::fromUtf8(state));
}
