// Why Windows' windowing system did not open through Qt: a program of the
// Windows subsystem has no console, so the line goes to a message box too.
#include "DisplayCheck.h"

#include <cstdio>

#include <windows.h>

void DisplayCheck::say(const QString &problem)
{
    const QString line = QStringLiteral("tmdemo: %1.").arg(problem);
    std::fprintf(stderr, "%s\n", qPrintable(line));
    MessageBoxW(nullptr, reinterpret_cast<const wchar_t *>(line.utf16()), L"Tmdemo", MB_OK | MB_ICONERROR);
}

QString DisplayCheck::problem()
{
    return QStringLiteral("cannot open Windows' windowing system through Qt's platform plug-in \"%1\"")
        .arg(qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("windows")));
}
