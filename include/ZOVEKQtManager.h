// Public interface of the ZOVEK Qt manager: the Qt application inside the host, the host-look
// style and colours, built-in icons and keyboard input. All functions are static and are called on
// the host's user-interface thread.
#pragma once

#include <QtCore/qglobal.h>
#include <QtGui/QColor>
#include <QtGui/QIcon>
#include <QtGui/QPalette>
#include <QtGui/QPixmap>

#include <cstdint>

QT_BEGIN_NAMESPACE
class QObject;
class QStyle;
class QWidget;
QT_END_NAMESPACE

// The host's basic suite and panel reference; both opaque to the library's callers.
struct SPBasicSuite;
struct _opaque_AIPanel;

#if defined(ZOVEK_QTMANAGER_STATIC)
#define ZOVEK_QTMANAGER_EXPORT
#elif defined(_WIN32)
#if defined(ZOVEK_QTMANAGER_BUILD)
#define ZOVEK_QTMANAGER_EXPORT __declspec(dllexport)
#else
#define ZOVEK_QTMANAGER_EXPORT __declspec(dllimport)
#endif
#else
#define ZOVEK_QTMANAGER_EXPORT __attribute__((visibility("default")))
#endif

namespace ZOVEKQtManager {

class ZOVEK_QTMANAGER_EXPORT QtManager
{
public:
    // Debug switches; any other value is ignored.
    enum EDebugOption : int {
        DebugOptionDrawBorders = 0, // outline the child widgets of every widget
        DebugOptionNoAntialiasing = 1, // host-look painting without anti-aliasing
        DebugOptionNativeWindows = 2 // give every widget a native window
    };

    // Colours a plug-in can ask for with GetControlColor.
    enum EControlColor : int {
        ControlColorFrame = 0, // frame border (separator colour for "_zovek_hasframeasseparator")
        ControlColorHighlight = 1, // hovered button fill
        ControlColorBackground = 2 // checked button fill
    };

    // Palettes a plug-in can ask for with GetPalette.
    enum EControlPalette : int {
        ControlPaletteDefault = 0, // dialogs and ordinary controls
        ControlPaletteTextEdit = 1, // text editors
        ControlPaletteItemView = 2, // lists, trees, tables and scroll areas
        ControlPaletteMenu = 3 // menus and combo-box popups
    };

    // Hands over the host's basic suite; call before the first dialog. Nothing else happens.
    static void SetSPBasicSuite(SPBasicSuite *basicSuite);
    // Call before creating a plug-in dialog; the first call creates the Qt application.
    static void IncreaseDialogCount();
    // Call once per increase after the dialog is gone; the last call destroys the Qt application.
    static void DecreaseDialogCount();
    // Decreases the count when object is destroyed (at once when object is null).
    static void DecreaseDialogCountLater(QObject *object);

    // Bracket a native (non-Qt) modal dialog of the plug-in, such as a system message box.
    static void IncreaseModalBlockingDialogs();
    static void DecreaseModalBlockingDialogs();
    // The widget to create a modal dialog under; parent may be null, dvaStyle marks the host look.
    static QWidget *GetModalDialogParent(QWidget *parent, bool dvaStyle);
    // Whether widget lives on a non-modal dialog (a panel) rather than a modal one.
    static bool IsOnNonModalDialog(const QWidget *widget);
    // As above; *resolved (if given) tells whether the answer is settled or may still change.
    static bool IsOnNonModalDialog(const QWidget *widget, bool *resolved);

    // A new host-look style owned by parent (which may be null).
    static QStyle *CreateDVAStyleInstance(QObject *parent);
    // A new native Windows style owned by parent, or null where the platform has none.
    static QStyle *CreateNativeStyleInstance(QObject *parent);
    // Whether widget is drawn in the host look.
    static bool IsDVAStyleAware(const QWidget *widget);
    // As above; *resolved (if given) tells whether the answer is settled or may still change.
    static bool IsDVAStyleAware(const QWidget *widget, bool *resolved);
    // Marks widget and its subtree for the host look (aware) or the native look.
    static void MakeDVAStyleAware(QWidget *widget, bool aware);
    // Polishes widget and its subtree again, keeping their style sheets and fonts.
    static void ForceRepolish(QWidget *widget);

    // The UI scale of the screen that widget is on (host scale when widget is null).
    static double GetUIScaleFactor(const QWidget *widget);
    static void EnableDebugOption(EDebugOption option);
    static void DisableDebugOption(EDebugOption option);

    // Builds the colour scheme from a host brightness, 0.0 darkest to 1.0 brightest.
    static void SetupUIColorScheme(double brightness);
    // Rebuilds the colour scheme from the host's current theme colours or brightness.
    static void UpdateUIColorScheme();

    // The palette for widget (or for a widget of className when given).
    static QPalette GetPalette(const QWidget *widget, const char *className);
    // One of the scheme palettes, or Qt's equivalent for a widget not drawn in the host look.
    static QPalette GetPalette(const QWidget *widget, EControlPalette palette);
    // A scheme colour for widget, in its enabled or disabled form.
    static QColor GetControlColor(const QWidget *widget, EControlColor color, bool enabled);
    // Whether the scheme is dark for widget (false for a widget not drawn in the host look).
    static bool IsInDarkMode(const QWidget *widget);
};

class ZOVEK_QTMANAGER_EXPORT SharedResources
{
public:
    // Called when the host switches between light and dark; key is what was registered. An
    // exception thrown by the callback is caught and reported with qWarning; the switch goes on.
    typedef void (*DynamicIconCallback)(void *key);

    // Adds the built-in icon id (for widget's brightness and resolution) to icon; true if added.
    static bool AddBuiltinIcon(
        QIcon &icon, int id, const QWidget *widget, QIcon::Mode mode, QIcon::State state);
    // The built-in icon id for widget; empty if unknown or not found.
    static QIcon GetBuiltinIcon(int id, const QWidget *widget);
    // The built-in pixmap id for widget; null if unknown or not found.
    static QPixmap GetBuiltinPixmap(int id, const QWidget *widget);
    // The PNG file of icon id in the variant asked for in flags (0x1 dark, 0x2 double size);
    // returns its size and a malloc'ed buffer in data that the caller frees, or 0.
    static std::uint64_t GetBuiltinResource(int id, int &flags, char *&data);

    // Keeps the icons of a host panel in step with light and dark: lightId and darkId.
    static void RegisterPanelIcon(
        _opaque_AIPanel *panel, unsigned int lightId, unsigned int darkId);
    static void UnregisterPanelIcon(_opaque_AIPanel *panel);
    // Calls callback(key) whenever the host switches between light and dark.
    static void RegisterDynamicIcon(void *key, DynamicIconCallback callback);
    static void UnregisterDynamicIcon(void *key);
};

class ZOVEK_QTMANAGER_EXPORT InputHandlerManager
{
public:
    // Classes of keys a handler can ask for; combine as a mask.
    enum KeyboardInputClass : int {
        KeyboardInputModifier = 1, // Shift, Control, Alt, Space, and the release of modifiers
        KeyboardInputNavigation = 2, // arrows, Page Up/Down, Home, End
        KeyboardInputEditing = 4, // Backspace, Return, Escape, Delete
        KeyboardInputLetter = 8 // Y
    };

    // One key event, 32 bits.
    struct KeyboardInput
    {
        unsigned int shiftDown : 1; // Shift held (in a Shift event: a press)
        unsigned int altDown : 1; // Alt held (in an Alt event: a press)
        unsigned int controlDown : 1; // Control held (in a Control event: a press)
        unsigned int : 1;
        unsigned int spaceDown : 1; // Space held (in a Space event: a press)
        unsigned int : 3;
        unsigned int pressed : 1; // a press; 0 for a release
        unsigned int repeated : 1; // auto-repeat of a key already down
        unsigned int rightKey : 1; // right-hand Shift, Control or Alt
        unsigned int : 5;
        unsigned int keyCode : 8; // the key; 0 when only reporting released modifiers
        unsigned int : 8;
    };

    // An exception thrown by a handler is caught and reported with qWarning; the key still
    // reaches the other handlers.
    typedef void (*KeyboardInputHandler)(
        KeyboardInputClass inputClass, KeyboardInput input, void *context);

    // Calls handler(context) for keys of the classes in classMask; false if input is unavailable
    // or handler is null (nothing is registered then).
    static bool RegisterKeyboardInputHandler(
        unsigned int classMask, KeyboardInputHandler handler, void *context);
    // Removes the registrations of handler with context; true if any was removed.
    static bool UnregisterKeyboardInputHandler(KeyboardInputHandler handler, void *context);
};

static_assert(sizeof(InputHandlerManager::KeyboardInput) == 4, "KeyboardInput is 32 bits");

} // namespace ZOVEKQtManager
