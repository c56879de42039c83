// Why the program could not open its windows in the browser: said in the
// browser's console and, in Russian, on the page where the windows would be
// (the page's tmdemoProblem()), since a pupil never sees the console.
#include "DisplayCheck.h"

#include <emscripten/val.h>

#include <cstdio>

void DisplayCheck::say(const QString &problem)
{
    std::fprintf(stderr, "tmdemo: %s.\n", qPrintable(problem));
    const emscripten::val showProblem = emscripten::val::global("tmdemoProblem");
    if (showProblem.typeOf().as<std::string>() == "function")
        showProblem(emscripten::val(QStringLiteral("Программа не смогла открыть свои окна на этой странице.").toStdString()));
}

QString DisplayCheck::problem()
{
    return QStringLiteral("cannot open the page's windows through Qt's WebAssembly platform plug-in");
}
