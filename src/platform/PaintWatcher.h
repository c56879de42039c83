#pragma once

#include <QObject>

class QWidget;

// Emits painted() before every paint event of the watched widget.
class PaintWatcher : public QObject
{
    Q_OBJECT

public:
    explicit PaintWatcher(QWidget *watched);

    // Whether a watched ancestor of `widget` is being painted right now.
    static bool paintsAncestorOf(const QWidget *widget);

signals:
    void painted();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
