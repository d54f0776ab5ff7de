// Public interface of the ZOVEK Qt manager: the Qt application inside the host, the host-look
// style and colours, built-in icons and keyboard input. All functions are static and are called on
// the host's user-interface thread, the thread of the Qt application. Where a function does not
// say otherwise, a call from another thread while the application exists is refused: it warns
// ("... refused: called from a thread other than the host's user-interface thread"), changes
// nothing and answers null, false, an empty palette or icon, an invalid colour, or 1.0 for the UI
// scale.
//
// What a plug-in may rely on, unless a function says otherwise: only the functions that say so
// throw (ai::Error, from the host's services); a null widget or object argument gives false, a
// null or empty result, or does nothing; without a live Qt application (between the last
// decrease's teardown and the next increase) no function aborts the host: those that would need
// one to make a widget or a pixmap return null, the others answer from the library's own state.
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

/// The Qt application inside the host, modality, the host look and the colour scheme.
class ZOVEK_QTMANAGER_EXPORT QtManager
{
public:
    /// Debug switches; any other value is ignored.
    enum EDebugOption : int {
        DebugOptionDrawBorders = 0, ///< outline the child widgets of every widget
        DebugOptionNoAntialiasing = 1, ///< host-look painting without anti-aliasing
        DebugOptionNativeWindows = 2 ///< give every widget a native window
    };

    /// Colours a plug-in can ask for with GetControlColor.
    enum EControlColor : int {
        ControlColorFrame = 0, ///< frame border (separator colour for "_zovek_hasframeasseparator")
        ControlColorHighlight = 1, ///< hovered button fill
        ControlColorBackground = 2 ///< checked button fill
    };

    /// Palettes a plug-in can ask for with GetPalette.
    enum EControlPalette : int {
        ControlPaletteDefault = 0, ///< dialogs and ordinary controls
        ControlPaletteTextEdit = 1, ///< text editors
        ControlPaletteItemView = 2, ///< lists, trees, tables and scroll areas
        ControlPaletteMenu = 3 ///< menus and combo-box popups
    };

    /// Hands over the host's basic suite; call before the first dialog, on the host's interface
    /// thread: the thread that calls it is taken as that thread until the host's main window
    /// (once the host suites are acquired) tells otherwise. Nothing else happens.
    static void SetSPBasicSuite(SPBasicSuite *basicSuite);
    /// Call before creating a plug-in dialog; the first call creates the Qt application (an
    /// increase while a teardown waits keeps the application instead). Throws ai::Error when the
    /// host's suites or the theme broadcast of the colour scheme fail; then nothing is counted and
    /// no application is left. The application the library makes lives on the host's interface
    /// thread (the thread of the host's main window, else the one that called SetSPBasicSuite):
    /// a call from another thread only counts, warns if there is no application yet, and leaves
    /// the creation to the next call on the interface thread; no widget may be made on it. When
    /// the program made its own QApplication, the call only counts and that application is used.
    /// Called again on the same thread while the library creates or tears down the application
    /// (from a theme callback, an event handler or a dialog's destroyed handler) it only counts:
    /// the outer call finishes the work. A dialog counted while the dialogs left on parents from
    /// GetModalDialogParent(nullptr, ..) go keeps the application; one counted later, from code
    /// that the application's deletion itself runs (the destructor of an object the application
    /// owns), warns: no widget can be made until the teardown returns, and it gets a fresh
    /// application then. Calls from other threads wait until the outer call is done.
    static void IncreaseDialogCount();
    /// Call once per increase after the dialog is gone; a decrease without an increase is ignored.
    /// The last one tears the application down: at once when called from the host's own code;
    /// called inside Qt (a slot, an event handler, during exec() or a deletion that Qt delivers)
    /// the teardown waits until the host's message loop finds no Qt frame on the stack, and an
    /// increase before then cancels it (if no timer can be made for the wait, it is tried again
    /// until one can). Called on another thread than the interface thread it counts, and the
    /// teardown is left to the interface thread, which finds it in its Qt event queue (its event
    /// loop, or on Windows the host's message loop, delivers it) and then waits as above. A
    /// QApplication the program made itself is never torn down. Before the last decrease every
    /// widget, pixmap and icon of the plug-in must be gone, except dialogs on a parent from
    /// GetModalDialogParent(nullptr, ..), which go with the application. A re-entry on the same
    /// thread only counts (see above).
    static void DecreaseDialogCount();
    /// Decreases the count once when object is destroyed, however often it is watched and however
    /// it goes (also when called from the object's own destroyed signal, or when an event filter
    /// eats its Destroy event); at once when object is null. Any thread may call it: the decrease
    /// behaves as DecreaseDialogCount on the thread that destroys the object (an object of
    /// another thread than the caller's is watched through its destroyed signal only, so a call
    /// from that signal is not seen). A teardown caused this way
    /// always waits for the host's message loop. An object still watched when the application
    /// is torn down no longer counts.
    static void DecreaseDialogCountLater(QObject *object);

    /// Bracket a native (non-Qt) modal dialog of the plug-in, such as a system message box. The
    /// increase first delivers pending deferred deletions. Neither needs the application.
    static void IncreaseModalBlockingDialogs();
    /// Ends what IncreaseModalBlockingDialogs began; once per increase.
    static void DecreaseModalBlockingDialogs();
    /// The widget to create a modal dialog under; parent may be null (the active modal widget or
    /// the host's window is used), dvaStyle marks the host look. Call on the interface thread;
    /// another thread gets null and a warning.
    /// Delivers pending deferred deletions first. Null without a live application, and null with
    /// a warning while the application is being torn down and no dialog is counted (a dialog
    /// opened from a handler that the teardown runs must be counted with IncreaseDialogCount
    /// first; it then keeps the application). A parent made for a null parent is the
    /// library's: it deletes itself when its last child is removed and at the latest with the
    /// application, so hold it in a QPointer; while a dialog on it is shown the host's windows are
    /// inert, until the dialog is hidden or destroyed, the parent is deleted or the application
    /// goes.
    static QWidget *GetModalDialogParent(QWidget *parent, bool dvaStyle);
    /// Whether widget lives on a non-modal dialog (a panel) rather than a modal one; false for
    /// null.
    static bool IsOnNonModalDialog(const QWidget *widget);
    /// As above; *resolved (if given) tells whether the answer is settled or may still change.
    static bool IsOnNonModalDialog(const QWidget *widget, bool *resolved);

    /// A new host-look style owned by parent (which may be null).
    static QStyle *CreateDVAStyleInstance(QObject *parent);
    /// A new native Windows style owned by parent, or null where the platform has none.
    static QStyle *CreateNativeStyleInstance(QObject *parent);
    /// Whether widget is drawn in the host look; false for null. The answer is cached on the
    /// widget and decided again once the widget moves to another parent, unless it is the
    /// widget's own MakeDVAStyleAware choice.
    static bool IsDVAStyleAware(const QWidget *widget);
    /// As above; *resolved (if given) tells whether the answer is settled or may still change.
    static bool IsDVAStyleAware(const QWidget *widget, bool *resolved);
    /// Marks widget and its subtree for the host look (aware) or the native look; nothing for
    /// null. A subtree that was polished already (shown, or the event loop has run) is polished
    /// again in the chosen look. Handlers that delete widgets of the subtree meanwhile are safe.
    static void MakeDVAStyleAware(QWidget *widget, bool aware);
    /// Polishes widget and its subtree again, keeping their style sheets and fonts; nothing for
    /// null. Handlers that delete widgets of the subtree meanwhile are safe.
    static void ForceRepolish(QWidget *widget);

    /// The UI scale of the screen that widget is on (host scale when widget is null), from the
    /// host's scale at the time of the call. Host values that are no number count as 1; host
    /// values and the answer are held to the range 0.25 to 8.
    static double GetUIScaleFactor(const QWidget *widget);
    /// Switch a debug aid on or off for all widgets of the application (none without one).
    static void EnableDebugOption(EDebugOption option);
    /// Switches a debug option off.
    static void DisableDebugOption(EDebugOption option);

    /// Builds the colour scheme from a host brightness, 0.0 darkest to 1.0 brightest. A change
    /// between light and dark broadcasts it (dynamic icon callbacks, widgets, panel icons); throws
    /// ai::Error when the host cannot allocate the panels' icon lists.
    static void SetupUIColorScheme(double brightness);
    /// Rebuilds the colour scheme from the host's current theme colours or brightness; broadcasts
    /// and throws as SetupUIColorScheme.
    static void UpdateUIColorScheme();

    /// The palette for widget (or for a widget of className when given).
    static QPalette GetPalette(const QWidget *widget, const char *className);
    /// One of the scheme palettes, or Qt's equivalent for a widget not drawn in the host look.
    static QPalette GetPalette(const QWidget *widget, EControlPalette palette);
    /// A scheme colour for widget, in its enabled or disabled form.
    static QColor GetControlColor(const QWidget *widget, EControlColor color, bool enabled);
    /// Whether the scheme is dark for widget (false for a widget not drawn in the host look).
    static bool IsInDarkMode(const QWidget *widget);
};

/// The host's built-in icons and their light and dark forms. The icon and pixmap functions belong
/// to the Qt application's thread (the host's user-interface thread); the others may be called
/// from any thread.
class ZOVEK_QTMANAGER_EXPORT SharedResources
{
public:
    /// Called when the host switches between light and dark; key is what was registered. An
    /// exception thrown by the callback is caught and reported with qWarning; the switch goes on.
    typedef void (*DynamicIconCallback)(void *key);

    /// Adds the built-in icon id (for widget's brightness and resolution) to icon; true if added,
    /// false without a live application. Called from a thread other than the application's it
    /// adds nothing, warns and returns false.
    static bool AddBuiltinIcon(
        QIcon &icon, int id, const QWidget *widget, QIcon::Mode mode, QIcon::State state);
    /// The built-in icon id for widget; empty if unknown or not found, or without an application.
    /// Called from a thread other than the application's it warns and returns an empty icon.
    static QIcon GetBuiltinIcon(int id, const QWidget *widget);
    /// The built-in pixmap id for widget; null if unknown or not found. Without a live application
    /// it is a null pixmap made in place: Qt aborts on copying any pixmap then, so test it and let
    /// it go. Called from a thread other than the application's it warns and returns a null pixmap.
    static QPixmap GetBuiltinPixmap(int id, const QWidget *widget);
    /// The PNG file of icon id in the variant asked for in flags (0x1 dark, 0x2 double size);
    /// returns its size and a malloc'ed buffer in data that the caller frees, or 0. Any thread may
    /// call it.
    static std::uint64_t GetBuiltinResource(int id, int &flags, char *&data);

    /// Keeps the icons of a host panel in step with light and dark: lightId and darkId. This and
    /// the three registration functions below may be called from any thread.
    static void RegisterPanelIcon(
        _opaque_AIPanel *panel, unsigned int lightId, unsigned int darkId);
    /// Ends RegisterPanelIcon for panel.
    static void UnregisterPanelIcon(_opaque_AIPanel *panel);
    /// Calls callback(key) whenever the host switches between light and dark, on the thread that
    /// switches the colour scheme; another callback for a registered key replaces it, a null
    /// callback removes the key's.
    static void RegisterDynamicIcon(void *key, DynamicIconCallback callback);
    /// Ends RegisterDynamicIcon for key. Called from another thread during a switch, it waits
    /// for key's callback to return; after it, the callback is not called again.
    static void UnregisterDynamicIcon(void *key);
};

/// Keyboard input for plug-in handlers. Both functions belong to the host's user-interface
/// thread: the thread of the first registration, which makes the raw-input window and on which
/// the handlers are called, and before that the Qt application's thread while there is one.
class ZOVEK_QTMANAGER_EXPORT InputHandlerManager
{
public:
    /// Classes of keys a handler can ask for; combine as a mask.
    enum KeyboardInputClass : int {
        KeyboardInputModifier = 1, ///< Shift, Control, Alt, Space, and the release of modifiers
        KeyboardInputNavigation = 2, ///< arrows, Page Up/Down, Home, End
        KeyboardInputEditing = 4, ///< Backspace, Return, Escape, Delete
        KeyboardInputLetter = 8 ///< Y
    };

    /// One key event, 32 bits.
    struct KeyboardInput
    {
        unsigned int shiftDown : 1; ///< Shift held (in a Shift event: a press)
        unsigned int altDown : 1; ///< Alt held (in an Alt event: a press)
        unsigned int controlDown : 1; ///< Control held (in a Control event: a press)
        unsigned int : 1; ///< reserved
        unsigned int spaceDown : 1; ///< Space held (in a Space event: a press)
        unsigned int : 3; ///< reserved
        unsigned int pressed : 1; ///< a press; 0 for a release
        unsigned int repeated : 1; ///< auto-repeat of a key already down
        unsigned int rightKey : 1; ///< right-hand Shift, Control or Alt
        unsigned int : 5; ///< reserved
        unsigned int keyCode : 8; ///< the key; 0 when only reporting released modifiers
        unsigned int : 8; ///< reserved
    };

    /// A plug-in's handler of key events of the classes it registered for. An exception thrown by
    /// a handler is caught and reported with qWarning; the key still reaches the other handlers.
    typedef void (*KeyboardInputHandler)(
        KeyboardInputClass inputClass, KeyboardInput input, void *context);

    /// Calls handler(context) for keys of the classes in classMask; false if input is unavailable,
    /// handler is null or the call comes from another thread (with a warning): nothing is
    /// registered then.
    static bool RegisterKeyboardInputHandler(
        unsigned int classMask, KeyboardInputHandler handler, void *context);
    /// Removes the registrations of handler with context; true if any was removed. From another
    /// thread it warns, removes nothing and returns false.
    static bool UnregisterKeyboardInputHandler(KeyboardInputHandler handler, void *context);
};

static_assert(sizeof(InputHandlerManager::KeyboardInput) == 4, "KeyboardInput is 32 bits");

} // namespace ZOVEKQtManager
