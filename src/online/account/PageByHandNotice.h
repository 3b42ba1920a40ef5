#pragma once

#include "engine/base/Handle.h"
#include "plugins/signin/PageByHand.h"

namespace virelle {

class SignInPageDialog;
class Ui;

/// Shows each sign-in page that waits to be opened by hand, for as long as it waits, whichever
/// sign-in waits for it. Giving the page up also ends the wait of the sign-in's indicator.
class PageByHandNotice : Owner {
public:
    PageByHandNotice(PageByHand& pages, Ui& ui);

private:
    void show(const PageByHand::Page& page);
    void close();
    void giveUp();

    PageByHand& m_pages;
    Ui& m_ui;
    Handle<SignInPageDialog> m_dialog;
};

} // namespace virelle
