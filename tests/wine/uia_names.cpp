// A UI Automation client, as Windows' screen readers (Narrator, NVDA, JAWS)
// are: finds the program's main window by its title and prints, one per line
// in UTF-8, the control type and name of every element beneath it. Waits up
// to 30 s for the window. With "invoke NAME", presses the button of that name
// through its Invoke pattern, as a screen reader's user does.
#define INITGUID
#include <windows.h>

#include <ole2.h>
#include <uiautomation.h>

#include <cstdio>
#include <string>

namespace {

const wchar_t *const Title = L"Раздел 2.3. Пример 2. Начальная конфигурация = '0111'.";

std::string Utf8(const wchar_t *text)
{
    if (!text)
        return std::string();
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string result(size > 0 ? size - 1 : 0, '\0');
    if (size > 1)
        WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr, nullptr);
    return result;
}

std::wstring Wide(const char *text)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring result(size > 0 ? size - 1 : 0, L'\0');
    if (size > 1)
        MultiByteToWideChar(CP_UTF8, 0, text, -1, result.data(), size);
    return result;
}

} // namespace

int main(int argc, char *argv[])
{
    const bool invoke = argc == 3 && std::string(argv[1]) == "invoke";
    HWND window = nullptr;
    for (int i = 0; i < 300 && !window; ++i) {
        window = FindWindowW(nullptr, Title);
        if (!window)
            Sleep(100);
    }
    if (!window) {
        std::fprintf(stderr, "uia_names: no window titled with the program's title\n");
        return 1;
    }
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    IUIAutomation *automation = nullptr;
    if (FAILED(CoCreateInstance(CLSID_CUIAutomation, nullptr, CLSCTX_INPROC_SERVER, IID_IUIAutomation,
                                reinterpret_cast<void **>(&automation)))) {
        std::fprintf(stderr, "uia_names: UI Automation is not available\n");
        return 1;
    }
    IUIAutomationElement *root = nullptr;
    IUIAutomationCondition *all = nullptr;
    IUIAutomationElementArray *elements = nullptr;
    if (FAILED(automation->ElementFromHandle(window, &root)) || FAILED(automation->CreateTrueCondition(&all))
        || FAILED(root->FindAll(TreeScope_Descendants, all, &elements)) || !elements) {
        std::fprintf(stderr, "uia_names: cannot read the window's elements\n");
        return 1;
    }
    int count = 0;
    elements->get_Length(&count);
    int status = invoke ? 1 : 0;
    for (int i = 0; i < count; ++i) {
        IUIAutomationElement *element = nullptr;
        if (FAILED(elements->GetElement(i, &element)))
            continue;
        BSTR name = nullptr;
        CONTROLTYPEID type = 0;
        element->get_CurrentName(&name);
        element->get_CurrentControlType(&type);
        if (invoke) {
            if (type == UIA_ButtonControlTypeId && name && Wide(argv[2]) == name) {
                IUIAutomationInvokePattern *pattern = nullptr;
                if (SUCCEEDED(element->GetCurrentPatternAs(UIA_InvokePatternId, IID_IUIAutomationInvokePattern,
                                                           reinterpret_cast<void **>(&pattern)))
                    && pattern && SUCCEEDED(pattern->Invoke()))
                    status = 0;
                if (pattern)
                    pattern->Release();
            }
        } else {
            std::string line = Utf8(name);
            for (char &c : line) {
                if (c == '\r' || c == '\n')
                    c = ' '; // the state caption's two lines on one
            }
            std::printf("%d\t%s\n", int(type), line.c_str());
        }
        SysFreeString(name);
        element->Release();
    }
    std::fflush(stdout);
    elements->Release();
    all->Release();
    root->Release();
    automation->Release();
    CoUninitialize();
    return status;
}
