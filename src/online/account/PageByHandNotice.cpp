/*
 * Puts up a dialog when a sign-in page is offered and takes it down when the page is withdrawn.
 * Its buttons copy the address or give the page up.
 */
#include "online/account/PageByHandNotice.h"

#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "online/widgets/SignInPageDialog.h"
#include "ui/Ui.h"

namespace virelle {

PageByHandNotice::PageByHandNotice(PageByHand& pages, Ui& ui) : m_pages(pages), m_ui(ui) {
    m_pages.offered.connect(*this, [this](const PageByHand::Page& page) { show(page); });
    m_pages.withdrawn.connect(*this, [this] { close(); });
}

void PageByHandNotice::show(const PageByHand::Page& page) {
    close();
    auto& dialog = stage().add<SignInPageDialog>(m_ui, page);
    dialog.copyAddress.connect(dialog,
                               [this, url = page.url] { m_ui.platform.clipboard->setText(url); });
    dialog.giveUp.connect(dialog, [this] { giveUp(); });
    dialog.show();
    m_dialog = dialog;
}

void PageByHandNotice::close() {
    // The handle may be empty, and a dialog that is already hidden must not be hidden again.
    if (m_dialog && m_dialog->showState())
        m_dialog->hide();
}

void PageByHandNotice::giveUp() {
    m_pages.giveUp();
    m_ui.dialog.cancelActivityIndicator();
}

} // namespace virelle
