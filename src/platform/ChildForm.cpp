#include "ChildForm.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>

namespace {

// A screen reader takes a window ("frame") for the limit of what it reviews
// and of where it looks for what the user can press: as a pane, a child
// window leaves the frame's tool bar within reach.
QAccessibleInterface *PaneRole(const QString &className, QObject *object)
{
    if (className == QLatin1String("ChildForm") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Pane);
    return nullptr;
}

} // namespace

ChildForm::ChildForm(QMdiArea *workspace, const QString &caption, int clientWidth, int clientHeight)
    : QMdiSubWindow(nullptr, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    static const bool installed = (QAccessible::installFactory(PaneRole), true);
    Q_UNUSED(installed);
    setAccessibleName(caption);
    setSystemMenu(nullptr); // nor on a right click on the title bar
    setWindowTitle(caption);
    auto *clientArea = new QWidget;
    clientArea->setFixedSize(clientWidth, clientHeight);
    setWidget(clientArea);
    // Tab is handled before Qt's own navigation sees it (see eventFilter);
    // the window's frame itself takes no focus from it.
    setFocusPolicy(Qt::ClickFocus);
    qApp->installEventFilter(this);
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

bool ChildForm::eventFilter(QObject *watched, QEvent *event)
{
    // Tab and Shift+Tab inside a child window go on to the frame's next
    // control (a tool button, the other child window), where Qt would go
    // round inside the child window, or to the child window's own frame.
    const bool mine = watched->isWidgetType()
                   && (watched == this || isAncestorOf(static_cast<QWidget *>(watched)));
    if (mine && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return focusNextInFrame(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
    }
    return QMdiSubWindow::eventFilter(watched, event);
}

bool ChildForm::focusNextInFrame(bool next)
{
    QWidget *current = QApplication::focusWidget();
    for (QWidget *candidate = current; candidate;) {
        candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        if (candidate == current)
            break;
        const bool takesTab = (candidate->focusPolicy() & Qt::TabFocus) && candidate->isVisible()
                           && candidate->isEnabled() && !candidate->focusProxy();
        if (takesTab && candidate->window() == window() && !qobject_cast<QMdiSubWindow *>(candidate)) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

void ChildForm::resizeEvent(QResizeEvent *event)
{
    QMdiSubWindow::resizeEvent(event);
    emit resized();
}
