#pragma once

#include "ui/document/Document.h"
#include "ui/widgets/windows/Dialog.h"
#include "ui/widgets/windows/Frame.h"
#include "ui/widgets/windows/NativePanel.h"
#include "ui/widgets/windows/Window.h"

namespace ui {

// A window, frame or dialog (untitled, modal) with a document of its own: the document's panel fills the window,
// so a script can open a second scripted GUI in it. The document goes first, then the window.
// Main thread.
template <class W>
class DocumentWindowT : public W {
public:
    explicit DocumentWindowT(NativePanel* owner) : W(owner), m_document(W::getNativePeerType(), ownerBudget()) { adoptPanel(); }
    explicit DocumentWindowT(Window* owner) : W(owner), m_document(W::getNativePeerType(), ownerBudget()) { adoptPanel(); }
    DocumentWindowT() : W(), m_document(W::getNativePeerType(), ownerBudget()) { adoptPanel(); }
    ~DocumentWindowT() override = default;

    const Document& getDocument() const { return m_document; }
    Document& getDocument() { return m_document; }

private:
    // The memory budget of the editor the window opens for, which its document draws from.
    util::ByteBudget* ownerBudget() const
    {
        return W::getOwnerPanel() != nullptr ? W::getOwnerPanel()->getMemoryBudget() : nullptr;
    }
    // The document's panel replaces the one the window made for itself.
    void adoptPanel()
    {
        if (m_document.getNativePanel() != nullptr) {
            W::setNativePanel(m_document.getNativePanel());
        }
    }

    Document m_document;
};

using DocumentDialog = DocumentWindowT<Dialog>;
using DocumentFrame = DocumentWindowT<Frame>;
using DocumentWindow = DocumentWindowT<Window>;

} // namespace ui
