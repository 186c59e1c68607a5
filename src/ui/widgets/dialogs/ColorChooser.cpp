/*
 * Runs a modal colour dialog around one pane that is kept between calls, and takes over the picked
 * colour only when the pane was accepted. The pane is reset and given the last colour before the
 * dialog runs.
 */
#include "ui/widgets/dialogs/ColorChooser.h"

#include "ui/widgets/dialogs/ColorChooserPane.h"
#include "ui/widgets/windows/Dialog.h"
#include "util/Log.h"
#include "util/Ref.h"

namespace ui {

ColorChooser::ColorChooser() : m_pane(util::Ref<ColorChooserPane>::adopt(new ColorChooserPane())), m_color(1.0f, 1.0f, 1.0f, 1.0f) {}

ColorChooser::~ColorChooser()
{
    if (m_dialog) {
        m_dialog->dispose();
    }
    m_pane->setFinishHandler(nullptr);
    m_pane.reset();
}

bool ColorChooser::show()
{
    // m_dialog is set only while show() runs, so it also tells a nested call from the modal run.
    if (m_dialog) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "ColorChooser: already shown.";
        return false;
    }
    m_pane->start();
    m_pane->setColor(m_color);
    m_dialog = util::Ref<Dialog>::adopt(new Dialog(static_cast<NativePanel*>(nullptr), "Colors", true));
    Dialog* dialog = m_dialog.get();
    m_pane->setFinishHandler([dialog] { dialog->hide(); });
    m_dialog->setContentPane(m_pane.get());
    m_dialog->pack();
    m_dialog->show();
    // The handler holds a plain pointer to the dialog, so it goes before the dialog does.
    m_pane->setFinishHandler(nullptr);
    m_dialog->dispose();
    m_dialog.reset();
    if (!m_pane->isAccepted()) {
        return false;
    }
    m_color = m_pane->getColor();
    return true;
}

} // namespace ui
