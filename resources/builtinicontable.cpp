/*
 * Maps the numeric id of a built-in icon to a row telling which kind of source holds it and under
 * which resource name. The rows form one constant table in ascending id order, and a binary search
 * over that order finds them, with the comparison function as the link between a bare id and a
 * whole row. Nothing here changes the table, so lookups share no changing state and need no set-up
 * call. The code only describes where an icon is; it opens no library and loads no image.
 */
#include "resources/builtinicontable.h"

#include <cstdlib>

namespace ZOVEKQtManager {

// Rows must stay in strictly ascending id order, as the binary search misses ids that are out of
// place and may return either of two rows with the same id. Gaps are fine: 16014 is followed by
// 16020. BuiltinIconCount has to change with the rows: too small does not compile, while too large
// leaves zero-filled rows at the end, whose id 0 breaks the order. Library and plug-in rows name
// their module in the third column; executable and bundle-only rows have null there. The fourth
// column is set for some plug-in rows only, so readers must expect null in both.
const BuiltinIconEntry BuiltinIconTable[BuiltinIconCount] = {
    {16000, HostLibrary, "dvaui", nullptr, "SP_Info_Sm_N"},
    {16001, HostLibrary, "dvaui", nullptr, "SP_Info_Xs_N"},
    {16002, HostLibrary, "dvaui", nullptr, "SP_Info_Xl_N"},
    {16003, HostLibrary, "dvaui", nullptr, "SP_Alert_Sm_N"},
    {16004, HostLibrary, "dvaui", nullptr, "SP_Alert_Xs_N"},
    {16005, HostLibrary, "dvaui", nullptr, "SP_Alert_Xl_N"},
    {16006, HostLibrary, "dvaui", nullptr, "SP_Error_Sm_N"},
    {16007, HostLibrary, "dvaui", nullptr, "SP_Error_Xs_N"},
    {16008, HostLibrary, "dvaui", nullptr, "SP_Error_Xl_N"},
    {16009, HostExecutable, nullptr, nullptr, "SP_Commit_Sm_N"},
    {16010, HostPlugin, "HostUI", nullptr, "SP_PL_Info_N"},
    {16011, HostPlugin, "PaintStyle", "Paint Style Panel", "SP_WarningGrayscale_Sm_N"},
    {16012, HostPlugin, "ActionPalette", "Action Panel", "SP_Folder_Sm_N"},
    {16013, HostPlugin, "HostUI", nullptr, "SP_WidthHeight_Sm_N"},
    {16014, HostExecutable, nullptr, nullptr, "SP_Cancel_Sm_N"},
    {16020, HostPlugin, "Layers", "Layers Panel", "SP_New_Wi_N"},
    {16021, HostPlugin, "Layers", "Layers Panel", "SP_NewSubItem_Wi_N"},
    {16022, HostPlugin, "Layers", "Layers Panel", "SP_Delete_Wi_N"},
    {16023, HostPlugin, "SwatchLibs", "Swatch Libraries", "SP_Place_Wi_N"},
    {16024, HostPlugin, "SwatchLibs", "Swatch Libraries", "SP_Update_Wi_N"},
    {16025, HostPlugin, "PaintStyle", "Paint Style Panel", "SP_Reset_Wi_N"},
    {16026, HostLibrary, "dvaui", nullptr, "SP_SearchMagnify_Wi_N"},
    {16027, HostLibrary, "dvaui", nullptr, "SP_SearchMagnifyDropDown_Wi_N"},
    {16028, HostPlugin, "Navigator", nullptr, "SP_ZoomIn_Wi_N"},
    {16029, HostPlugin, "Navigator", nullptr, "SP_ZoomOut_Wi_N"},
    {16040, HostPlugin, "HostUI", nullptr, "SP_NewItem_Sm_N"},
    {16041, HostLibrary, "dvaui", nullptr, "SP_Add_Sm_N"},
    {16042, HostPlugin, "HostUI", nullptr, "SP_Delete_Sm_N"},
    {16043, HostPlugin, "ArtboardPanel", nullptr, "SP_Up_Sm_N"},
    {16044, HostPlugin, "ArtboardPanel", nullptr, "SP_Down_Sm_N"},
    {16045, HostPlugin, "SwatchLibs", "Swatch Libraries", "SP_Update_Sm_N"},
    {16046, HostLibrary, "dvaui", nullptr, "SP_Search_Sm_N"},
    {16047, HostExecutable, nullptr, nullptr, "SP_FirstPage_Sm_N"},
    {16048, HostExecutable, nullptr, nullptr, "SP_PreviousPage_Sm_N"},
    {16049, HostExecutable, nullptr, nullptr, "SP_NextPage_Sm_N"},
    {16050, HostExecutable, nullptr, nullptr, "SP_LastPage_Sm_N"},
    {16051, HostPlugin, "TransformPalett", "Transform Panel", "SP_LinkHori_Md_N"},
    {16052, HostPlugin, "TransformPalett", "Transform Panel", "SP_UnlinkHor_Md_N"},
    {16053, HostPlugin, "SwatchLibs", "Swatch Libraries", "SP_Link_Md_N"},
    {16054, HostPlugin, "SwatchLibs", "Swatch Libraries", "SP_Unlink_Md_N"},
    {16055, HostLibrary, "dvaui", nullptr, "SP_Remove_Sm_N"},
    {16060, HostLibrary, "dvaui", nullptr, "SP_LockAll_Xs_N"},
    {16061, HostLibrary, "dvaui", nullptr, "SP_UnlockAll_Xs_N"},
    {16062, HostPlugin, "Layers", "Layers Panel", "SP_Visibility_Xs_N"},
    {16063, HostPlugin, "Layers", "Layers Panel", "SP_VisibilityOutline_Xs_N"},
    {16064, HostPlugin, "Print", nullptr, "SP_Print_Xs_N"},
    {16070, HostExecutable, nullptr, nullptr, "SP_Magnification_Lg_N"},
    {16071, HostExecutable, nullptr, nullptr, "SP_Measure_Lg_N"},
    {16072, HostExecutable, nullptr, nullptr, "SP_Sampler_Lg_N"},
    {16080, HostPlugin, "HostUI", nullptr, "SP_ArrowHeadRight_Xs_N"},
    {16081, HostPlugin, "HostUI", nullptr, "SP_ArrowHeadDown_Xs_N"},
    {16082, HostLibrary, "dvaui", nullptr, "SP_SelectedToolFlyout_Xs_N"},
    {16083, HostLibrary, "dvaui", nullptr, "SP_SortArrow_14x8_N"},
    {16084, HostLibrary, "dvaui", nullptr, "SP_SortArrowUp_14x8_N"},
    {16085, BundleOnly, nullptr, nullptr, "UI_HorizGripper_19x5_N"},
    {16086, BundleOnly, nullptr, nullptr, "UI_VertGripper_4x20_N"},
    {16087, BundleOnly, nullptr, nullptr, "UI_ResizeGripper_10x10_N"},
    {16088, HostLibrary, "dvaui", nullptr, "SP_SearchStop_14x14_N"},
    {16089, HostLibrary, "dvaui", nullptr, "SP_Slider_N"},
    {16800, HostPlugin, "HostUI", nullptr, "SP_TextSize_Md_N"},
    {16801, HostPlugin, "HostUI", nullptr, "SP_TextLeading_Md_N"},
    {16802, HostPlugin, "HostUI", nullptr, "SP_TextTracking_Md_N"},
    {16803, HostPlugin, "HostUI", nullptr, "SP_TextKerning_Md_N"},
    {16804, HostPlugin, "HostUI", nullptr, "SP_TextHorizScale_Md_N"},
    {16805, HostPlugin, "HostUI", nullptr, "SP_TextVertScale_Md_N"},
    {16806, HostPlugin, "HostUI", nullptr, "SP_CharacterRotation_Md_N"},
    {16807, HostPlugin, "HostUI", nullptr, "SP_TextBaselineShift_Md_N"},
    {16808, HostPlugin, "HostUI", nullptr, "SP_TextSubscript_Sm_N"},
    {16809, HostPlugin, "HostUI", nullptr, "SP_TextSuperscript_Sm_N"},
    {16810, HostPlugin, "HostUI", nullptr, "SP_TextUnderline_Sm_N"},
    {16811, HostPlugin, "HostUI", nullptr, "SP_TextStrikeThrough_Sm_N"},
    {16812, HostPlugin, "HostUI", nullptr, "SP_TextAllCaps_18x16_N"},
    {16813, HostPlugin, "HostUI", nullptr, "SP_TextSmallCaps_Sm_N"},
    {16814, HostPlugin, "HostUI", nullptr, "SP_TextAlignLeft_Md_N"},
    {16815, HostPlugin, "HostUI", nullptr, "SP_TextAlignCenter_Md_N"},
    {16816, HostPlugin, "HostUI", nullptr, "SP_TextAlignRight_Md_N"},
    {16817, HostPlugin, "HostUI", nullptr, "SP_TextJustifyLastLeft_Md_N"},
    {16818, HostPlugin, "HostUI", nullptr, "SP_TextJustifyLastCenter_Md_N"},
    {16819, HostPlugin, "HostUI", nullptr, "SP_TextJustifyLastRight_Md_N"},
    {16820, HostPlugin, "HostUI", nullptr, "SP_TextJustifyAll_Md_N"},
    {16821, HostPlugin, "HostUI", nullptr, "SP_TextLeftIndent_Md_N"},
    {16822, HostPlugin, "HostUI", nullptr, "SP_TextRightIndent_Md_N"},
    {16823, HostPlugin, "HostUI", nullptr, "SP_TextFirstLineIndent_Md_N"},
    {16824, HostPlugin, "HostUI", nullptr, "SP_SpaceBefore_Md_N"},
    {16825, HostPlugin, "HostUI", nullptr, "SP_SpaceAfter_Md_N"},
    {16826, HostPlugin, "HostUI", nullptr, "SP_TrueType_Sm_N"},
    {16827, HostPlugin, "HostUI", nullptr, "SP_OpenType_Sm_N"},
    {16828, HostPlugin, "HostUI", nullptr, "SP_Type1_Sm_N"},
};

namespace {

// The two arguments differ in type: bsearch passes the searched key first, here a bare id, and a
// table row second. The function therefore cannot serve to sort the table, where both arguments
// would be rows.
int compareIds(const void *key, const void *element)
{
    const std::int32_t id = *static_cast<const std::int32_t *>(key);
    const std::int32_t entryId = static_cast<const BuiltinIconEntry *>(element)->id;
    // Compared rather than subtracted, since the difference could overflow for an extreme id such
    // as the lowest negative one. With id 16020 against row 16014 the result is 1 and the search
    // goes on in the rows above; against row 16040 it is -1 and goes on below.
    return id < entryId ? -1 : (id > entryId ? 1 : 0);
}

} // namespace

// Returns null for an id without a row, such as 16015, which falls in the gap after 16014, or any
// negative id. A row found is part of the static table, so the pointer stays valid and the caller
// must not free it.
const BuiltinIconEntry *FindBuiltinIcon(int id)
{
    // compareIds reads the key through a pointer to std::int32_t, so the id is copied into a
    // variable of exactly that type.
    const std::int32_t key = id;
    return static_cast<const BuiltinIconEntry *>(std::bsearch(
        &key, BuiltinIconTable, BuiltinIconCount, sizeof(BuiltinIconEntry), compareIds));
}

} // namespace ZOVEKQtManager
