// The widget-level protocol between plug-ins and the library: dynamic property names, the agreed
// dialog class names and the combo-box item marker. Properties are read with QObject::property
// (missing = invalid QVariant, false, 0) and removed by setting an invalid QVariant.
#pragma once

namespace ZOVEKQtManager {

// Dynamic properties on widgets.

// bool, any widget: true makes it and its descendants without a value of their own host-look
// aware, false keeps them native; cached on the widget asked about by IsDVAStyleAware.
inline constexpr char DvaGuiStyleProperty[] = "_zovek_dvagui_style";
// bool, any widget: overrides the search for a non-modal dialog; caches IsOnNonModalDialog.
inline constexpr char OnNonModalDialogProperty[] = "_zovek_onnonmodaldlg";
// bool, QPushButton: written by polish on a default button; its border is drawn 2 pixels wide.
inline constexpr char IsDefaultProperty[] = "_zovek_isdefault";
// bool, QPushButton: drawn as an outlined dialog button; set by polish when a plug-in did not.
inline constexpr char IsModalButtonProperty[] = "_zovek_ismodalbutton";
// bool, a framed widget: the border takes the separator colours and shows no focus outline.
inline constexpr char HasFrameAsSeparatorProperty[] = "_zovek_hasframeasseparator";
// int, a tool button: one of ButtonStyleHint below; any other value is a standalone button.
inline constexpr char ButtonStyleHintProperty[] = "_zovek_buttonstylehint";
// int, a JoinedEdges mask, a tool button of a multi-button group: edges touching a neighbour.
inline constexpr char MultiButtonStyleHintProperty[] = "_zovek_multibuttonstylehint";
// bool, the outermost QMenu of a chain: checked, enabled items draw their text in the accent.
inline constexpr char IsDropDownMenuProperty[] = "_zovek_isdropdownmenu";
// QVector<int>, the painter's widget or a combo popup's view: tab stops for item text columns.
inline constexpr char TextTabulationProperty[] = "_zovek_texttabulation";
// bool, a QComboBox: its current item's icon is tinted in the accent colour in the popup.
inline constexpr char HiliteActiveIconProperty[] = "_zovek_hiliteactiveicon";
// QIcon, a descendant of an editable field or its search field: the icon shown while focused.
inline constexpr char ActiveInputIconProperty[] = "_zovek_activeinputicon";
// QIcon, the same descendant: its own icon, kept by the library while the field has focus.
inline constexpr char InactiveInputIconProperty[] = "_zovek_inactiveinputicon";
// bool, any widget: counts as a text input when keys are routed to the host.
inline constexpr char TextInputWidgetProperty[] = "_zovek_textinputwidget";
// bool, any widget: Ctrl+Z typed while it has focus also goes to the host, even when modal.
inline constexpr char BypassUndoRedoWidgetProperty[] = "_zovek_bypassundoredowidget";

// Dynamic property on the application object.

// bool: the scheme's current dark mode, written at every scheme refresh for plug-ins to read.
inline constexpr char DvaGuiDarkModeProperty[] = "_zovek_dvagui_darkmode";

// Values of ButtonStyleHintProperty.
enum ButtonStyleHint {
    ButtonStyleMultiButton = 1, // one segment of a multi-button group
    ButtonStyleFlat = 2 // a flat, square panel; 4 instead of 6 pixels around its contents
};

// Qt's own properties swapped by the focus look of input fields.
inline constexpr char IconProperty[] = "icon";
inline constexpr char PixmapProperty[] = "pixmap";

// Class names agreed with plug-ins, tested with QObject::inherits (meta-object class names).

// A dialog that counts as non-modal; it gets the default palette and an auto-filled background.
inline constexpr char NonModalDialogClassName[] = "ZOVEK_NonModalDialog";
// A message dialog; its push buttons get the message-dialog button size.
inline constexpr char MessageDialogClassName[] = "ZOVEK_MessageDialog";
// A search field whose inner line edit's focus changes the field's look.
inline constexpr char SearchFieldClassName[] = "Lumidor::SearchField";

// Combo-box item markers in Qt::AccessibleDescriptionRole.

// A section title rather than a selectable entry.
inline constexpr char ComboBoxSectionTitleMarker[] = "_zovek_comboboxrole_section_title";
// Qt's own marker of a separator line.
inline constexpr char ComboBoxSeparatorMarker[] = "separator";

} // namespace ZOVEKQtManager
