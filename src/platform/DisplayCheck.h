// Opening the display, said in one line when it fails. Qt ends a program
// whose display cannot be opened with an abort and several lines that advise
// reinstalling it; a closed session or an ssh login without X forwarding
// deserves one line that says what is wrong and what to do, and status 1.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

class DisplayCheck
{
public:
    // From here until done(), Qt's messages are held back, and a fatal one
    // (the display did not open) ends the program with the one line.
    DisplayCheck();
    // The display is open: what Qt said meanwhile goes out as usual.
    void done();
    ~DisplayCheck();

    // The one line for the platform QT_QPA_PLATFORM names, without the
    // program's name.
    static QString problem();
    // Tells the user the one line, as the system lets a program say it.
    static void say(const QString &problem);

private:
    struct Message {
        QtMsgType type;
        QByteArray category;
        QString text;
    };
    static void hold(QtMsgType type, const QMessageLogContext &context, const QString &text);
    static QList<Message> s_held;
    QtMessageHandler m_previous;
    bool m_done = false;
};
