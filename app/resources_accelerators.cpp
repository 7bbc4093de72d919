// Accelerator table IDR_MAINFRAME: all entries are virtual-key entries. The Edit keys and
// F6/Shift+F6 stay in the table although nothing handles their commands.
#include "app/resource.h"
#include "app/resource_tables.h"

namespace vantorel::res {
namespace {

constexpr BYTE kKey = FVIRTKEY;
constexpr BYTE kCtrl = FVIRTKEY | FCONTROL;
constexpr BYTE kShift = FVIRTKEY | FSHIFT;
constexpr BYTE kAlt = FVIRTKEY | FALT;

constexpr platform::Accelerator kMainAccelerators[] = {
    {kCtrl, 'N', ID_FILE_NEW},
    {kCtrl, 'O', ID_FILE_OPEN},
    {kCtrl, 'S', ID_FILE_SAVE},
    {kCtrl, 'Z', ID_EDIT_UNDO},
    {kCtrl, 'X', ID_EDIT_CUT},
    {kCtrl, 'C', ID_EDIT_COPY},
    {kCtrl, 'V', ID_EDIT_PASTE},
    {kAlt, VK_BACK, ID_EDIT_UNDO},
    {kShift, VK_DELETE, ID_EDIT_CUT},
    {kCtrl, VK_INSERT, ID_EDIT_COPY},
    {kShift, VK_INSERT, ID_EDIT_PASTE},
    {kKey, VK_F6, ID_NEXT_PANE},
    {kShift, VK_F6, ID_PREV_PANE},
};

constexpr platform::AcceleratorResource kAcceleratorTables[] = {
    {IDR_MAINFRAME, kMainAccelerators},
};

}  // namespace

std::span<const platform::AcceleratorResource> AcceleratorTables() {
  return kAcceleratorTables;
}

}  // namespace vantorel::res
