#include "ChildForm.h"

#include <QCloseEvent>
#include <QMdiArea>

ChildForm::ChildForm(QMdiArea *workspace, const QString &caption, int clientWidth, int clientHeight)
    : QMdiSubWindow(nullptr, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setSystemMenu(nullptr); // nor on a right click on the title bar
    setWindowTitle(caption);
    auto *clientArea = new QWidget;
    clientArea->setFixedSize(clientWidth, clientHeight);
    setWidget(clientArea);
    workspace->addSubWindow(this);
    holdSize();
}

void ChildForm::holdSize()
{
    const QSize outer = sizeHint();
    setFixedSize(outer);
    resize(outer);
}

void ChildForm::closeEvent(QCloseEvent *event)
{
    event->ignore(); // the demonstration's windows stay for the whole run
}

void ChildForm::resizeEvent(QResizeEvent *event)
{
    QMdiSubWindow::resizeEvent(event);
    emit resized();
}
