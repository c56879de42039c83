// A fixed-size MDI child window that cannot be closed and has no title-bar
// buttons or system menu. Tab leaves it for the frame's next control, and a
// screen reader sees it as a pane of the frame, not as a window of its own.
#pragma once

#include <QMdiSubWindow>

class QMdiArea;

class ChildForm : public QMdiSubWindow
{
    Q_OBJECT

public:
    ChildForm(QMdiArea *workspace, const QString &caption, int clientWidth, int clientHeight);

    QWidget *client() const { return widget(); }
    // Holds the window at the size that gives the client area it was made with.
    void holdSize();

signals:
    void resized();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool focusNextInFrame(bool next);
};
