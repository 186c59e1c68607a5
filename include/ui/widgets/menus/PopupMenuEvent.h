#pragma once

namespace ui {

class PopupMenu;

// Tells popup menu listeners which popup opens or closes. Not retained.
class PopupMenuEvent {
public:
    explicit PopupMenuEvent(PopupMenu* source) : m_source(source) {}

    PopupMenu* getSource() const { return m_source; }

private:
    PopupMenu* m_source;
};

} // namespace ui
