// In the browser, Qt's own accessibility reaches a screen reader only through
// the page, and speaks nothing it is not asked to: each line is also written
// into the page's live region (aria-live="polite", id "announcement"), which
// every browser's screen reader reads out when its text changes.
#include "Announcer.h"

#include <emscripten/val.h>

void Announcer::sayInPage(const QString &text)
{
    const emscripten::val document = emscripten::val::global("document");
    emscripten::val region = document.call<emscripten::val>("getElementById", std::string("announcement"));
    if (!region.isNull())
        region.set("textContent", text.toStdString());
}
