#include "ui/dialog/Dialog.h"

namespace virelle {

Dialog::Dialog(Ui& ui) : m_ui(ui) {}

} // namespace virelle
