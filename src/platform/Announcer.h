// Says a line through the screen reader without moving the focus, for what
// changes in the windows that a screen reader does not present by itself
// (Orca speaks neither a label's new text nor a mark it has not focused).
// With Qt 6.8 it raises an announcement, which Orca 48 speaks. Before that,
// it shows a new small invisible object with the notification role and the
// line as its name, which Orca 43 speaks. In the browser the line also goes
// into the page's live region (Announcer_wasm.cpp).
#pragma once

#include <QWidget>

class Announcer : public QWidget
{
    Q_OBJECT

public:
    explicit Announcer(QWidget *parent);

    // `tape` says what the tape shows, for a screen reader that cannot read
    // the tape's cells itself: in the browser, where Qt gives the cells no
    // accessible objects, it follows the line in the page's live region.
    // Elsewhere the screen reader reads the changed cells.
    void announce(const QString &line, const QString &tape);

private:
#ifdef Q_OS_WASM
    static void sayInPage(const QString &text);
#endif
    QWidget *m_shown = nullptr; // the object of the last line, before Qt 6.8
};
