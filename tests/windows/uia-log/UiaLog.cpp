// SPDX-FileCopyrightText: 2026 Quarnix 7 developers
// SPDX-License-Identifier: MIT

// A UIAutomationCore.dll of the Windows screen-reader test's own, put in its wine prefix's
// system folder, where Qt's UI Automation provider loads the functions it raises its events
// through. wine's own answers that no client listens, so Qt would raise nothing; this one says
// a client listens and writes down, a line each, in the file QUARNIX_UIA_LOG names:
//   tree DEPTH TYPE FOCUSABLE NAME   each element of the window, on each WM_GETOBJECT for its
//                                    tree, as UI Automation's navigation reaches it
//   place POSITION SIZE OFFSCREEN NAME  after a list item's tree line, its PositionInSet and
//                                    SizeOfSet ("-" where the provider gives none), which
//                                    screen readers read as "21 of 83", and whether it is
//                                    out of view (1) or not (0)
//   box LEFT TOP WIDTH HEIGHT NAME   after each tree line, the element's bounding rectangle in
//                                    the screen's pixels, as the provider gives it
//   event ID TYPE NAME               an automation event (20005: the focus changed)
//   property ID TYPE NAME            a property change
//   notification TYPE NAME: TEXT     a notification, which a screen reader speaks
// TYPE is the element's control type (50000 a button, 50008 a list, 50007 a list item, ...).
// It sees what Qt tells UI Automation, not what a screen reader then makes of it.

// windows.h first: the others build on it.
// clang-format off
#include <windows.h>
#include <oleauto.h>
#include <uiautomationclient.h>
#include <uiautomationcore.h>
// clang-format on

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

static FILE *logFile = nullptr;

// UI Automation's control type of a list item, which MinGW-w64's headers leave out.
constexpr int listItemControlType = 50007;

static void say(const char *format, ...)
{
    if (logFile == nullptr) {
        const char *path = std::getenv("QUARNIX_UIA_LOG");
        if (path == nullptr ||
            (logFile = std::fopen(path, "ab")) == nullptr) // lines end in \n alone
            return;
    }
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(logFile, format, arguments);
    va_end(arguments);
    std::fflush(logFile);
}

// An element's name in UTF-8, its control type and whether it takes the keyboard focus.
struct Element {
    char name[512];
    int type;
    int focusable;
};

static Element describe(IRawElementProviderSimple *provider)
{
    Element element = {"", 0, 0};
    VARIANT value;
    VariantInit(&value);
    if (SUCCEEDED(provider->GetPropertyValue(UIA_NamePropertyId, &value)) && value.vt == VT_BSTR &&
        value.bstrVal != nullptr)
        WideCharToMultiByte(CP_UTF8, 0, value.bstrVal, -1, element.name, sizeof element.name,
                            nullptr, nullptr);
    VariantClear(&value);
    if (SUCCEEDED(provider->GetPropertyValue(UIA_ControlTypePropertyId, &value)) &&
        value.vt == VT_I4)
        element.type = value.lVal;
    VariantClear(&value);
    if (SUCCEEDED(provider->GetPropertyValue(UIA_IsKeyboardFocusablePropertyId, &value)) &&
        value.vt == VT_BOOL)
        element.focusable = value.boolVal != VARIANT_FALSE;
    VariantClear(&value);
    return element;
}

// An integer property as the log writes it: "-" where the provider gives none.
static void integerProperty(IRawElementProviderSimple *provider, PROPERTYID id, char *text,
                            size_t size)
{
    VARIANT value;
    VariantInit(&value);
    if (SUCCEEDED(provider->GetPropertyValue(id, &value)) && value.vt == VT_I4)
        std::snprintf(text, size, "%ld", (long)value.lVal);
    else
        std::snprintf(text, size, "-");
    VariantClear(&value);
}

static void describePlace(IRawElementProviderSimple *provider, const Element &element)
{
    char position[16];
    char size[16];
    integerProperty(provider, UIA_PositionInSetPropertyId, position, sizeof position);
    integerProperty(provider, UIA_SizeOfSetPropertyId, size, sizeof size);
    VARIANT value;
    VariantInit(&value);
    int offscreen = 0;
    if (SUCCEEDED(provider->GetPropertyValue(UIA_IsOffscreenPropertyId, &value)) &&
        value.vt == VT_BOOL)
        offscreen = value.boolVal != VARIANT_FALSE;
    VariantClear(&value);
    say("place %s %s %d %s\n", position, size, offscreen, element.name);
}

static void walk(IRawElementProviderFragment *fragment, int depth)
{
    IRawElementProviderSimple *simple = nullptr;
    if (SUCCEEDED(fragment->QueryInterface(IID_IRawElementProviderSimple,
                                           reinterpret_cast<void **>(&simple)))) {
        const Element element = describe(simple);
        say("tree %d %d %d %s\n", depth, element.type, element.focusable, element.name);
        UiaRect box;
        if (SUCCEEDED(fragment->get_BoundingRectangle(&box)))
            say("box %.2f %.2f %.2f %.2f %s\n", box.left, box.top, box.width, box.height,
                element.name);
        if (element.type == listItemControlType)
            describePlace(simple, element);
        simple->Release();
    }
    IRawElementProviderFragment *child = nullptr;
    fragment->Navigate(NavigateDirection_FirstChild, &child);
    while (child != nullptr) {
        walk(child, depth + 1);
        IRawElementProviderFragment *next = nullptr;
        child->Navigate(NavigateDirection_NextSibling, &next);
        child->Release();
        child = next;
    }
}

// Declared here as UI Automation declares them: MinGW-w64's header is not C++ (a parameter
// named `new`).
extern "C" {

BOOL WINAPI UiaClientsAreListening(void)
{
    return TRUE;
}

HRESULT WINAPI UiaHostProviderFromHwnd(HWND window, IRawElementProviderSimple **provider)
{
    (void)window;
    *provider = nullptr;
    return S_OK;
}

LRESULT WINAPI UiaReturnRawElementProvider(HWND window, WPARAM wParam, LPARAM lParam,
                                           IRawElementProviderSimple *provider)
{
    (void)window;
    (void)wParam;
    (void)lParam;
    IRawElementProviderFragment *root = nullptr;
    if (provider != nullptr &&
        SUCCEEDED(provider->QueryInterface(IID_IRawElementProviderFragment,
                                           reinterpret_cast<void **>(&root)))) {
        walk(root, 0);
        root->Release();
    }
    return 0;
}

HRESULT WINAPI UiaRaiseAutomationEvent(IRawElementProviderSimple *provider, int id)
{
    const Element element = describe(provider);
    say("event %d %d %s\n", (int)id, element.type, element.name);
    return S_OK;
}

HRESULT WINAPI UiaRaiseAutomationPropertyChangedEvent(IRawElementProviderSimple *provider, int id,
                                                      VARIANT before, VARIANT after)
{
    (void)before;
    (void)after;
    const Element element = describe(provider);
    say("property %d %d %s\n", (int)id, element.type, element.name);
    return S_OK;
}

// Windows 10 1709's, which MinGW-w64's headers do not declare; its kind and processing are enums.
HRESULT WINAPI UiaRaiseNotificationEvent(IRawElementProviderSimple *provider, int kind,
                                         int processing, BSTR text, BSTR activity)
{
    (void)kind;
    (void)processing;
    (void)activity;
    const Element element = describe(provider);
    char said[1024] = "";
    if (text != nullptr)
        WideCharToMultiByte(CP_UTF8, 0, text, -1, said, sizeof said, nullptr, nullptr);
    say("notification %d %s: %s\n", element.type, element.name, said);
    return S_OK;
}

} // extern "C"
