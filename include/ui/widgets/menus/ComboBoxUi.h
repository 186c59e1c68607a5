#pragma once

#include "ui/base/Insets.h"

#include "ui/core/ComponentUi.h"
#include "ui/core/MouseAdapter.h"
#include "ui/core/MouseMotionAdapter.h"
#include "ui/graphics/Color.h"
#include "ui/graphics/Icon.h"
#include "ui/widgets/lists/ListCellRenderer.h"
#include "util/Ref.h"

namespace ui {

class ComboBox;
class ComboPopup;
class EmptyBorder;
class Label;
class Rectangle;

// The look of a combo box: sizes the box from its items, paints a gradient background, the
// current value and a down arrow, and opens the popup (a ui::BasicComboPopup) when the box is
// pressed. Items are rendered with a check mark beside the selected one. Main thread.
// It listens to its box for itself: the script modules do not see it as a listener.
class ComboBoxUi : public ComponentUi
#ifndef SWIG
    , public MouseAdapter, public MouseMotionAdapter
#endif
{
public:
    // A downward triangle, size wide and size high.
    class ArrowIcon : public Icon {
    public:
        explicit ArrowIcon(int32_t size = 8) : m_size(size) {}
        int getHeight() const override { return m_size; }
        int getWidth() const override { return m_size; }
        void paint(Graphics& g, int x, int y) const override;

    private:
        int32_t m_size;
    };

    // A check mark in its colour, size wide and size high.
    class SelectedIcon : public Icon {
    public:
        explicit SelectedIcon(int32_t size = 8) : m_color(0.0f, 0.0f, 0.0f, 1.0f), m_size(size) {}
        int getHeight() const override { return m_size; }
        int getWidth() const override { return m_size; }
        void paint(Graphics& g, int x, int y) const override;
        Color getColor() const { return m_color; }
        void setColor(const Color& color) { m_color = color; }

    private:
        Color m_color;
        int32_t m_size;
    };

    // One label for every cell: the item's text, with a check mark beside the combo box's
    // selected item (none for the box's own current value, index util::INVALID_INDEX).
    class CellRenderer : public ListCellRenderer {
    public:
        explicit CellRenderer(ComboBox* comboBox);
        ~CellRenderer() override;
        Component* getListCellRendererComponent(List* list, Object* item, uint32_t index, bool isSelected,
                                                bool cellHasFocus) override;

    private:
        ComboBox* m_comboBox;
        util::Ref<Label> m_label;
        util::Ref<SelectedIcon> m_selectedIcon;
        // The popup's cells: the box's own insets plus the gap, made again when the box's
        // insets change.
        util::Ref<EmptyBorder> m_cellInsets;
        Insets m_cellInsetsFor{-1, -1, -1, -1};
    };

    ComboBoxUi();
    ~ComboBoxUi() override;

    Dimension getMaximumSize(Component& component) override;
    Dimension getPreferredSize(Component& component) override;
    void installUi(Component& component) override;
    void paint(Graphics& g, Component& component) override;
    void uninstallUi(Component& component) override;

    virtual bool isPopupVisible(ComboBox& comboBox);
    virtual bool isFocusTraversable(ComboBox& comboBox);
    virtual void setPopupVisible(ComboBox& comboBox, bool visible);

    // Opens the popup.
    void mousePressed(MouseEvent& event) override;

    ComboPopup* getPopup() const { return m_popup; }

protected:
    virtual ComboPopup* createPopup();
    virtual ListCellRenderer* createRenderer();
    virtual Color getCurrentBackground();
    virtual Dimension getDefaultSize();
    virtual Dimension getDisplaySize();
    virtual void installDefaults();
    virtual void installListeners();
    virtual void paintArrow(Graphics& g, const Rectangle& bounds);
    virtual void paintBackground(Graphics& g);
    virtual void paintCurrentValue(Graphics& g, const Rectangle& bounds);
    virtual void uninstallListeners();

private:
    void uninstall();

    ComboBox* m_comboBox = nullptr;
    ComboPopup* m_popup = nullptr;
    // The popup's reference: the object behind m_popup.
    util::Ref<Object> m_popupObject;
    util::Ref<ListCellRenderer> m_renderer;
    util::Ref<ArrowIcon> m_arrowIcon;
};

} // namespace ui
